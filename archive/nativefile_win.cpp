#include "archive/nativefile.h"

#include <QDir>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {
// The byte the write lock covers, far past any archive's data. LockFileEx locks are mandatory, so
// a lock over the records would stop every reader on every workstation while a card is saved; a
// lock on this byte alone stops only the other writers, as the advisory lock does on Linux.
constexpr DWORD kLockOffsetHigh = 0x40000000;

void setErrno(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        errno = ENOENT;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        errno = EACCES;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        errno = ENOSPC;
        break;
    case ERROR_FILE_TOO_LARGE:
        errno = EFBIG;
        break;
    // What a share that keeps no locks answers.
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_CALL_NOT_IMPLEMENTED:
        errno = ENOLCK;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        errno = EEXIST;
        break;
    case ERROR_FILENAME_EXCED_RANGE:
        errno = ENAMETOOLONG;
        break;
    default:
        errno = EIO;
    }
}

// The wide name Windows wants: backslashes, and past the old 260-character limit the long form.
std::wstring widePath(const QString& path) {
    QString native = QDir::toNativeSeparators(QDir::cleanPath(path));
    if (native.size() >= MAX_PATH - 12 && !native.startsWith(QLatin1String("\\\\?\\"))) {
        if (native.startsWith(QLatin1String("\\\\")))
            native = QLatin1String("\\\\?\\UNC\\") + native.mid(2);
        else if (QDir::isAbsolutePath(path))
            native = QLatin1String("\\\\?\\") + native;
    }
    return native.toStdWString();
}

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

OVERLAPPED at(qint64 offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(static_cast<quint64>(offset) & 0xFFFFFFFFu);
    where.OffsetHigh = static_cast<DWORD>(static_cast<quint64>(offset) >> 32);
    return where;
}

// One call moves at most this much; the callers loop.
DWORD chunk(qint64 size) {
    return static_cast<DWORD>(std::min<qint64>(size, qint64(1) << 30));
}
} // namespace

int NativeFile::open(const QString& path, Mode mode) {
    DWORD access = GENERIC_READ | GENERIC_WRITE;
    DWORD disposition = OPEN_EXISTING;
    int flags = _O_RDWR;
    switch (mode) {
    case Mode::ReadOnly:
        access = GENERIC_READ;
        flags = _O_RDONLY;
        break;
    case Mode::ReadWrite:
        break;
    case Mode::ReadWriteCreate:
        disposition = OPEN_ALWAYS;
        break;
    case Mode::CreateNew:
        disposition = CREATE_NEW;
        break;
    case Mode::WriteTruncate:
        access = GENERIC_WRITE;
        disposition = CREATE_ALWAYS;
        flags = _O_WRONLY;
        break;
    }
    // Shared for every use, deleting and renaming included, as on Linux; not inherited by children.
    const HANDLE file =
        CreateFileW(widePath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        setErrno(GetLastError());
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY | flags);
    if (fd < 0) {
        CloseHandle(file);
        errno = EMFILE;
    }
    return fd;
}

void NativeFile::close(int fd) {
    _close(fd);
}

qint64 NativeFile::readSome(int fd, char* data, qint64 size, qint64 offset) {
    OVERLAPPED where = at(offset);
    DWORD got = 0;
    if (ReadFile(handleOf(fd), data, chunk(size), &got, &where))
        return got;
    const DWORD error = GetLastError();
    if (error == ERROR_HANDLE_EOF)
        return 0;
    setErrno(error);
    return -1;
}

qint64 NativeFile::writeSome(int fd, const char* data, qint64 size, qint64 offset) {
    OVERLAPPED where = at(offset);
    DWORD put = 0;
    if (!WriteFile(handleOf(fd), data, chunk(size), &put, &where)) {
        setErrno(GetLastError());
        return -1;
    }
    return put;
}

qint64 NativeFile::size(int fd) {
    LARGE_INTEGER bytes{};
    if (!GetFileSizeEx(handleOf(fd), &bytes)) {
        setErrno(GetLastError());
        return -1;
    }
    return bytes.QuadPart;
}

bool NativeFile::truncate(int fd, qint64 size) {
    const errno_t error = _chsize_s(fd, size);
    if (error == 0)
        return true;
    errno = error;
    return false;
}

bool NativeFile::sync(int fd) {
    if (FlushFileBuffers(handleOf(fd)))
        return true;
    setErrno(GetLastError());
    return false;
}

// Windows has no folder sync: FlushFileBuffers on the file itself writes its directory entry too,
// and removals and renames go through the file system's own log (renames with write-through).
bool NativeFile::syncFolder(const QString& folder) {
    if (GetFileAttributesW(widePath(folder).c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    setErrno(GetLastError());
    return false;
}

bool NativeFile::remove(const QString& path) {
    if (DeleteFileW(widePath(path).c_str()))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return true;
    setErrno(error);
    return false;
}

bool NativeFile::rename(const QString& from, const QString& to) {
    // Write-through: the call returns once the new name is on the disk.
    if (MoveFileExW(widePath(from).c_str(), widePath(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    setErrno(GetLastError());
    return false;
}

bool NativeFile::replace(const QString& from, const QString& to) {
    return rename(from, to);
}

// Every lock is on one byte far past the data, so that it stops no reader (see kLockOffsetHigh).
// LockFileEx locks belong to the handle, so lock and lockOpenFile are the same call here.
bool NativeFile::lock(int fd, Lock kind, Wait wait) {
    OVERLAPPED where = at(0);
    where.OffsetHigh = kLockOffsetHigh;
    // Without LOCKFILE_FAIL_IMMEDIATELY the call waits for the lock, as F_SETLKW does.
    DWORD flags = kind == Lock::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    if (wait == Wait::No)
        flags |= LOCKFILE_FAIL_IMMEDIATELY;
    if (LockFileEx(handleOf(fd), flags, 0, 1, 0, &where))
        return true;
    setErrno(GetLastError());
    return false;
}

void NativeFile::unlock(int fd) {
    OVERLAPPED where = at(0);
    where.OffsetHigh = kLockOffsetHigh;
    UnlockFileEx(handleOf(fd), 0, 1, 0, &where);
}

bool NativeFile::lockOpenFile(int fd, Wait wait) {
    return lock(fd, Lock::Exclusive, wait);
}

bool NativeFile::stillNamed(int fd, const QString& path) {
    BY_HANDLE_FILE_INFORMATION opened{};
    if (!GetFileInformationByHandle(handleOf(fd), &opened) ||
        (opened.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
        return false;
    // The name itself, not what a link under it points to.
    const HANDLE file = CreateFileW(widePath(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION named{};
    const bool read = GetFileInformationByHandle(file, &named);
    CloseHandle(file);
    // Wine gives no volume serial for a handle whose file was renamed: then the index alone.
    const bool sameVolume =
        opened.dwVolumeSerialNumber == 0 || named.dwVolumeSerialNumber == opened.dwVolumeSerialNumber;
    return read && sameVolume && named.nFileIndexHigh == opened.nFileIndexHigh &&
           named.nFileIndexLow == opened.nFileIndexLow;
}
