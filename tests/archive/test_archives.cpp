/*
 * Checks the shooter and weapon archives through their public calls and then byte by byte in the
 * files they leave. Each test starts in a fresh folder, lays out a file itself or appends to an
 * empty one, and closes the archive before it compares or replaces the file's bytes. Records lie
 * end to end without a header, 3349 bytes for a shooter and 3385 for a weapon, so card n starts at
 * (n - 1) times the size. A field is a length byte followed by its characters. Refused calls are
 * expected to throw ArchiveError.
 */
#include "archive/archives.h"
#include "common/programfolder.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>

namespace {
// A missing or unreadable file gives the same empty array as an empty one, so a comparison with
// expected card bytes fails.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// False on a short write as well as on a failed open. WriteOnly truncates first, so the file ends
// up with exactly these bytes, and the QFile flushes and closes on return, before an archive opens
// it.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A record of the given size whose every byte is `fill`, with a short name at its start
// (a length byte and the characters): a card that the test lays out itself.
QByteArray rawRecord(int size, char fill, const QByteArray& name) {
    QByteArray record(size, fill);
    // The length byte must match the characters laid over the fill: "UNO" gives 03 55 4E 4F.
    // replace() puts in as many bytes as it takes out, so the record keeps its size.
    record[0] = static_cast<char>(name.size());
    record.replace(1, name.size(), name);
    return record;
}

// Weapon cards named N1 to N600, more than one read of a scan holds, and a fragment after them.
QByteArray numberedWeapons() {
    QByteArray bytes;
    for (int n = 1; n <= 600; ++n)
        bytes += rawRecord(3385, '\0', "N" + QByteArray::number(n));
    // 3000 bytes are less than one weapon card of 3385, so a scan must still end at card 600.
    return bytes + QByteArray(3000, 'x');
}

TSchedaTiratore shooterNamed(const QString& name, const QString& fee = QString()) {
    TSchedaTiratore card;
    card.setText(TSchedaTiratore::Tiratore, name);
    card.setText(TSchedaTiratore::Quota, fee);
    return card;
}
} // namespace

class TestArchives : public QObject {
    Q_OBJECT
private slots:
    void init() { m_env = std::make_unique<TestFolder>(); }
    void cleanup() { m_env.reset(); }

    void openCreatesAMissingFile();
    void feeOfTheSecondCard();
    void trailingFragmentIsNotACard();
    void manyCardsAppendTogetherOverAFragment();
    void weaponAppendAndOverwriteBytes();
    void forSaleMarkRoundTrip();
    void outOfRangeIsAFailure();
    void readAllVisitsEveryCardInOrder();
    void rangeReadsItsCardsAndFailsPastTheEnd();
    void folderThatCannotBeOpened();
    void accessMessage();

private:
    // The archives are opened without a path, so this name and the next must be the ones they use
    // inside the test folder.
    QString shooterFile() const { return m_env->file(QStringLiteral("Archivio_Tiratori.pro")); }
    QString weaponFile() const { return m_env->file(QStringLiteral("Schedario_Armi.pro")); }
    std::unique_ptr<TestFolder> m_env;
};

void TestArchives::openCreatesAMissingFile() {
    ShooterArchive shooters;
    shooters.Open();
    QVERIFY(QFile::exists(shooterFile()));
    QCOMPARE(QFile(shooterFile()).size(), 0);
    QCOMPARE(shooters.Count(), 0);
    QCOMPARE(shooters.Append(shooterNamed(QStringLiteral("Rossi Mario"))), 1);
    shooters.Close();
    QCOMPARE(QFile(shooterFile()).size(), 3349);
    // The length byte 0x0B is 11, for the 11 characters behind it. Such literals are split after
    // the escape because a hex escape takes in every hex digit that follows: "\x05" joined to
    // "12,50" would be read as one larger number.
    QCOMPARE(fileBytes(shooterFile()).left(12), QByteArray("\x0B"
                                                           "Rossi Mario"));

    WeaponArchive weapons;
    weapons.Open();
    QCOMPARE(QFile(weaponFile()).size(), 0);
    QCOMPARE(weapons.Count(), 0);
    weapons.Close();
}

void TestArchives::feeOfTheSecondCard() {
    ShooterArchive shooters;
    shooters.Open();
    shooters.Append(shooterNamed(QStringLiteral("Uno"), QStringLiteral("12,50")));
    // Blanks at both ends are dropped before storing, so the length bytes are 3 and 4 rather than
    // 7 for both.
    shooters.Append(shooterNamed(QStringLiteral("  Due  "), QStringLiteral("  7,00 ")));
    shooters.Close();

    QByteArray bytes = fileBytes(shooterFile());
    QCOMPARE(bytes.size(), 2 * 3349);
    // The fee lies at offset 995 of a card: 995 in the first, 3349 + 995 = 4344 in the second.
    QCOMPARE(bytes.mid(995, 6), QByteArray("\x05"
                                           "12,50"));
    // The explicit length 6 keeps the closing zero, where a constructor given only the pointer
    // would stop. That zero is the first unused slot after the four characters.
    QCOMPARE(bytes.mid(4344, 6), QByteArray("\x04"
                                            "7,00\0",
                                            6));
    QCOMPARE(bytes.mid(3349, 4), QByteArray("\x03"
                                            "Due"));

    // Bytes put there from outside read back through the archive.
    bytes.replace(4344, 6,
                  QByteArray("\x05"
                             "99,90"));
    QVERIFY(writeBytes(shooterFile(), bytes));
    shooters.Open();
    QCOMPARE(shooters.Read(2).text(TSchedaTiratore::Quota), QStringLiteral("99,90"));
    QCOMPARE(shooters.Read(2).text(TSchedaTiratore::Tiratore), QStringLiteral("Due"));
    QCOMPARE(shooters.Read(1).text(TSchedaTiratore::Quota), QStringLiteral("12,50"));
}

void TestArchives::trailingFragmentIsNotACard() {
    // 2 * 3349 + 100 = 6798 bytes hold two whole cards, and the remainder counts for nothing.
    const QByteArray before =
        rawRecord(3349, '\0', "UNO") + rawRecord(3349, '\0', "DUE") + QByteArray(100, '\x5A');
    QVERIFY(writeBytes(shooterFile(), before));
    ShooterArchive shooters;
    shooters.Open();
    QCOMPARE(shooters.Count(), 2);
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.Read(3));
    // The new card starts where the fragment did, at 2 * 3349 = 6698, not at the end of the file.
    // Appending at 6798 would put this card and all later ones off the record grid. The card is
    // longer than the fragment and covers it entirely.
    QCOMPARE(shooters.Append(shooterNamed(QStringLiteral("Tre"))), 3);
    shooters.Close();

    const QByteArray after = fileBytes(shooterFile());
    QCOMPARE(after.size(), 10047);
    QCOMPARE(after.left(6698), before.left(6698));
    QCOMPARE(after.mid(6698, 4), QByteArray("\x03"
                                            "Tre"));
    QCOMPARE(after.mid(6702), QByteArray(10047 - 6702, '\0')); // the fragment is gone
}

void TestArchives::manyCardsAppendTogetherOverAFragment() {
    const QByteArray before = rawRecord(3349, '\0', "UNO") + QByteArray(100, '\x5A');
    QVERIFY(writeBytes(shooterFile(), before));
    ShooterArchive shooters;
    shooters.Open();
    QCOMPARE(shooters.AppendMany(rawRecord(3349, '\0', "DUE") + rawRecord(3349, '\0', "TRE")), 2);
    // Anything but whole cards is refused and changes nothing.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.AppendMany(QByteArray(3348, '\0')));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.AppendMany(QByteArray()));
    QCOMPARE(shooters.Count(), 3);
    shooters.Close();
    QCOMPARE(fileBytes(shooterFile()),
             rawRecord(3349, '\0', "UNO") + rawRecord(3349, '\0', "DUE") + rawRecord(3349, '\0', "TRE"));
}

void TestArchives::weaponAppendAndOverwriteBytes() {
    // Each card is filled with its own digit, '1' to '7', so bytes taken from or written into a
    // neighbouring card show up.
    QByteArray before;
    for (int n = 1; n <= 7; ++n)
        before += rawRecord(3385, static_cast<char>('0' + n), "ARMA" + QByteArray::number(n));
    QVERIFY(writeBytes(weaponFile(), before));

    TSchedaArma card;
    card.setText(TSchedaArma::Arma, QStringLiteral("Beretta 92"));
    card.setText(TSchedaArma::Segnala, QStringLiteral("No"));
    WeaponArchive weapons;
    weapons.Open();
    QCOMPARE(weapons.Count(), 7);
    QCOMPARE(weapons.Read(3).text(TSchedaArma::Arma), QStringLiteral("ARMA3"));
    QCOMPARE(weapons.Append(card), 8);
    weapons.Close();

    QByteArray after = fileBytes(weaponFile());
    QCOMPARE(after.size(), 27080);
    QCOMPARE(after.left(23695), before);
    QCOMPARE(after.mid(23695, 11), QByteArray("\x0A"
                                              "Beretta 92"));
    QCOMPARE(after.mid(23695 + 1876, 3), QByteArray("\x02"
                                                    "No"));
    QCOMPARE(after.at(27079), '\0'); // last byte of record 8: Desc03's last slot

    card.setText(TSchedaArma::Arma, QStringLiteral("Glock 17"));
    weapons.Open();
    // Write() replaces a whole record in place. Card 3 covers bytes 2 * 3385 = 6770 to 10154, and
    // the file must not grow.
    weapons.Write(3, card);
    QCOMPARE(weapons.Count(), 8);
    weapons.Close();
    const QByteArray rewritten = fileBytes(weaponFile());
    QCOMPARE(rewritten.size(), 27080);
    QCOMPARE(rewritten.left(6770), after.left(6770));
    QCOMPARE(rewritten.mid(6770, 9), QByteArray("\x08"
                                                "Glock 17"));
    // The last byte of card 3 held the fill '3' before, so the zero shows that the overwrite
    // reached the end of the record and did not stop after the changed name.
    QCOMPARE(rewritten.at(10154), '\0');
    QCOMPARE(rewritten.mid(10155), after.mid(10155));
    QCOMPARE(rewritten.mid(10155, 6), QByteArray("\x05"
                                                 "ARMA4")); // record 4 untouched
}

void TestArchives::forSaleMarkRoundTrip() {
    QByteArray raw = rawRecord(3385, '\0', "ARMA");
    // 02 53 EC is the length 2, the letter S and the Windows-1252 byte for an i with a grave
    // accent. The 024E6F expected at the end is the length 2 and "No".
    raw.replace(1876, 3, QByteArray::fromHex("0253EC"));
    QVERIFY(writeBytes(weaponFile(), raw));
    WeaponArchive weapons;
    weapons.Open();
    TSchedaArma card = weapons.Read(1);
    QCOMPARE(card.text(TSchedaArma::Segnala), ForSaleYes());
    card.setText(TSchedaArma::Segnala, ForSaleNo());
    weapons.Write(1, card);
    weapons.Close();
    QCOMPARE(fileBytes(weaponFile()).mid(1876, 3), QByteArray::fromHex("024E6F"));
}

void TestArchives::outOfRangeIsAFailure() {
    ShooterArchive shooters;
    shooters.Open();
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.Read(1)); // empty archive
    shooters.Append(shooterNamed(QStringLiteral("Uno")));
    // Numbers run from 1 to Count(), which is 1 here, so 0 and 2 are the nearest ones outside.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.Read(0));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.Read(2));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.Write(0, shooterNamed(QStringLiteral("X"))));
    // Number 2 would be the next free place, but Write() must not act as Append(); the unchanged
    // size below confirms it.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.Write(2, shooterNamed(QStringLiteral("X"))));
    shooters.Close();
    QCOMPARE(QFile(shooterFile()).size(), 3349);
    // A closed archive refuses everything but Close.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.Count());
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.Read(1));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.Append(shooterNamed(QStringLiteral("X"))));
}

void TestArchives::readAllVisitsEveryCardInOrder() {
    QVERIFY(writeBytes(weaponFile(), numberedWeapons()));

    WeaponArchive weapons;
    weapons.Open();
    QList<int> numbers;
    bool namesMatch = true;
    weapons.ReadAll([&](int number, const TSchedaArma& card) {
        numbers.append(number);
        namesMatch = namesMatch && card.text(TSchedaArma::Arma) == QLatin1Char('N') + QString::number(number);
    });
    QCOMPARE(numbers.size(), 600);
    QCOMPARE(numbers.first(), 1);
    QCOMPARE(numbers.last(), 600);
    QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
    QVERIFY(namesMatch);

    int rawCount = 0;
    weapons.ReadAllRaw([&](int number, const char* raw) {
        // Counted before the comparison, because a QCOMPARE that fails in the lambda returns from
        // the lambda alone and the scan goes on.
        ++rawCount;
        const QByteArray name = "N" + QByteArray::number(number);
        QCOMPARE(QByteArray(raw, name.size() + 1), QByteArray(1, static_cast<char>(name.size())) + name);
    });
    QCOMPARE(rawCount, 600);
}

void TestArchives::rangeReadsItsCardsAndFailsPastTheEnd() {
    QVERIFY(writeBytes(weaponFile(), numberedWeapons()));
    WeaponArchive weapons;
    weapons.Open();
    // A run of cards across several reads of the scan, each with its own bytes.
    QList<int> numbers;
    // The arguments are the first number and how many cards to read, so the last one is 250 + 300
    // - 1 = 549.
    weapons.ReadRangeRaw(250, 300, [&](int number, const char* raw) {
        numbers.append(number);
        // The length goes through unsigned char because a plain char may be signed and would turn
        // lengths above 127 negative.
        QCOMPARE(QByteArray(raw + 1, static_cast<unsigned char>(raw[0])), "N" + QByteArray::number(number));
    });
    QCOMPARE(numbers.size(), 300);
    QCOMPARE(numbers.first(), 250);
    QCOMPARE(numbers.last(), 549);
    // Cards that are not there, as when the file is cut short while a part of it is being read:
    // a failure, never a fragment passed off as a card.
    int visited = 0;
    // Cards 590 to 609 are asked for and only 600 exist. The range fails as a whole: the visitor
    // does not even see 590 to 600.
    QVERIFY_THROWS_EXCEPTION(ArchiveError,
                             weapons.ReadRangeRaw(590, 20, [&](int, const char*) { ++visited; }));
    QCOMPARE(visited, 0);
}

void TestArchives::folderThatCannotBeOpened() {
    // A program folder below a regular file can be neither opened nor created, even by root.
    const QString blocker = m_env->file(QStringLiteral("file"));
    QVERIFY(writeBytes(blocker, "x"));
    ProgramFolder::setOverride(blocker + QStringLiteral("/Radavadi"));
    ShooterArchive shooters;
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.Open());
    QVERIFY(!shooters.path().isEmpty());
    WeaponArchive weapons;
    QVERIFY_THROWS_EXCEPTION(ArchiveError, weapons.Open());
    // A failed Open() leaves the archive closed, so Count() is refused as well.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, weapons.Count());

    // An archive name taken by a folder cannot be opened either.
    ProgramFolder::setOverride(m_env->folder());
    // The override must point to the usable folder again by now; with the blocker still in place
    // Open() would fail for the earlier reason and this case would prove nothing.
    QVERIFY(QDir(m_env->folder()).mkdir(QStringLiteral("Archivio_Tiratori.pro")));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.Open());
}

void TestArchives::accessMessage() {
    QCOMPARE(ArchiveAccessMessage(),
             QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.") +
                 QStringLiteral("\n\r\n\r") +
                 QStringLiteral(
                     "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                     "programma."));
}

QTEST_GUILESS_MAIN(TestArchives)
#include "test_archives.moc"
