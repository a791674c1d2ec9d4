/*
 * Hands writes, syncs and removals on to NativeFile, under one budget shared by the whole process.
 * With no limit set the budget changes nothing; stopAfter arms it, writeAll uses it up, and a
 * crash then blocks every call until resume or another stopAfter.
 */
#include "archive/diskwrites.h"

#include "archive/nativefile.h"

#include <cerrno>

namespace {
struct Budget {
    bool limited = false;
    // Counts only while limited is true.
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

bool DiskWrites::writeAll(int fd, const char* data, qint64 size, qint64 offset) {
    if (refuseAfterCrash())
        return false;
    Budget& state = budget();
    qint64 allowed = size;
    // With 10 bytes left, a write of 16 puts 10 on the disk and then fails.
    if (state.limited && size > state.left)
        allowed = state.left;
    qint64 done = 0;
    while (done < allowed) {
        const qint64 put = NativeFile::writeSome(fd, data + done, allowed - done, offset + done);
        if (put <= 0) {
            // A write that moves nothing sets no errno, so one is given here.
            if (put == 0)
                errno = ENOSPC;
            return false;
        }
        done += put;
    }
    if (!state.limited)
        return true;
    state.left -= done;
    // A write that ends exactly on the mark still succeeds; the next call fails.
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
    return NativeFile::sync(fd);
}

bool DiskWrites::syncFolder(const QString& folder) {
    if (refuseAfterCrash())
        return false;
    return NativeFile::syncFolder(folder);
}

bool DiskWrites::remove(const QString& path) {
    if (refuseAfterCrash())
        return false;
    return NativeFile::remove(path);
}

void DiskWrites::stopAfter(qint64 bytes, Stop how) {
    // For 0 bytes the crash is set here, as a sync or removal may come before any write.
    budget() = Budget{true, bytes, how, how == Stop::Crash && bytes == 0};
}

void DiskWrites::resume() {
    budget() = Budget{};
}
