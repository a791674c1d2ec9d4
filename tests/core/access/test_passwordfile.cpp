/*
 * Runs the PasswordFile functions against a file named unins000.dll in a folder made anew for
 * every test row. The calls without a path go through defaultPath(), which has to point into that
 * folder while the TestFolder object lives. Reading and writing of the "Valore" line under
 * "[Accesso]" are checked on raw bytes, and each write is read back. Matching is checked for both
 * stored forms, the one Crypt::Encode gives and the argon2id hash, with the typed text brought to
 * one normal form first. The rest covers failures: stored values that must raise an error, and
 * writes that must leave the old file and no temporaries.
 */
#include "core/access/crypt.h"
#include "core/access/passwordfile.h"
#include "tests/core/access/accesstesting.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestPasswordFile : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each data row, so no row sees a file left by the row
    // before.
    void init() { m_env = std::make_unique<TestFolder>(); }
    void cleanup() { m_env.reset(); }

    void readsValue_data();
    void readsValue();
    void unreadableFileFails();
    void writesOnlyTheValueLine_data();
    void writesOnlyTheValueLine();
    void failedWriteKeepsTheFile();
    void legacyScramble();
    void hashedPassword();
    void normalForm();
    void unreadableStoredValues_data();
    void unreadableStoredValues();
    void initialFileNeverOverwritten();
    void rewriteRemovesLeftTemporaries();

private:
    std::unique_ptr<TestFolder> m_env;
};

void TestPasswordFile::readsValue_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QByteArray("[Accesso]\nValore=ABCD\n") << QStringLiteral("ABCD");
    QTest::newRow("windows lines") << QByteArray("[Accesso]\r\nValore=ABCD\r\n") << QStringLiteral("ABCD");
    QTest::newRow("no last line end") << QByteArray("[Accesso]\nValore=ABCD") << QStringLiteral("ABCD");
    // Only the key under [Accesso] counts: 1111 in the section before it must not be taken, nor
    // may the search stop at Chiave.
    QTest::newRow("other sections") << QByteArray(
                                           "[Altro]\nValore=1111\n[Accesso]\nChiave=2\nValore=ABCD\n[Dopo]\n")
                                    << QStringLiteral("ABCD");
    QTest::newRow("case and spaces") << QByteArray(" [ accesso ] \n  valore = ABCD  \n")
                                     << QStringLiteral("ABCD");
    // The line splits at its first equals sign only; the later ones in v=19 and m=1,t=2,p=1 belong
    // to the value.
    QTest::newRow("hash with equals signs")
        << QByteArray("[Accesso]\nValore=$argon2id$v=19$m=1,t=2,p=1$x$y\n")
        << QStringLiteral("$argon2id$v=19$m=1,t=2,p=1$x$y");
    // From here on the expected value is a null QString. QCOMPARE holds null and empty strings
    // equal, so these rows only ask that the value is empty and that nothing is thrown.
    QTest::newRow("key in another section") << QByteArray("[Altro]\nValore=ABCD\n") << QString();
    QTest::newRow("no key") << QByteArray("[Accesso]\nChiave=ABCD\n") << QString();
    QTest::newRow("empty value") << QByteArray("[Accesso]\nValore=\n") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TestPasswordFile::readsValue() {
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    const QString path = m_env->file(QStringLiteral("unins000.dll"));
    QVERIFY(writeBytes(path, content));
    // Checked before reading, because readValue() without an argument would otherwise be reading
    // some other file.
    QCOMPARE(PasswordFile::defaultPath(), path);
    QCOMPARE(PasswordFile::readValue(), value);
}

void TestPasswordFile::unreadableFileFails() {
    QCOMPARE(PasswordFile::readValue(), QString()); // no file at all: an empty value
    // A folder under the file's name exists but cannot be read as a file. Unlike removed
    // permissions, this also fails for root.
    QVERIFY(QDir(m_env->folder()).mkdir(QStringLiteral("unins000.dll")));
    QVERIFY_THROWS_EXCEPTION(PasswordFile::Error, PasswordFile::readValue());
}

void TestPasswordFile::writesOnlyTheValueLine_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // The note, the spaces around x, the blank line, the CRLF ends and the missing last line end
    // must all survive; only 0011 changes.
    QTest::newRow("value replaced")
        << QByteArray("; nota\r\n[Accesso]\r\nValore=0011\r\nAltro= x \r\n\r\n[Fine]\r\nA=1")
        << QByteArray("; nota\r\n[Accesso]\r\nValore=NEW\r\nAltro= x \r\n\r\n[Fine]\r\nA=1");
    // The key line is written anew in its standard spelling without the indent, while the section
    // line keeps its own spelling.
    QTest::newRow("key spelt otherwise")
        << QByteArray("[accesso]\n  VALORE = 0011\n") << QByteArray("[accesso]\nValore=NEW\n");
    QTest::newRow("last line without end")
        << QByteArray("[Accesso]\nValore=0011") << QByteArray("[Accesso]\nValore=NEW");
    // The new key goes after the section's last filled line, before the blank line that parts it
    // from [Fine], and takes the file's CRLF ends.
    QTest::newRow("key added to the section")
        << QByteArray("[Accesso]\r\nChiave=1\r\n\r\n[Fine]\r\n")
        << QByteArray("[Accesso]\r\nChiave=1\r\nValore=NEW\r\n\r\n[Fine]\r\n");
    // The last line has no end, so one is added first; without it the new section would run on as
    // "0011[Accesso]".
    QTest::newRow("section added") << QByteArray("[Altro]\nValore=0011")
                                   << QByteArray("[Altro]\nValore=0011\n[Accesso]\nValore=NEW\n");
    QTest::newRow("new file") << QByteArray() << QByteArray("[Accesso]\nValore=NEW\n");
    // With the section given twice the first one is changed, and the read-back in the test shows
    // that reading takes the first one too.
    QTest::newRow("only the first section") << QByteArray("[Accesso]\nValore=1\n[Accesso]\nValore=2\n")
                                            << QByteArray("[Accesso]\nValore=NEW\n[Accesso]\nValore=2\n");
}

void TestPasswordFile::writesOnlyTheValueLine() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString path = m_env->file(QStringLiteral("unins000.dll"));
    // The "new file" row has no bytes before, so no file is made and writeValue has to create it.
    if (!before.isEmpty())
        QVERIFY(writeBytes(path, before));
    PasswordFile::writeValue(QStringLiteral("NEW"));
    QCOMPARE(fileBytes(path), after);
    QCOMPARE(PasswordFile::readValue(), QStringLiteral("NEW"));
    // Hidden files are listed as well, so a temporary left beside the password file would show.
    QCOMPARE(QDir(m_env->folder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("unins000.dll")});
}

void TestPasswordFile::failedWriteKeepsTheFile() {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    const QString path = m_env->file(QStringLiteral("unins000.dll"));
    const QByteArray before("[Accesso]\nValore=0011\n");
    QVERIFY(writeBytes(path, before));
    {
        // The limit object ends with the inner block, before the file is read back and compared.
        FileSizeLimit limit(8);
        QVERIFY_THROWS_EXCEPTION(PasswordFile::Error,
                                 PasswordFile::writeValue(QStringLiteral("A LONGER VALUE")));
    }
    // The old 22 bytes must still be there: a write straight into the file would have emptied or
    // cut it before failing.
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(QDir(m_env->folder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("unins000.dll")});

    // A folder that does not exist cannot take the file either.
    QVERIFY_THROWS_EXCEPTION(
        PasswordFile::Error,
        PasswordFile::writeValue(QStringLiteral("X"), path + QStringLiteral("/sub/unins000.dll")));
}

void TestPasswordFile::legacyScramble() {
    const QString stored = Crypt::Encode(QStringLiteral("ROSSI"));
    QVERIFY(PasswordFile::matches(stored, QStringLiteral("ROSSI")));
    // The typed password is trimmed and upper-cased before it is compared, so this one becomes
    // ROSSI.
    QVERIFY(PasswordFile::matches(stored, QStringLiteral("  rossi\t")));
    // The stored digits may be in lower case too.
    QVERIFY(PasswordFile::matches(stored.toLower(), QStringLiteral("Rossi")));
    QVERIFY(PasswordFile::matches(stored + QLatin1Char('F'), QStringLiteral("rossi"))); // odd digit ignored
    QVERIFY(!PasswordFile::matches(stored, QStringLiteral("ROSS")));
    // Only spaces at the ends are dropped; one inside makes another password.
    QVERIFY(!PasswordFile::matches(stored, QStringLiteral("R OSSI")));
    // Spaces around the stored password do not count either.
    QVERIFY(PasswordFile::matches(Crypt::Encode(QStringLiteral(" ROSSI ")), QStringLiteral("rossi")));
    // A missing value is a wrong password, never an open door.
    QVERIFY(!PasswordFile::matches(QString(), QStringLiteral("x")));
    // Blanks trim down to an empty text, which equals the missing value, so this needs a refusal
    // of its own.
    QVERIFY(!PasswordFile::matches(QString(), QStringLiteral("   ")));
}

void TestPasswordFile::hashedPassword() {
    // The text is brought to its normal form before hashing, here "NUOVA PERò", which is why both
    // spellings below match.
    const QString stored = PasswordFile::makeStoredValue(QStringLiteral("  nuova Però  "));
    QVERIFY2(stored.startsWith(QStringLiteral("$argon2id$")), qPrintable(stored));
    QVERIFY(!stored.contains(QStringLiteral("NUOVA")));
    QVERIFY(PasswordFile::matches(stored, QStringLiteral("NUOVA PERò")));
    QVERIFY(PasswordFile::matches(stored, QStringLiteral("nuova però")));
    QVERIFY(!PasswordFile::matches(stored, QStringLiteral("nuova PERÒ"))); // accented letters keep their case
    QVERIFY(!PasswordFile::matches(stored, QStringLiteral("nuovapero")));
    // Salted: the same password never gives the same value twice.
    QVERIFY(PasswordFile::makeStoredValue(QStringLiteral("x")) !=
            PasswordFile::makeStoredValue(QStringLiteral("x")));

    // Kept whole: beyond 255 characters and beyond Latin-1.
    const QString longOne = QString(300, QLatin1Char('a')) + QStringLiteral("\u0141\u20AC");
    // 302 characters in all. The two refusals that follow each change one thing that a careless
    // conversion would lose.
    const QString storedLong = PasswordFile::makeStoredValue(longOne);
    QVERIFY(PasswordFile::matches(storedLong, longOne));
    // U+0141 cut down to eight bits is 0x41, the letter A, so this text would match if the
    // characters were narrowed.
    QVERIFY(!PasswordFile::matches(storedLong, QString(300, QLatin1Char('A')) + QStringLiteral("A\u20AC")));
    // One letter fewer at the front: a password cut at 255 characters would still match.
    QVERIFY(
        !PasswordFile::matches(storedLong, QString(299, QLatin1Char('A')) + QStringLiteral("\u0141\u20AC")));
}

void TestPasswordFile::normalForm() {
    // Tabs and line ends go from both ends, a to z become capitals, and the accented letter stays
    // as it is.
    QCOMPARE(PasswordFile::normalForm(QStringLiteral("\t mario rossi \u00e0\r\n")),
             QStringLiteral("MARIO ROSSI \u00e0"));
}

void TestPasswordFile::unreadableStoredValues_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("not hexadecimal") << QStringLiteral("ZZ12");
    QTest::newRow("space inside") << QStringLiteral("AB CD");
    QTest::newRow("cut hash") << QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$abc");
    QTest::newRow("unknown scheme") << QStringLiteral("$1$salt$hash");
    QTest::newRow("overlong") << QString(QLatin1Char('$') + QString(200, QLatin1Char('a')));
    // Costs that would take gigabytes or minutes at every login.
    const QString hash = PasswordFile::makeStoredValue(QStringLiteral("x"));
    // The value begins with a dollar sign, so field 0 is empty, 1 is the scheme, 2 the version and
    // 3 the costs.
    const QString costs = hash.section(QLatin1Char('$'), 3, 3);
    // Stops here if the layout changes, since the replacements below would then alter the wrong
    // part or nothing.
    QVERIFY(costs.startsWith(QStringLiteral("m=")));
    QTest::newRow("4 GiB of memory") << QString(hash).replace(costs, QStringLiteral("m=4194304,t=2,p=1"));
    // The memory cost counts KiB: 1048576 is 1 GiB, so this is one above it, with a single pass so
    // that only the memory can be the reason.
    QTest::newRow("just above 1 GiB") << QString(hash).replace(costs, QStringLiteral("m=1048577,t=1,p=1"));
    // The memory is at argon2's minimum for one lane, which leaves the passes as the only reason
    // to refuse.
    QTest::newRow("11 passes") << QString(hash).replace(costs, QStringLiteral("m=8,t=11,p=1"));
    QTest::newRow("huge passes") << QString(hash).replace(costs, QStringLiteral("m=8,t=99999999999999,p=1"));
    QTest::newRow("no memory cost") << QString(hash).replace(costs, QStringLiteral("t=2,p=1"));
    QTest::newRow("hash cut short") << hash.chopped(5);
}

void TestPasswordFile::unreadableStoredValues() {
    QFETCH(QString, stored);
    // An error and not false, so that a damaged file is not taken for a wrong password.
    QVERIFY_THROWS_EXCEPTION(PasswordFile::Error, PasswordFile::matches(stored, QStringLiteral("ROSSI")));
}

void TestPasswordFile::initialFileNeverOverwritten() {
    const QString path = m_env->file(QStringLiteral("unins000.dll"));
    QVERIFY(PasswordFile::placeInitialFile(path, QStringLiteral("Radavadi")));
    const QByteArray placed = fileBytes(path);
    QVERIFY(placed.startsWith("[Accesso]\nValore=$argon2id$"));
    QVERIFY(PasswordFile::matches(PasswordFile::readValue(path), QStringLiteral("radavadi")));

    // False means that a file was already there; its bytes, salt included, must be the same as
    // before.
    QVERIFY(!PasswordFile::placeInitialFile(path, QStringLiteral("ALTRA")));
    QCOMPARE(fileBytes(path), placed);

    // This password is empty once trimmed. It is refused with an error, and no file may be left
    // behind.
    const QString other = m_env->file(QStringLiteral("other.dll"));
    QVERIFY_THROWS_EXCEPTION(PasswordFile::Error,
                             PasswordFile::placeInitialFile(other, QStringLiteral(" \n")));
    QVERIFY(!QFile::exists(other));
}

void TestPasswordFile::rewriteRemovesLeftTemporaries() {
    const QString path = m_env->file(QStringLiteral("unins000.dll"));
    QVERIFY(writeBytes(path, "[Accesso]\nValore=0011\n"));
    // A temporary is the file's full name, a dot and six letters or digits. In the other list
    // "bak" is too short and unins001.dll is another file.
    const QStringList leftovers{QStringLiteral("unins000.dll.Ab12Cd"), QStringLiteral("unins000.dll.zzzzzz")};
    const QStringList others{QStringLiteral("Archivio_Tiratori.pro"), QStringLiteral("unins000.dll.bak"),
                             QStringLiteral("unins001.dll.Ab12Cd")};
    for (const QString& name : leftovers + others)
        QVERIFY(writeBytes(m_env->file(name), "x"));
    PasswordFile::writeValue(QStringLiteral("2233"), path);
    QStringList expected = others + QStringList{QStringLiteral("unins000.dll")};
    // QCOMPARE compares lists position by position, so this one is sorted like the folder listing.
    expected.sort();
    QCOMPARE(QDir(m_env->folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    QCOMPARE(PasswordFile::readValue(path), QStringLiteral("2233"));
}

QTEST_GUILESS_MAIN(TestPasswordFile)
#include "test_passwordfile.moc"
