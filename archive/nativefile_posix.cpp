#include "archive/nativefile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int NativeFile::open(const QString& path, Mode mode) {
    const int flags = mode == Mode::ReadWriteCreate ? O_RDWR | O_CREAT : O_WRONLY | O_CREAT | O_TRUNC;
    return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644);
}

void NativeFile::close(int fd) {
    ::close(fd);
}

qint64 NativeFile::readSome(int fd, char* data, qint64 size, qint64 offset) {
    ssize_t got = 0;
    do
        got = ::pread(fd, data, static_cast<size_t>(size), static_cast<off_t>(offset));
    while (got < 0 && errno == EINTR);
    return got;
}

qint64 NativeFile::writeSome(int fd, const char* data, qint64 size, qint64 offset) {
    ssize_t put = 0;
    do
        put = ::pwrite(fd, data, static_cast<size_t>(size), static_cast<off_t>(offset));
    while (put < 0 && errno == EINTR);
    return put;
}

qint64 NativeFile::size(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return -1;
    return info.st_size;
}

bool NativeFile::sync(int fd) {
    return ::fsync(fd) == 0;
}

bool NativeFile::syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool NativeFile::remove(const QString& path) {
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

bool NativeFile::replace(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 &&
           syncFolder(QFileInfo(to).absolutePath());
}

bool NativeFile::lock(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    while (::fcntl(fd, F_SETLKW, &whole) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

void NativeFile::unlock(int fd) {
    struct flock whole {};
    whole.l_type = F_UNLCK;
    whole.l_whence = SEEK_SET;
    ::fcntl(fd, F_SETLK, &whole);
}
