#pragma once
// The system's own file calls for the archives, one implementation per system (nativefile_posix.cpp,
// nativefile_win.cpp) behind the same promises: binary data, 64-bit offsets, any file name (UTF-16
// ones too on Windows), a whole-file write lock that waits, data and names that reach the disk.
// A file is a C runtime descriptor on both systems. Each call that fails returns false (or -1) with
// errno set; a lock that the file system cannot take at all fails with ENOLCK, EOPNOTSUPP or ENOTSUP.

#include <QString>
#include <QtGlobal>

namespace NativeFile {
// ReadOnly and ReadWrite open an existing file (a pipe under the name does not hold up ReadOnly);
// CreateNew fails with EEXIST when the name is taken.
enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate, CreateNew, WriteTruncate };
enum class Lock { Shared, Exclusive };
enum class Wait { Yes, No };

int open(const QString& path, Mode mode);
void close(int fd);
// Up to size bytes at offset: the count moved (0 at the end of the file), or -1.
qint64 readSome(int fd, char* data, qint64 size, qint64 offset);
qint64 writeSome(int fd, const char* data, qint64 size, qint64 offset);
qint64 size(int fd);
// Cuts the file (or lengthens it with zeros) to size bytes.
bool truncate(int fd, qint64 size);
bool sync(int fd);
bool syncFolder(const QString& folder);
// True when the file is gone, also when it was not there.
bool remove(const QString& path);
// Gives a file another name in one step, over any file of that name; durable once the folder is
// synced.
bool rename(const QString& from, const QString& to);
// rename, then made durable: a crash leaves either the old file or the new one.
bool replace(const QString& from, const QString& to);
// The lock among all programs that take it (on a shared folder too): Exclusive for one writer,
// Shared for the readers that want no writer meanwhile. Readers that take no lock are never held up
// by it. With Wait::No a lock held by another fails at once with EAGAIN or EACCES.
bool lock(int fd, Lock kind = Lock::Exclusive, Wait wait = Wait::Yes);
void unlock(int fd);
// An exclusive lock that belongs to this open file alone: another open of the same file, in this
// process too, does not get it while it is held. It goes when the file is closed.
bool lockOpenFile(int fd, Wait wait);
// True when path names the regular file fd has open, not a link to it or another file.
bool stillNamed(int fd, const QString& path);
} // namespace NativeFile
