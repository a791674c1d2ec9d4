/*
 * Cuts saves to an archive of three cards short after a chosen number of bytes and checks what is
 * left. An overwrite first writes the old card to a journal and then the new one into the archive;
 * Open() puts the old card back from a whole journal and removes the journal. An append relies
 * instead on a trailing fragment not counting as a card. DiskWrites sets the byte limit, so
 * stopAfter() comes after Open(), and after a crash resume() comes before the archive is opened
 * again.
 */
#include "archive/archives.h"
#include "archive/diskwrites.h"
#include "archive/recordjournal.h"
#include "tests/archive/crashcards.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cerrno>

// The disk stops after k bytes of a save, for k across the journal and the record: the archive
// then holds every card as it was before or, once confirmed, as saved; never a mix.
class TestRecordJournal : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void overwriteCutAfterBytes_data();
    void overwriteCutAfterBytes();
    void appendCutAfterBytes_data();
    void appendCutAfterBytes();
    void refusedOverwriteGoesBackAtOnce_data();
    void refusedOverwriteGoesBackAtOnce();
    void damagedJournalsAreIgnored_data();
    void damagedJournalsAreIgnored();
    void unreadableJournalIsKept_data();
    void unreadableJournalIsKept();

private:
    QString archivePath() const { return m_env->file(QStringLiteral("Archivio_Tiratori.pro")); }
    QString journalPath() const { return RecordJournal::pathFor(archivePath()); }
    QByteArray archiveBytes() const;
    static QByteArray cards(std::initializer_list<int> ids);
    std::unique_ptr<TestFolder> m_env;
};

namespace {
constexpr int kRecord = TSchedaTiratore::Size;
// An overwrite writes kJournal bytes and then kRecord bytes, so a cut below kJournal hits the
// journal and one above it hits the card in the archive.
const int kJournal = static_cast<int>(RecordJournal::sizeFor(kRecord));

// A check that fails here returns from this helper only; the calling test is marked as failed but
// runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}
} // namespace

void TestRecordJournal::init() {
    m_env = std::make_unique<TestFolder>();
    writeFile(archivePath(), cards({1, 2, 3}));
}

void TestRecordJournal::cleanup() {
    // Also runs after a failed test, which may have left before its own resume() or with the
    // journal read failure still set. Either setting would reach into the next test.
    DiskWrites::resume();
    RecordFile::setJournalReadFailureForTests(0);
    m_env.reset();
}

QByteArray TestRecordJournal::archiveBytes() const {
    QFile file(archivePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray TestRecordJournal::cards(std::initializer_list<int> ids) {
    QByteArray bytes;
    for (const int id : ids)
        bytes += CrashCard(id).bytes();
    return bytes;
}

void TestRecordJournal::overwriteCutAfterBytes_data() {
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("nothing written") << 0 << false;
    QTest::newRow("journal's first byte") << 1 << false;
    QTest::newRow("journal's header") << 16 << false;
    QTest::newRow("journal halfway") << kJournal / 2 << false;
    QTest::newRow("journal but its last byte") << kJournal - 1 << false;
    QTest::newRow("whole journal") << kJournal << false;
    QTest::newRow("record's first byte") << kJournal + 1 << false;
    QTest::newRow("record halfway") << kJournal + kRecord / 2 << false;
    QTest::newRow("record but its last byte") << kJournal + kRecord - 1 << false;
    // All bytes of the new card are in the archive, but the save was not confirmed, so the journal
    // still undoes it.
    QTest::newRow("whole record, journal still there") << kJournal + kRecord << false;
    // One byte more than the save writes, so the limit is not reached and the save is confirmed.
    QTest::newRow("the disk never stops") << kJournal + kRecord + 1 << true;
}

void TestRecordJournal::overwriteCutAfterBytes() {
    QFETCH(int, bytes);
    QFETCH(bool, confirmed);
    {
        // The inner scope destroys the archive while writes are still stopped, so nothing can be
        // repaired on the way out.
        ShooterArchive archive;
        archive.Open();
        DiskWrites::stopAfter(bytes, DiskWrites::Stop::Crash);
        bool saved = true;
        try {
            archive.Write(2, CrashCard(99));
        } catch (const ArchiveError&) {
            saved = false;
        }
        QCOMPARE(saved, confirmed);
    } // the program ends here, with whatever the disk kept
    DiskWrites::resume();

    ShooterArchive reopened;
    reopened.Open();
    QCOMPARE(reopened.Count(), 3);
    reopened.Close();
    QCOMPARE(archiveBytes(), confirmed ? cards({1, 99, 3}) : cards({1, 2, 3}));
    QVERIFY(!QFile::exists(journalPath()));

    // The archive works on as usual.
    reopened.Open();
    // A save after the recovery must go through a journal of its own. Card 3 is the last, so its
    // bytes are the final kRecord of the file.
    reopened.Write(3, CrashCard(77));
    reopened.Close();
    QCOMPARE(archiveBytes().right(kRecord), CrashCard(77).bytes());
}

void TestRecordJournal::appendCutAfterBytes_data() {
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("landed");
    QTest::newRow("nothing written") << 0 << false;
    QTest::newRow("first byte") << 1 << false;
    QTest::newRow("halfway") << kRecord / 2 << false;
    QTest::newRow("but the last byte") << kRecord - 1 << false;
    // The card is complete in the file although Append() reports a failure. It counts on
    // reopening, since there is no journal to take it back.
    QTest::newRow("whole card, not synced") << kRecord << true;
}

void TestRecordJournal::appendCutAfterBytes() {
    QFETCH(int, bytes);
    QFETCH(bool, landed);
    {
        ShooterArchive archive;
        archive.Open();
        DiskWrites::stopAfter(bytes, DiskWrites::Stop::Crash);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.Append(CrashCard(4)));
    }
    DiskWrites::resume();
    // The bytes go straight behind the third card: halfway gives 3 * 3349 + 1674 = 11721.
    QCOMPARE(archiveBytes().size(), 3 * kRecord + bytes);

    // A cut append is a trailing fragment, which the next append covers.
    ShooterArchive reopened;
    reopened.Open();
    QCOMPARE(reopened.Count(), landed ? 4 : 3);
    // A fragment is covered by the new card, which becomes number 4; a landed card stays, and the
    // new one follows as number 5.
    QCOMPARE(reopened.Append(CrashCard(5)), landed ? 5 : 4);
    reopened.Close();
    QCOMPARE(archiveBytes(), landed ? cards({1, 2, 3, 4, 5}) : cards({1, 2, 3, 5}));
}

void TestRecordJournal::refusedOverwriteGoesBackAtOnce_data() {
    QTest::addColumn<int>("bytes");
    // Here the archive has not been touched yet. In the other two rows the record is partly
    // overwritten and has to be restored.
    QTest::newRow("journal refused") << kJournal / 2;
    QTest::newRow("record refused halfway") << kJournal + kRecord / 2;
    QTest::newRow("record refused at its last byte") << kJournal + kRecord - 1;
}

void TestRecordJournal::refusedOverwriteGoesBackAtOnce() {
    QFETCH(int, bytes);
    ShooterArchive archive;
    archive.Open();
    // With Refuse the program lives on: this test calls no resume(), yet the old card is put back
    // and the next Write() goes through.
    DiskWrites::stopAfter(bytes, DiskWrites::Stop::Refuse);
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.Write(2, CrashCard(99)));
    // Without reopening: the old card is back and no journal waits.
    QCOMPARE(archiveBytes(), cards({1, 2, 3}));
    QVERIFY(!QFile::exists(journalPath()));
    archive.Write(2, CrashCard(99));
    QCOMPARE(archiveBytes(), cards({1, 99, 3}));
}

void TestRecordJournal::damagedJournalsAreIgnored_data() {
    QTest::addColumn<QByteArray>("journal");
    QTest::addColumn<bool>("rolledBack");
    // The journal gives card 50 as the old content of card 2. The archive does not hold that card,
    // so a rollback shows as {1, 50, 3}.
    const QByteArray whole = RecordJournal::encode(kRecord, 2, CrashCard(50).bytes());
    QByteArray flipped = whole;
    flipped[1000] = static_cast<char>(flipped[1000] ^ 0x01);
    QByteArray badSum = whole;
    badSum[badSum.size() - 1] = static_cast<char>(badSum.back() ^ 0x80);
    QTest::newRow("whole: the cut overwrite goes back") << whole << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("torn: one byte short") << whole.chopped(1) << false;
    QTest::newRow("torn: header only") << whole.left(16) << false;
    QTest::newRow("one old byte changed") << flipped << false;
    QTest::newRow("checksum changed") << badSum << false;
    QTest::newRow("a byte too many") << whole + '\0' << false;
    QTest::newRow("text") << QByteArray("RDVJRNL1 hello\n") << false;
    // This journal and the next two come whole from encode() and are refused for what they say: a
    // record size of 3385 instead of 3349, number 0 where numbers start at 1, and number 9 in an
    // archive of three.
    QTest::newRow("weapon record size") << RecordJournal::encode(3385, 2, QByteArray(3385, 'x')) << false;
    QTest::newRow("record number 0") << RecordJournal::encode(kRecord, 0, CrashCard(50).bytes()) << false;
    QTest::newRow("record beyond the archive")
        << RecordJournal::encode(kRecord, 9, CrashCard(50).bytes()) << false;
}

void TestRecordJournal::damagedJournalsAreIgnored() {
    QFETCH(QByteArray, journal);
    QFETCH(bool, rolledBack);
    writeFile(journalPath(), journal);
    ShooterArchive archive;
    archive.Open();
    QCOMPARE(archive.Count(), 3);
    archive.Close();
    QCOMPARE(archiveBytes(), rolledBack ? cards({1, 50, 3}) : cards({1, 2, 3}));
    // The journal is removed in every row, used or not, so a useless one does not meet the next
    // Open() again.
    QVERIFY(!QFile::exists(journalPath()));
}

void TestRecordJournal::unreadableJournalIsKept_data() {
    QTest::addColumn<bool>("folder");
    QTest::newRow("another account's journal") << false;
    QTest::newRow("a folder in its place") << true;
}

// A journal that cannot be read may hold the only copy of a card: every open and save stops with an
// error, and the journal waits for a user who can read it.
void TestRecordJournal::unreadableJournalIsKept() {
    QFETCH(bool, folder);
    const QByteArray whole = RecordJournal::encode(kRecord, 2, CrashCard(50).bytes());
    ShooterArchive opened;
    opened.Open(); // before the journal appears, as on a desk that opened the archive earlier
    if (folder) {
        QVERIFY(QDir().mkdir(journalPath()));
    } else {
        writeFile(journalPath(), whole);
        // Makes reading the journal fail with EACCES although the file is there and whole.
        RecordFile::setJournalReadFailureForTests(EACCES);
    }
    // Saves look for a waiting journal too, not only Open(). A new overwrite needs the journal's
    // place and would destroy the old card kept in it.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, opened.Write(3, CrashCard(60)));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, opened.Append(CrashCard(61)));
    ShooterArchive reopened;
    QVERIFY_THROWS_EXCEPTION(ArchiveError, reopened.Open());
    QCOMPARE(archiveBytes(), cards({1, 2, 3}));
    if (folder) {
        QVERIFY(QFileInfo(journalPath()).isDir());
        return;
    }
    QFile kept(journalPath());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), whole);
    kept.close(); // Windows removes no file that another opening holds

    // Once it can be read, the cut overwrite goes back as usual.
    RecordFile::setJournalReadFailureForTests(0);
    // The same object opens after its failed attempt. Open() can now read the journal, so card 50
    // returns to place 2.
    reopened.Open();
    reopened.Close();
    QCOMPARE(archiveBytes(), cards({1, 50, 3}));
    QVERIFY(!QFile::exists(journalPath()));
}

QTEST_GUILESS_MAIN(TestRecordJournal)
#include "test_recordjournal.moc"
