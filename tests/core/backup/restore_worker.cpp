// The restoring program of the restore kill test: restore_worker <program folder> <zip> <aim>
// Restores the zip into the folder. It writes "go" on its standard output at the moment the test
// aims at, "swap" (the first file is about to be moved) or "start" (before anything), and pauses a
// little before every step, so that a kill falls anywhere among them.

#include "core/backup/restore.h"

#include <QFile>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (argc != 4)
        return 2;
    const bool atSwap = std::strcmp(argv[3], "swap") == 0;
    bool said = false;
    const auto sayGo = [&said] {
        if (said)
            return;
        said = true;
        std::puts("go");
        std::fflush(stdout);
    };
    Backup::WatchRestoreStepsForTests([&](int, bool swapping) {
        if (swapping)
            sayGo();
        ::usleep(1000);
    });
    if (!atSwap)
        sayGo();
    try {
        Backup::RestoreBackup(QFile::decodeName(argv[2]), QFile::decodeName(argv[1]));
    } catch (const Backup::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
