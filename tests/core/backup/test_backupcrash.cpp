// A program writing backups is killed at random moments, hundreds of times: afterwards every file
// under a backup's name is whole and checks out, the program's data are untouched, and the next
// backup removes the hidden file the killed one left behind.

#include "core/backup/backupreader.h"
#include "core/backup/backupwriter.h"
#include "tests/core/backup/backupfixture.h"
#include "tests/support/killedworker.h"
#include "tests/support/testfolder.h"
#include "tests/support/zipreadback.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

class TestBackupCrash : public QObject {
    Q_OBJECT
private slots:
    void killedWhileBackingUp();
};

namespace {
// Every entry of the zip holds the bytes of the data file of that name.
bool holdsTheData(const QString& zip, const QMap<QString, QByteArray>& data) {
    const QMap<QString, QByteArray> entries = ZipEntries(zip);
    const auto files = std::count_if(data.keyBegin(), data.keyEnd(),
                                     [](const QString& name) { return !name.endsWith(QLatin1Char('/')); });
    if (entries.size() != files + 1) // and the description
        return false;
    for (const auto& [name, bytes] : entries.asKeyValueRange()) {
        if (name != Backup::ManifestName() && data.value(name) != bytes)
            return false;
    }
    return Backup::InspectBackup(zip).manifest.counts == (Backup::Counts{2, 3, 11});
}

QStringList hiddenFiles(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::Files | QDir::Hidden)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}
} // namespace

void TestBackupCrash::killedWhileBackingUp() {
    TestFolder env;
    QTemporaryDir stick;
    FillProgramFolder(env.folder());
    // A larger attachment, so that a backup takes long enough to be cut at any of its steps.
    WriteBytes(env.file(QStringLiteral("Documenti_Allegati/vuoto.txt")), RandomBytes(300000, 5));
    const QMap<QString, QByteArray> data = Snapshot(env.folder());
    QDir target(stick.path());

    constexpr int kKills = 200;
    std::mt19937 random(20261217);
    int kills = 0;
    int next = 1;
    int cut = 0;         // kills that landed inside a backup
    int cutButNamed = 0; // ... after its zip had taken its name
    int leftovers = 0;   // ... leaving its hidden file behind
    qint64 leftoverBytes = 0;
    int runs = 0;
    while (kills < kKills) {
        QVERIFY2(++runs < 3 * kKills, "the backing-up program does not run");
        const QByteArrayList lines =
            runAndKill(QStringLiteral(BACKUP_WORKER), {env.folder(), stick.path(), QString::number(next)},
                       random, 40000);
        if (lines.isEmpty()) {
            // Never started, or ended by itself: try again from the same number, without what the
            // run may have written, since none of it was confirmed.
            for (const QString& name : target.entryList(QDir::Files | QDir::Hidden))
                QVERIFY(target.remove(name));
            continue;
        }
        ++kills;
        QStringList named;
        int started = 0;
        for (const QByteArray& line : lines) {
            const QByteArrayList parts = line.split(' ');
            QCOMPARE(parts.size(), 2);
            if (parts[0] == "start") {
                started = parts[1].toInt();
                continue;
            }
            QCOMPARE(parts[0], QByteArray("done"));
            QCOMPARE(parts[1].toInt(), started);
            named.append(QString::fromLatin1(parts[1]) + QStringLiteral(".zip"));
            started = 0;
        }
        const QString cutName = QString::number(started) + QStringLiteral(".zip");
        if (started > 0)
            ++cut;
        next += static_cast<int>(named.size()) + (started > 0 ? 1 : 0);

        // Under a backup's name there is only a whole backup of the data: every confirmed one, and
        // the cut one if its name had reached it.
        const QStringList zips = target.entryList({QStringLiteral("*.zip")}, QDir::Files);
        for (const QString& zip : zips) {
            QVERIFY2(named.contains(zip) || (started > 0 && zip == cutName), qPrintable(zip));
            QVERIFY2(holdsTheData(target.filePath(zip), data), qPrintable(zip));
        }
        for (const QString& zip : named)
            QVERIFY2(zips.contains(zip), qPrintable(zip));
        if (started > 0 && zips.contains(cutName))
            ++cutButNamed;
        QVERIFY(Snapshot(env.folder()) == data);

        // What the kill left is ours alone; the next backup removes it.
        const QStringList left = hiddenFiles(stick.path());
        for (const QString& name : left) {
            QVERIFY2(name.startsWith(QLatin1Char('.') + cutName + QLatin1Char('-')) &&
                         name.endsWith(QStringLiteral(".part")),
                     qPrintable(name));
            leftoverBytes += QFileInfo(target.filePath(name)).size();
        }
        leftovers += left.isEmpty() ? 0 : 1;
        const QString following = target.filePath(QStringLiteral("seguente.zip"));
        Backup::WriteBackup(env.folder(), following, QDateTime(QDate(2026, 12, 17), QTime(10, 30)));
        QCOMPARE(hiddenFiles(stick.path()), QStringList());
        QVERIFY(holdsTheData(following, data));
        for (const QString& zip : target.entryList(QDir::Files))
            QVERIFY(target.remove(zip));
    }
    qInfo("%d kills: %d inside a backup (%d after it had its name), %d left a hidden file (%lld bytes)",
          kills, cut, cutButNamed, leftovers, leftoverBytes);
    QVERIFY(cut > kKills / 2);
}

QTEST_GUILESS_MAIN(TestBackupCrash)
#include "test_backupcrash.moc"
