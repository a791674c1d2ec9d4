// The backing-up program of the backup crash test: backup_worker <program folder> <target folder> <first>
// Writes backups of the program folder into the target folder one after the other, named "<n>.zip"
// from <first> on. Prints "start <n>" before each and "done <n>" once it has its name, and flushes,
// until it is killed.

#include "core/backup/backupwriter.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 4)
        return 2;
    const QString folder = QFile::decodeName(argv[1]);
    const QDir target(QFile::decodeName(argv[2]));
    const QDateTime made(QDate(2026, 12, 17), QTime(10, 30));
    try {
        for (int n = std::atoi(argv[3]);; ++n) {
            std::printf("start %d\n", n);
            std::fflush(stdout);
            Backup::WriteBackup(folder, target.filePath(QString::number(n) + QStringLiteral(".zip")), made);
            std::printf("done %d\n", n);
            std::fflush(stdout);
        }
    } catch (const Backup::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
