#pragma once
// The few calls that change the archive files on disk, in one place so that a test can stop the
// disk at any byte: writing a whole buffer at an offset, syncing a file or a folder, removing a
// file. Each returns false with errno set when the system refuses.

#include <QString>
#include <QtGlobal>

namespace DiskWrites {
bool writeAll(int fd, const char* data, qint64 size, qint64 offset);
bool sync(int fd);
// Makes a file's creation or removal in the folder durable.
bool syncFolder(const QString& folder);
bool remove(const QString& path);

// Tests only. After `bytes` more bytes the disk stops: with Crash the write that crosses the mark is
// cut there and every later write, sync or removal changes nothing and fails, as when the program
// dies at that byte (at once for 0 bytes); with Refuse only that write fails (ENOSPC) and the disk
// then works again.
enum class Stop { Crash, Refuse };
void stopAfter(qint64 bytes, Stop how);
void resume();
} // namespace DiskWrites
