#include "archive/archives.h"
#include "archive/recordjournal.h"
#include "tests/archive/crashcards.h"
#include "tests/support/killedworker.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <QTest>

// A program saving cards is killed at random moments, hundreds of times: every card it confirmed
// as saved is whole afterwards, and no other record has changed.
class TestArchiveCrash : public QObject {
    Q_OBJECT
private slots:
    void killedWhileSaving();
};

namespace {
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void TestArchiveCrash::killedWhileSaving() {
    TestFolder env;
    const QString archivePath = env.file(QStringLiteral("Archivio_Tiratori.pro"));
    constexpr int kKills = 250;
    constexpr int kSize = TSchedaTiratore::Size;
    std::mt19937 random(20261217);
    QList<int> confirmed; // the id of each record's last confirmed card
    int nextId = 1;
    int kills = 0;
    int cutOverwrites = 0;
    int cutAppends = 0;
    int savesConfirmed = 0;
    while (kills < kKills) {
        const QByteArrayList lines =
            runAndKill(QStringLiteral(SAVE_WORKER),
                       {env.folder(), QString::number(nextId), QString::number(random())}, random, 20000);
        if (lines.isEmpty())
            continue; // killed before its first save was confirmed, or never started: try again
        ++kills;
        for (const QByteArray& line : lines) {
            const QByteArrayList parts = line.split(' ');
            QCOMPARE(parts.size(), 2);
            const int number = parts[0].toInt();
            const int id = parts[1].toInt();
            QCOMPARE(id, nextId); // the worker confirms its saves in order
            QVERIFY(number >= 1 && number <= confirmed.size() + 1);
            if (number > confirmed.size())
                confirmed.append(id);
            else
                confirmed[number - 1] = id;
            ++nextId;
            ++savesConfirmed;
        }
        // The save the kill interrupted was never confirmed: it may have landed whole, or not at all.
        const int cutId = nextId++;
        if (QFile::exists(RecordJournal::pathFor(archivePath)))
            ++cutOverwrites;
        if (QFile(archivePath).size() % kSize != 0)
            ++cutAppends;

        // Reading the archive as the program does rolls back a cut overwrite first.
        {
            ShooterArchive archive;
            archive.Open();
            archive.Close();
        }
        QVERIFY(!QFile::exists(RecordJournal::pathFor(archivePath)));
        const QByteArray bytes = fileBytes(archivePath);
        const qsizetype count = bytes.size() / kSize;
        QVERIFY2(count == confirmed.size() || count == confirmed.size() + 1,
                 qPrintable(QString::number(count)));
        bool cutLanded = false;
        for (qsizetype n = 1; n <= count; ++n) {
            const int held = CrashCardId(QByteArrayView(bytes).sliced((n - 1) * kSize, kSize));
            const int expected = n <= confirmed.size() ? confirmed[n - 1] : -1;
            if (held == expected)
                continue;
            QVERIFY2(
                held == cutId && !cutLanded,
                qPrintable(
                    QStringLiteral("record %1 holds card %2 instead of %3").arg(n).arg(held).arg(expected)));
            cutLanded = true;
            if (n <= confirmed.size())
                confirmed[n - 1] = held;
            else
                confirmed.append(held);
        }
        QCOMPARE(confirmed.size(), count);
    }
    qInfo("%d kills after %d confirmed saves: %d cut an overwrite, %d cut an append", kills, savesConfirmed,
          cutOverwrites, cutAppends);
    QVERIFY(savesConfirmed > kills);
}

QTEST_GUILESS_MAIN(TestArchiveCrash)
#include "test_archivecrash.moc"
