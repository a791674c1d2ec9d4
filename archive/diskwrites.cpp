#include "archive/diskwrites.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
struct Budget {
    bool limited = false;
    qint64 left = 0;
    DiskWrites::Stop how = DiskWrites::Stop::Crash;
    bool crashed = false;
};

Budget& budget() {
    static Budget state;
    return state;
}

bool refuseAfterCrash() {
    if (!budget().crashed)
        return false;
    errno = EIO;
    return true;
}
} // namespace

bool DiskWrites::writeAll(int fd, const char* data, qint64 size, off_t offset) {
    if (refuseAfterCrash())
        return false;
    Budget& state = budget();
    qint64 allowed = size;
    if (state.limited && size > state.left)
        allowed = state.left;
    qint64 done = 0;
    while (done < allowed) {
        const ssize_t put = ::pwrite(fd, data + done, static_cast<size_t>(allowed - done), offset + done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = ENOSPC;
            return false;
        }
        done += put;
    }
    if (!state.limited)
        return true;
    state.left -= done;
    if (state.how == Stop::Crash && state.left == 0)
        state.crashed = true; // the program is gone after this byte
    if (done == size)
        return true;
    if (state.how == Stop::Refuse)
        state = Budget{};
    errno = ENOSPC;
    return false;
}

bool DiskWrites::sync(int fd) {
    if (refuseAfterCrash())
        return false;
    return ::fsync(fd) == 0;
}

bool DiskWrites::syncFolder(const QString& folder) {
    if (refuseAfterCrash())
        return false;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool DiskWrites::remove(const QString& path) {
    if (refuseAfterCrash())
        return false;
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

void DiskWrites::stopAfter(qint64 bytes, Stop how) {
    budget() = Budget{true, bytes, how, how == Stop::Crash && bytes == 0};
}

void DiskWrites::resume() {
    budget() = Budget{};
}
