// Where the file system refuses record locks as unsupported (some network shares), cards are
// saved without the lock, as before locking existed; every other lock failure stays an error.

#include "archive/archives.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cerrno>

// The lock failure is simulated: setLockFailureForTests takes the errno value that locking is to
// report, and 0 turns the simulation off.
class TestArchiveLock : public QObject {
    Q_OBJECT
private slots:
    // The setting is static and outlives the test that made it. It is reset even after a failed
    // check, otherwise the next row of otherLockFailuresAreErrors would already fail at its first
    // append.
    void cleanup() { RecordFile::setLockFailureForTests(0); }
    void saveDespiteUnsupportedLocks_data();
    void saveDespiteUnsupportedLocks();
    void otherLockFailuresAreErrors_data();
    void otherLockFailuresAreErrors();
};

void TestArchiveLock::saveDespiteUnsupportedLocks_data() {
    QTest::addColumn<int>("error");
    // Some systems give EOPNOTSUPP and ENOTSUP the same value and others do not, so both are
    // listed.
    QTest::newRow("ENOLCK") << ENOLCK;
    QTest::newRow("EOPNOTSUPP") << EOPNOTSUPP;
    QTest::newRow("ENOTSUP") << ENOTSUP;
}

void TestArchiveLock::saveDespiteUnsupportedLocks() {
    QFETCH(int, error);
    TestFolder env;
    RecordFile::setLockFailureForTests(error);
    TSchedaTiratore card;
    card.setText(TSchedaTiratore::Tiratore, QStringLiteral("Rossi Mario"));
    ShooterArchive shooters;
    shooters.Open();
    QCOMPARE(shooters.Append(card), 1);
    card.setText(TSchedaTiratore::Tiratore, QStringLiteral("Bianchi Anna"));
    shooters.Write(1, card);
    shooters.Close();

    TSchedaArma weapon;
    weapon.setText(TSchedaArma::Arma, QStringLiteral("Beretta"));
    WeaponArchive weapons;
    weapons.Open();
    QCOMPARE(weapons.Append(weapon), 1);
    QCOMPARE(weapons.Append(weapon), 2);
    weapons.Close();

    QFile file(env.file(QStringLiteral("Archivio_Tiratori.pro")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), TSchedaTiratore::Size);
    // A text is stored as a length byte followed by its characters: 0x0C is 12, the length of
    // "Bianchi Anna", 13 bytes in all. The literal is split because the B would otherwise be read
    // as another hex digit of the escape.
    QCOMPARE(bytes.mid(0, 13), QByteArray("\x0C"
                                          "Bianchi Anna"));
    QCOMPARE(QFileInfo(env.file(QStringLiteral("Schedario_Armi.pro"))).size(), 2 * TSchedaArma::Size);
}

void TestArchiveLock::otherLockFailuresAreErrors_data() {
    QTest::addColumn<int>("error");
    // For POSIX record locks, EACCES and EAGAIN mean that another process holds the lock, so
    // saving regardless could collide with its save.
    QTest::newRow("EACCES") << EACCES;
    QTest::newRow("EAGAIN") << EAGAIN;
    QTest::newRow("EDEADLK") << EDEADLK;
    QTest::newRow("EIO") << EIO;
    QTest::newRow("EBADF") << EBADF;
}

void TestArchiveLock::otherLockFailuresAreErrors() {
    QFETCH(int, error);
    TestFolder env;
    ShooterArchive shooters;
    shooters.Open();
    // Appended while locking still works, so that the refused Write below has an existing blank
    // record to aim at.
    QCOMPARE(shooters.Append(TSchedaTiratore()), 1);
    RecordFile::setLockFailureForTests(error);
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.Append(TSchedaTiratore()));
    TSchedaTiratore card;
    card.setText(TSchedaTiratore::Tiratore, QStringLiteral("Rossi Mario"));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, shooters.Write(1, card));
    // The failure is still switched on, yet reading works. The name is still empty, so the refused
    // Write left the record alone, and the file size below shows that the refused Append added
    // nothing.
    QCOMPARE(shooters.Read(1).text(TSchedaTiratore::Tiratore), QString());
    shooters.Close();
    QCOMPARE(QFileInfo(env.file(QStringLiteral("Archivio_Tiratori.pro"))).size(), TSchedaTiratore::Size);
}

QTEST_GUILESS_MAIN(TestArchiveLock)
#include "test_archivelock.moc"
