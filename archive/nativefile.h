#pragma once
// The system's own file calls for the archives, one implementation per system (nativefile_posix.cpp,
// nativefile_win.cpp) behind the same promises: binary data, 64-bit offsets, any file name (UTF-16
// ones too on Windows), a whole-file write lock that waits, data and names that reach the disk.
// A file is a C runtime descriptor on both systems. Each call that fails returns false (or -1) with
// errno set; a lock that the file system cannot take at all fails with ENOLCK, EOPNOTSUPP or ENOTSUP.

#include <QString>
#include <QtGlobal>

namespace NativeFile {
enum class Mode { ReadWriteCreate, WriteTruncate };

int open(const QString& path, Mode mode);
void close(int fd);
// Up to size bytes at offset: the count moved (0 at the end of the file), or -1.
qint64 readSome(int fd, char* data, qint64 size, qint64 offset);
qint64 writeSome(int fd, const char* data, qint64 size, qint64 offset);
qint64 size(int fd);
bool sync(int fd);
bool syncFolder(const QString& folder);
// True when the file is gone, also when it was not there.
bool remove(const QString& path);
// Gives a finished file its final name in one step, over any file of that name, and makes the
// change durable: a crash leaves either the old file or the new one.
bool replace(const QString& from, const QString& to);
// The exclusive lock among all programs that take it (on a shared folder too); waits while another
// holds it. Readers take no lock and are never held up by it.
bool lock(int fd);
void unlock(int fd);
} // namespace NativeFile
