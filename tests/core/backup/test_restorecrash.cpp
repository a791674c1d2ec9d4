// A program restoring a backup is killed at random moments, hundreds of times, most of them while
// it swaps the files in: after each kill and the next start, the program folder holds exactly the
// data before that restore or exactly the backup's, every file and folder alike, and nothing else.

#include "core/backup/backupwriter.h"
#include "core/backup/restore.h"
#include "tests/core/backup/backupfixture.h"
#include "tests/support/killedworker.h"

#include <QTemporaryDir>
#include <QTest>

class TestRestoreCrash : public QObject {
    Q_OBJECT
private slots:
    void killedWhileRestoring();
};

void TestRestoreCrash::killedWhileRestoring() {
    // On a RAM disk where there is one: syncs cost nothing there, and the worker's pauses spread
    // the kills over the steps.
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir program(QDir(base).filePath(QStringLiteral("radavadi-restore-XXXXXX")));
    QTemporaryDir stick(QDir(base).filePath(QStringLiteral("radavadi-stick-XXXXXX")));
    QVERIFY(program.isValid() && stick.isValid());
    const QDateTime made(QDate(2026, 12, 17), QTime(10, 30));

    // Two sets of data, each as a restore leaves it.
    const QStringList zips = {stick.filePath(QStringLiteral("a.zip")),
                              stick.filePath(QStringLiteral("b.zip"))};
    FillProgramFolder(program.path());
    Backup::WriteBackup(program.path(), zips[0], made);
    ChangeProgramFolder(program.path());
    Backup::WriteBackup(program.path(), zips[1], made);
    QList<QMap<QString, QByteArray>> sets;
    for (const QString& zip : zips) {
        Backup::RestoreBackup(zip, program.path());
        sets.append(Snapshot(program.path()));
    }
    QVERIFY(sets[0] != sets[1]);

    constexpr int kKills = 210;
    std::mt19937 random(20261217);
    int current = 1; // the set the folder holds
    int attempts = 0;
    int kills = 0;
    int duringSwap = 0;
    int duringExtraction = 0;
    int finished = 0;
    QList<int> found(2, 0);
    while (kills < kKills) {
        QVERIFY2(++attempts < 10 * kKills, "the worker is not being killed");
        const int target = 1 - current;
        // Two in three aimed at the swap, the rest anywhere in the restore.
        const bool atSwap = attempts % 3 != 0;
        const QByteArrayList lines = runAndKill(
            QStringLiteral(RESTORE_WORKER),
            {program.path(), zips[target], atSwap ? QStringLiteral("swap") : QStringLiteral("start")}, random,
            atSwap ? 16000 : 30000);
        const QString stateFolder = Backup::StateFolder(program.path());
        if (!lines.isEmpty()) {
            ++kills;
            if (QFile::exists(QDir(stateFolder).filePath(QStringLiteral("stato"))))
                ++duringSwap;
            else if (QFileInfo::exists(stateFolder))
                ++duringExtraction;
        }

        // The next start.
        const Backup::Recovery recovery = Backup::FinishInterruptedRestore(program.path());
        QVERIFY(recovery != Backup::Recovery::Failed && recovery != Backup::Recovery::Busy);
        if (recovery == Backup::Recovery::Finished)
            ++finished;
        const QMap<QString, QByteArray> now = Snapshot(program.path());
        if (now == sets[target]) {
            current = target;
        } else {
            QVERIFY2(now == sets[current],
                     qPrintable(QStringLiteral("after kill %1 the data are neither set: %2")
                                    .arg(kills)
                                    .arg(QStringList(now.keys()).join(QLatin1Char(' ')))));
        }
        if (!lines.isEmpty())
            ++found[current == target ? 1 : 0];
    }
    qInfo("%d kills in %d restores: %d during the swap (%d of them finished at the next start), %d while "
          "extracting; found afterwards: %d times the data before the restore, %d times the backup's",
          kills, attempts, duringSwap, finished, duringExtraction, found[0], found[1]);
    QVERIFY(duringSwap >= kKills / 4);
    QVERIFY(found[0] > 0 && found[1] > 0);
}

QTEST_GUILESS_MAIN(TestRestoreCrash)
#include "test_restorecrash.moc"
