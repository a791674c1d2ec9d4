/*
 * Carries out the archive file calls with POSIX functions on plain descriptors. Reads and writes
 * take their offset with each call, so they neither use nor move the descriptor's position. The
 * two kinds of lock have different owners: lock belongs to the process, lockOpenFile to the one
 * open file.
 */
#include "archive/nativefile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

int NativeFile::open(const QString& path, Mode mode) {
    int flags = 0;
    mode_t permissions = 0644;
    switch (mode) {
    case Mode::ReadOnly:
        flags = O_RDONLY | O_NONBLOCK;
        break;
    case Mode::ReadWrite:
        flags = O_RDWR;
        break;
    case Mode::ReadWriteCreate:
        flags = O_RDWR | O_CREAT;
        break;
    case Mode::CreateNew:
        // The umask's mode, as any file the user saves.
        flags = O_RDWR | O_CREAT | O_EXCL;
        permissions = 0666;
        break;
    case Mode::WriteTruncate:
        flags = O_WRONLY | O_CREAT | O_TRUNC;
        break;
    }
    // O_CLOEXEC keeps the descriptor out of programs started later, which could otherwise hold a
    // flock on after this one closes the file.
    return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, permissions);
}

void NativeFile::close(int fd) {
    ::close(fd);
}

qint64 NativeFile::readSome(int fd, char* data, qint64 size, qint64 offset) {
    ssize_t got = 0;
    do
        got = ::pread(fd, data, static_cast<size_t>(size), static_cast<off_t>(offset));
    while (got < 0 && errno == EINTR);
    // May be less than size, so a caller that needs the full count has to loop.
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

bool NativeFile::truncate(int fd, qint64 size) {
    int result = 0;
    do
        result = ::ftruncate(fd, static_cast<off_t>(size));
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool NativeFile::sync(int fd) {
    return ::fsync(fd) == 0;
}

bool NativeFile::syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Syncing a file does not by itself secure its name; that entry belongs to the folder.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool NativeFile::remove(const QString& path) {
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

bool NativeFile::rename(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool NativeFile::replace(const QString& from, const QString& to) {
    // False does not prove that the old file is still there: the rename may have worked and only
    // the sync failed.
    return rename(from, to) && syncFolder(QFileInfo(to).absolutePath());
}

bool NativeFile::lock(int fd, Lock kind, Wait wait) {
    struct flock whole {};
    // An exclusive lock needs a descriptor open for writing, a shared one a descriptor open for
    // reading.
    whole.l_type = kind == Lock::Exclusive ? F_WRLCK : F_RDLCK;
    whole.l_whence = SEEK_SET;
    // The zeroed start and length cover the whole file, however far it grows. These locks do not
    // exclude opens within the same process, and closing any descriptor of the file there drops
    // them.
    while (::fcntl(fd, wait == Wait::Yes ? F_SETLKW : F_SETLK, &whole) != 0) {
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

bool NativeFile::lockOpenFile(int fd, Wait wait) {
    // Unlike fcntl, flock ties the lock to this open, so a second open in the same process is held
    // off too.
    while (::flock(fd, wait == Wait::Yes ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

bool NativeFile::stillNamed(int fd, const QString& path) {
    struct stat opened {};
    struct stat named {};
    // Device and inode together identify a file: once another is renamed over path, the inode
    // differs. lstat looks at a link itself, so a link to the open file does not match.
    return ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
           ::lstat(QFile::encodeName(path).constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}
