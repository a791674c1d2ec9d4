/*
 * Runs the attendance register against real files in a temporary folder, under a clock the tests
 * set themselves. A typical test appends entries, closes the register, changes the bytes on disk
 * or stops the writing part way, then opens it again and compares what it reads with what was
 * confirmed. Each entry carries a sequence number, its own hash and the hash of the entry before,
 * so Verify can walk the file and name the first place where the chain breaks. Open, by contrast,
 * deals only with the end of the file: it sets a partial entry aside and reports a damaged last
 * one. The helpers build entries and find their offsets in the raw bytes.
 */
#include "archive/diskwrites.h"
#include "archive/recordfile.h"
#include "common/clock.h"
#include "core/desk/attendanceregister.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

using Fields = QMap<QString, QString>;

namespace {
// A file that cannot be opened reads as a null array, which compares equal to an empty one. Tests
// that expect content therefore also notice a missing file.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content. A failed check in here returns only from this helper; the calling
// test is marked as failed but runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The offset of each entry in the register's bytes, walked by the lengths.
QList<qsizetype> entryOffsets(const QByteArray& bytes) {
    QList<qsizetype> offsets;
    // The length at the start of an entry counts the entire entry, its own four bytes included, so
    // adding it lands on the next one. Call this on intact bytes only: a changed length would lead
    // the walk astray, and a length of zero would never move it on.
    for (qsizetype at = RegisterFormat::HeaderSize; at + 4 <= bytes.size();
         at += qFromLittleEndian<quint32>(bytes.constData() + at))
        offsets.append(at);
    return offsets;
}

// The two fields most tests use. The lane matters only where a correction changes it.
Fields shooter(const QString& name, const QString& lane = QStringLiteral("1")) {
    return {{QStringLiteral("Tiratore"), name}, {QStringLiteral("Postazione"), lane}};
}

// Five entrances, one a minute from 10:30.
void appendFive(AttendanceRegister& reg) {
    for (int i = 1; i <= 5; ++i) {
        // Entry 1 falls at the default time and entry 5 four minutes later. The clock stays at
        // that last minute after the call.
        Clock::setFixed(TestFolder::defaultNow().addSecs(60 * (i - 1)));
        reg.Append(EntryKind::Ingresso, 0, shooter(QStringLiteral("Tiratore %1").arg(i)));
    }
}
} // namespace

class TestAttendanceRegister : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around every test function and every data row, so no register
    // or index file is carried from one row to the next.
    void init() { m_env = std::make_unique<TestFolder>(); }
    void cleanup() { m_env.reset(); }

    void everyKindReadsBack();
    void presentNowFollowsExitsCorrectionsAndCancellations();
    void timeNeverGoesBack();
    void daysAreFoundWithAnIndexThatMayBeLostOrWrong();
    void chainCheckNamesTheFirstFault_data();
    void chainCheckNamesTheFirstFault();
    void tornTailIsSetAside_data();
    void tornTailIsSetAside();
    void changedLastEntryIsKeptAndReported();
    void appendCutAtAnyByteLosesNoConfirmedEntry();
    void otherFilesAreRefused();
    void oversizedEntryIsRefused();

private:
    QString registerPath() const { return m_env->file(AttendanceRegister::fileName()); }
    // Empty between tests, so registerPath() may be called only from within a running test.
    std::unique_ptr<TestFolder> m_env;
};

void TestAttendanceRegister::everyKindReadsBack() {
    // Accented letters, an apostrophe and an empty value, to show that the encoding keeps all
    // three. QString treats null and empty as equal, so the comparison does not tell those two
    // apart.
    const Fields guest = {{QStringLiteral("Ospite"), QStringLiteral("Niccolò Ferrà")},
                          {QStringLiteral("Documento"), QStringLiteral("Carta d'identità CA12345AB")},
                          {QStringLiteral("Note"), QString()}};
    QList<RegisterEntry> appended;
    {
        AttendanceRegister reg;
        reg.Open();
        appended.append(reg.Append(EntryKind::Ingresso, 0, guest));
        appended.append(reg.Append(EntryKind::Correzione, 1,
                                   shooter(QStringLiteral("Niccolò Ferrà"), QStringLiteral("3"))));
        appended.append(
            reg.Append(EntryKind::Uscita, 1, {{QStringLiteral("Motivo"), QStringLiteral("uscita")}}));
        // Refers to entry 2, the correction, not to the entrance: a reference may point at an
        // entry of another kind.
        appended.append(
            reg.Append(EntryKind::Annullamento, 2, {{QStringLiteral("Motivo"), QStringLiteral("errore")}}));
        appended.append(reg.Append(EntryKind::Ingresso, 0, {}));
    }
    // The first register went out of scope above, so what follows is read from the file and not
    // from its memory.
    AttendanceRegister reg;
    reg.Open();
    QCOMPARE(reg.lastSequence(), quint64(5));
    const QList<RegisterEntry> read = reg.ReadDay(Clock::today());
    QCOMPARE(read.size(), appended.size());
    const QList<EntryKind> kinds = {EntryKind::Ingresso, EntryKind::Correzione, EntryKind::Uscita,
                                    EntryKind::Annullamento, EntryKind::Ingresso};
    const QList<quint64> refers = {0, 1, 1, 2, 0};
    // The first entry has no predecessor, so its link is a hash made up of zeros. From then on
    // each entry must hold the hash of the one read just before it.
    QByteArray previous(RegisterFormat::HashSize, '\0');
    for (int i = 0; i < read.size(); ++i) {
        QCOMPARE(read[i].sequence, quint64(i + 1));
        QCOMPARE(read[i].kind, kinds[i]);
        QCOMPARE(read[i].refersTo, refers[i]);
        // Holds because the clock stands still during the test; with a running clock the entries
        // would differ from it.
        QCOMPARE(read[i].time, Clock::now());
        QCOMPARE(read[i].fields, appended[i].fields);
        QCOMPARE(read[i].previousHash, previous);
        QCOMPARE(read[i].hash, appended[i].hash);
        previous = read[i].hash;
    }
    QCOMPARE(read[0].fields, guest);

    // The last hash is the end of the chain, so it must match the hash of entry 5 left in previous
    // by the loop.
    const ChainCheck check = AttendanceRegister::Verify(registerPath());
    QCOMPARE(check.result, ChainCheck::Result::Intact);
    QCOMPARE(check.entries, quint64(5));
    QCOMPARE(check.lastHash, previous);
}

void TestAttendanceRegister::presentNowFollowsExitsCorrectionsAndCancellations() {
    AttendanceRegister reg;
    reg.Open();
    // Yesterday's entrance has to come first, because an entry is never dated earlier than the one
    // before it.
    Clock::setFixed(TestFolder::defaultNow().addDays(-1));
    reg.Append(EntryKind::Ingresso, 0, shooter(QStringLiteral("Ieri"))); // 1: yesterday, never left
    Clock::setFixed(TestFolder::defaultNow());
    reg.Append(EntryKind::Ingresso, 0, shooter(QStringLiteral("Uscito")));    // 2
    reg.Append(EntryKind::Ingresso, 0, shooter(QStringLiteral("Corretto")));  // 3
    reg.Append(EntryKind::Ingresso, 0, shooter(QStringLiteral("Annullato"))); // 4
    reg.Append(EntryKind::Ingresso, 0, shooter(QStringLiteral("Presente")));  // 5
    reg.Append(EntryKind::Uscita, 2, {});
    reg.Append(EntryKind::Correzione, 3, shooter(QStringLiteral("Corretto"), QStringLiteral("7")));
    reg.Append(EntryKind::Annullamento, 4, {{QStringLiteral("Motivo"), QStringLiteral("doppio")}});
    reg.Append(EntryKind::Uscita, 1, {}); // refers to yesterday: changes nothing today

    const QList<RegisterEntry> present = reg.PresentNow();
    QCOMPARE(present.size(), 2);
    // The corrected entrance keeps its own number 3, although the correction is entry 7; only its
    // fields are replaced, hence lane 7 below. Entry 2 has left, 4 is cancelled and 1 belongs to
    // yesterday, which leaves 3 and 5.
    QCOMPARE(present[0].sequence, quint64(3));
    QCOMPARE(present[0].fields.value(QStringLiteral("Postazione")), QStringLiteral("7"));
    QCOMPARE(present[1].sequence, quint64(5));
    QCOMPARE(present[1].fields, shooter(QStringLiteral("Presente")));
}

void TestAttendanceRegister::timeNeverGoesBack() {
    AttendanceRegister reg;
    reg.Open();
    reg.Append(EntryKind::Ingresso, 0, shooter(QStringLiteral("Primo")));
    Clock::setFixed(TestFolder::defaultNow().addSecs(-3600)); // a desk whose clock is behind
    const RegisterEntry later = reg.Append(EntryKind::Ingresso, 0, shooter(QStringLiteral("Secondo")));
    // The desk's clock says 9:30, but the entry takes the 10:30 of the one before it. Times in
    // file order thus never decrease.
    QCOMPARE(later.time, TestFolder::defaultNow());
    QCOMPARE(reg.ReadDay(TestFolder::defaultNow().date()).size(), 2);
}

void TestAttendanceRegister::daysAreFoundWithAnIndexThatMayBeLostOrWrong() {
    const QList<int> perDay = {3, 0, 2, 4}; // 14, 15 (none), 16 and 17 December
    {
        AttendanceRegister reg;
        reg.Open();
        for (int d = 0; d < perDay.size(); ++d) {
            for (int i = 0; i < perDay[d]; ++i) {
                // d - 3 turns the positions 0 to 3 into the days from three days ago to today;
                // within a day the entries are a minute apart.
                Clock::setFixed(TestFolder::defaultNow().addDays(d - 3).addSecs(i * 60));
                reg.Append(EntryKind::Ingresso, 0, shooter(QStringLiteral("G%1-%2").arg(d).arg(i)));
            }
        }
    }
    const QString index = m_env->file(QStringLiteral("Registro_Presenze.idx"));
    // Three days have entries, so the index is 72 bytes long; the empty 15 December gets no row.
    QCOMPARE(QFile(index).size(), 3 * 24); // one row for each day with entries
    // Four kinds of damage: no index at all, one cut after 30 bytes (one row and a quarter of the
    // next), one row of nonsense, and a full-sized index with a single byte changed. All are
    // prepared here from the good index, before the loop overwrites it.
    const QList<QByteArray> damages = {QByteArray(), readFile(index).left(30), QByteArray(24, '\x7f'),
                                       readFile(index).replace(8, 1, "\x05")};
    for (const QByteArray& damage : damages) {
        // Null stands for a missing file, as opposed to one that exists but is empty.
        if (damage.isNull())
            QFile::remove(index);
        else
            writeFile(index, damage);
        AttendanceRegister reg;
        reg.Open();
        for (int d = 0; d < perDay.size(); ++d) {
            const QDate day = TestFolder::defaultNow().date().addDays(d - 3);
            const QList<RegisterEntry> entries = reg.ReadDay(day);
            // The register itself is undamaged, so each day must give its exact entries whatever
            // the index says. A wrong index may cost time but must not change the answer.
            QCOMPARE(entries.size(), perDay[d]);
            for (int i = 0; i < entries.size(); ++i)
                QCOMPARE(entries[i].fields.value(QStringLiteral("Tiratore")),
                         QStringLiteral("G%1-%2").arg(d).arg(i));
        }
        // A day after the last entry and one before the first, where a search by date could run
        // off either end.
        QVERIFY(reg.ReadDay(TestFolder::defaultNow().date().addDays(1)).isEmpty());
        QVERIFY(reg.ReadDay(TestFolder::defaultNow().date().addDays(-10)).isEmpty());
    }
}

void TestAttendanceRegister::chainCheckNamesTheFirstFault_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<ChainCheck::Result>("result");
    QTest::addColumn<quint64>("sequence");
    QTest::newRow("byte of a field") << "field" << ChainCheck::Result::Altered << quint64(3);
    QTest::newRow("byte of the length") << "length" << ChainCheck::Result::Altered << quint64(3);
    QTest::newRow("byte of the hash") << "hash" << ChainCheck::Result::Altered << quint64(3);
    // The new entry is sound in itself and links correctly to entry 2. It is entry 4, still
    // holding the hash of the old entry 3, that gives it away, yet the fault is reported at 3.
    QTest::newRow("entry rewritten with a new hash")
        << "rewritten" << ChainCheck::Result::Altered << quint64(3);
    // Entry 4 now follows entry 2; the number reported is that of the missing entry.
    QTest::newRow("entry removed") << "removed" << ChainCheck::Result::Removed << quint64(3);
    // No later entry refers to the one removed, so the four that remain form a complete chain.
    // Sequence 0 means no fault.
    QTest::newRow("last entry removed is not seen")
        << "last removed" << ChainCheck::Result::Intact << quint64(0);
    // The copy repeats number 2 right after the original, so 2 is reported. In the next row the
    // new entry takes number 3, which the real third entry then repeats.
    QTest::newRow("entry inserted again") << "copied" << ChainCheck::Result::Inserted << quint64(2);
    QTest::newRow("new entry inserted") << "inserted" << ChainCheck::Result::Inserted << quint64(3);
    // The number is that of the last whole entry, not of the partial one after it.
    QTest::newRow("torn end") << "torn" << ChainCheck::Result::Torn << quint64(5);
}

void TestAttendanceRegister::chainCheckNamesTheFirstFault() {
    QFETCH(QString, change);
    QFETCH(ChainCheck::Result, result);
    QFETCH(quint64, sequence);
    {
        AttendanceRegister reg;
        reg.Open();
        appendFive(reg);
    }
    QByteArray bytes = readFile(registerPath());
    // Taken before any change, while the lengths can still be followed.
    const QList<qsizetype> at = entryOffsets(bytes);
    QCOMPARE(at.size(), 5);
    const qsizetype third = at[2];
    const qsizetype thirdSize = at[3] - at[2];
    // The forged entries borrow the hash and time of entry 2, so that their link and their time
    // fit the place they are put in.
    const auto second = RegisterFormat::decode(QByteArrayView(bytes).sliced(at[1])).entry;
    const qint64 msecs = second.time.toMSecsSinceEpoch();
    // Adding 9 to the position of "Tiratore 3" reaches its digit, which becomes 8. The length
    // grows by one, so the entry seems to reach into the next. The hash change flips one bit in
    // the tenth byte from the end of entry 3. The torn case adds only the first 40 bytes of a
    // sixth entry.
    if (change == QLatin1String("field"))
        bytes[bytes.indexOf("Tiratore 3", third) + 9] = '8';
    else if (change == QLatin1String("length"))
        bytes[third] = char(bytes[third] + 1);
    else if (change == QLatin1String("hash"))
        bytes[at[3] - 10] = char(bytes[at[3] - 10] ^ 1);
    else if (change == QLatin1String("rewritten"))
        bytes.replace(third, thirdSize,
                      RegisterFormat::encode(3, EntryKind::Ingresso, 0, msecs,
                                             shooter(QStringLiteral("Tiratore X")), second.hash));
    else if (change == QLatin1String("removed"))
        bytes.remove(third, thirdSize);
    else if (change == QLatin1String("last removed"))
        bytes.truncate(at[4]);
    else if (change == QLatin1String("copied"))
        bytes.insert(third, bytes.mid(at[1], third - at[1]));
    else if (change == QLatin1String("inserted"))
        bytes.insert(third, RegisterFormat::encode(3, EntryKind::Ingresso, 0, msecs,
                                                   shooter(QStringLiteral("Intruso")), second.hash));
    else if (change == QLatin1String("torn"))
        bytes += RegisterFormat::encode(6, EntryKind::Uscita, 1, msecs, {}, QByteArray(32, 'x')).left(40);
    writeFile(registerPath(), bytes);

    const ChainCheck check = AttendanceRegister::Verify(registerPath());
    QCOMPARE(check.result, result);
    QCOMPARE(check.sequence, sequence);
}

void TestAttendanceRegister::tornTailIsSetAside_data() {
    QTest::addColumn<int>("kept"); // bytes of the cut entry that reached the disk; -1: zeros
    // 1 and 3 bytes do not even complete the four-byte length, and 4 bytes give the length with
    // nothing behind it. Zeros are what a file can end with when its new size reached the disk but
    // its data did not.
    for (int kept : {1, 3, 4, 40, 100, -1})
        QTest::addRow("%d", kept) << kept;
    QTest::addRow("all but the last byte") << -2;
}

void TestAttendanceRegister::tornTailIsSetAside() {
    QFETCH(int, kept);
    {
        AttendanceRegister reg;
        reg.Open();
        appendFive(reg);
    }
    const QByteArray whole = readFile(registerPath());
    // No tail contains this entry whole, so its zero time and zero link need not fit the chain.
    const QByteArray cut = RegisterFormat::encode(6, EntryKind::Ingresso, 0, 0,
                                                  shooter(QStringLiteral("Tagliato")), QByteArray(32, '\0'));
    const QByteArray tail = kept == -1   ? QByteArray(4096, '\0')
                            : kept == -2 ? cut.chopped(1)
                                         : cut.left(kept);
    writeFile(registerPath(), whole + tail);
    // Checked before Open, which removes the tail from the register.
    QCOMPARE(AttendanceRegister::Verify(registerPath()).result, ChainCheck::Result::Torn);

    AttendanceRegister reg;
    reg.Open();
    QVERIFY(!reg.tornTailSetAside().isEmpty());
    // The cut bytes are moved to a file of their own, not thrown away, and the register is again
    // exactly the five entries.
    QCOMPARE(readFile(reg.tornTailSetAside()), tail);
    QCOMPARE(readFile(registerPath()), whole);
    QCOMPARE(reg.lastSequence(), quint64(5));
    QCOMPARE(reg.tailAlteredAt(), quint64(0));
    // The partial entry was never confirmed, so its number 6 is free to be given out.
    QCOMPARE(reg.Append(EntryKind::Uscita, 5, {}).sequence, quint64(6));
    const ChainCheck check = AttendanceRegister::Verify(registerPath());
    QCOMPARE(check.result, ChainCheck::Result::Intact);
    QCOMPARE(check.entries, quint64(6));
}

void TestAttendanceRegister::changedLastEntryIsKeptAndReported() {
    {
        AttendanceRegister reg;
        reg.Open();
        appendFive(reg);
    }
    QByteArray bytes = readFile(registerPath());
    // The entry keeps its full length and only its content no longer matches its hash. That sets
    // it apart from a torn tail: it was once confirmed, so Open must leave it in place and only
    // report it.
    bytes[bytes.indexOf("Tiratore 5") + 9] = '9';
    writeFile(registerPath(), bytes);
    AttendanceRegister reg;
    reg.Open();
    QVERIFY(reg.tornTailSetAside().isEmpty());
    QCOMPARE(reg.tailAlteredAt(), quint64(5));
    QCOMPARE(readFile(registerPath()), bytes); // nothing cut
    const ChainCheck check = AttendanceRegister::Verify(registerPath());
    QCOMPARE(check.result, ChainCheck::Result::Altered);
    QCOMPARE(check.sequence, quint64(5));
}

// The disk stops at every byte of an append, as when the program dies there (Crash) or the disk
// fills up (Refuse): the five confirmed entries stay, the partial sixth is set aside and the next
// append carries on the chain.
void TestAttendanceRegister::appendCutAtAnyByteLosesNoConfirmedEntry() {
    {
        AttendanceRegister reg;
        reg.Open();
        appendFive(reg);
    }
    const QByteArray whole = readFile(registerPath());
    const Fields sixth = shooter(QStringLiteral("Tiratore 6"));
    // The time and hash are placeholders; the loop relies on the size depending on the fields
    // alone.
    const qsizetype entrySize =
        RegisterFormat::encode(6, EntryKind::Uscita, 5, 0, sixth, QByteArray(RegisterFormat::HashSize, '\0'))
            .size();
    for (const DiskWrites::Stop how : {DiskWrites::Stop::Crash, DiskWrites::Stop::Refuse}) {
        for (qsizetype bytes = 0; bytes <= entrySize; ++bytes) {
            const bool crash = how == DiskWrites::Stop::Crash;
            if (!crash && bytes == entrySize)
                break; // the whole entry fits: nothing is refused
            // Each round starts again from the same five entries, whatever the round before left
            // behind.
            writeFile(registerPath(), whole);
            auto reg = std::make_unique<AttendanceRegister>();
            reg->Open();
            DiskWrites::stopAfter(bytes, how);
            // Append must throw in the Crash case even when all the bytes were written: the caller
            // got no confirmation, although the entry is on disk.
            QVERIFY_THROWS_EXCEPTION(ArchiveError, reg->Append(EntryKind::Uscita, 5, sixth));
            DiskWrites::resume();
            if (crash) { // the program starts again
                // The assignment destroys the old register before the new one is opened, as when a
                // program has ended and another starts.
                reg = std::make_unique<AttendanceRegister>();
                reg->Open();
                const bool reached = bytes == entrySize;
                QCOMPARE(reg->lastSequence(), reached ? quint64(6) : quint64(5));
                // With 0 bytes written there is nothing to set aside, and with all of them the
                // entry is whole and counts as the sixth.
                QCOMPARE(!reg->tornTailSetAside().isEmpty(), bytes > 0 && !reached);
            }
            // After a refusal the same register object goes on without being reopened, so it must
            // cope with its own partial bytes. The next entry is number 6, except after a crash
            // with every byte written, where it is 7.
            const RegisterEntry next = reg->Append(EntryKind::Uscita, 5, sixth);
            QCOMPARE(next.sequence, reg->lastSequence());
            QVERIFY(next.sequence == 6 || (crash && bytes == entrySize));
            QCOMPARE(readFile(registerPath()).left(whole.size()), whole);
            const ChainCheck check = AttendanceRegister::Verify(registerPath());
            QCOMPARE(check.result, ChainCheck::Result::Intact);
            // Numbers start at 1 and have no gaps, so the count equals the last number.
            QCOMPARE(check.entries, next.sequence);
        }
    }
}

void TestAttendanceRegister::otherFilesAreRefused() {
    const QByteArray other = QByteArray("RVREGPRE") + QByteArray(8, '\x01') + QByteArray(200, 'a');
    // A longer file with a header of its own, a text shorter than a header, and a block of spaces.
    for (const QByteArray& bytes : {other, QByteArray("Tessera n."), QByteArray(3349, ' ')}) {
        writeFile(registerPath(), bytes);
        AttendanceRegister reg;
        QVERIFY_THROWS_EXCEPTION(ArchiveError, reg.Open());
        // Refusing must come before any repair: cutting such a file as if it had a torn tail would
        // destroy someone else's data.
        QCOMPARE(readFile(registerPath()), bytes);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, AttendanceRegister::Verify(registerPath()));
    }
}

void TestAttendanceRegister::oversizedEntryIsRefused() {
    AttendanceRegister reg;
    reg.Open();
    reg.Append(EntryKind::Ingresso, 0, shooter(QStringLiteral("Primo")));
    const QByteArray before = readFile(registerPath());
    // The note alone has 1,048,576 characters, which is beyond what one entry may hold.
    QVERIFY_THROWS_EXCEPTION(
        ArchiveError,
        reg.Append(EntryKind::Ingresso, 0, {{QStringLiteral("Note"), QString(1 << 20, QLatin1Char('x'))}}));
    // The size is checked before anything is written, and the refused entry uses up no number: the
    // next one is 2.
    QCOMPARE(readFile(registerPath()), before);
    QCOMPARE(reg.Append(EntryKind::Ingresso, 0, {}).sequence, quint64(2));
}

// The class is declared in this source file, so the code moc generates for it has to be included
// below.
QTEST_GUILESS_MAIN(TestAttendanceRegister)
#include "test_attendanceregister.moc"
