// The system's file calls under the archives keep the same promises on every system: exact bytes,
// offsets past 4 GB, names in any script, a write lock that never holds up readers.

#include "archive/archives.h"
#include "archive/nativefile.h"
#include "common/programfolder.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cerrno>

// Every test makes its own TestFolder before it opens any file, so the folder outlives the QFile
// and archive objects. Native handles have no owner and are closed by hand, because Windows does
// not delete a file that is still open in the ordinary way.
class TestNativeFile : public QObject {
    Q_OBJECT
private slots:
    void bytesStayExact();
    void offsetsPastFourGigabytes();
    void archiveInAFolderWithAnyName_data();
    void archiveInAFolderWithAnyName();
    void lockHoldsUpNoReader();
    void removeAndMissingFiles();
    void openModesOnTakenAndMissingNames();
    void openFileLockBelongsToOneOpening();
    void stillNamedFollowsTheName();
    void replaceTakesTheNameOverAnOldFile();
};

void TestNativeFile::bytesStayExact() {
    TestFolder env;
    // Line ends and the old end-of-file mark would be changed by a text-mode file.
    const QByteArray bytes("\r\n\n\x1a\0\r\xff", 7);
    const int fd = NativeFile::open(env.file(QStringLiteral("raw.bin")), NativeFile::Mode::ReadWriteCreate);
    QVERIFY(fd >= 0);
    // Writing at offset 3 of an empty file leaves a gap in front, which must read back as three
    // zero bytes. The size is then 3 + 7 = 10.
    QCOMPARE(NativeFile::writeSome(fd, bytes.constData(), bytes.size(), 3), bytes.size());
    QCOMPARE(NativeFile::size(fd), 3 + bytes.size());
    QByteArray back(bytes.size(), '?');
    QCOMPARE(NativeFile::readSome(fd, back.data(), back.size(), 3), bytes.size());
    QCOMPARE(back, bytes);
    QCOMPARE(NativeFile::readSome(fd, back.data(), back.size(), 3 + bytes.size()), 0); // the end
    QVERIFY(NativeFile::sync(fd));
    NativeFile::close(fd);
    // Read back through QFile, since a byte changed on writing and changed back on reading would
    // not show in the native calls alone.
    QFile file(env.file(QStringLiteral("raw.bin")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(3, '\0') + bytes);
}

void TestNativeFile::offsetsPastFourGigabytes() {
    TestFolder env;
    const QString path = env.file(QStringLiteral("large.bin"));
    const int fd = NativeFile::open(path, NativeFile::Mode::ReadWriteCreate);
    QVERIFY(fd >= 0);
    // Past 2 and 4 GB, where 32-bit offsets wrap; the file systems of both systems keep the gap sparse.
    const qint64 far = (qint64(5) << 30) + 7;
    const QByteArray mark("oltre");
    // A short write counts as no room too. The handle is closed first because QSKIP returns from
    // the function.
    if (NativeFile::writeSome(fd, mark.constData(), mark.size(), far) != mark.size()) {
        NativeFile::close(fd);
        QSKIP("the temporary folder's file system takes no files this large");
    }
    QCOMPARE(NativeFile::size(fd), far + mark.size());
    QByteArray back(mark.size(), '?');
    QCOMPARE(NativeFile::readSome(fd, back.data(), back.size(), far), mark.size());
    QCOMPARE(back, mark);
    // The mark is at 5 GiB + 7. An offset cut to 32 bits would lose 4 GiB and land at 1 GiB + 7 =
    // 1073741831, where the gap must read as zero.
    QCOMPARE(NativeFile::readSome(fd, back.data(), 1, far - (qint64(4) << 30)), 1);
    QCOMPARE(back.at(0), '\0'); // not the mark: the offset did not wrap
    NativeFile::close(fd);
    QVERIFY(NativeFile::remove(path));
}

void TestNativeFile::archiveInAFolderWithAnyName_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("accents") << QStringLiteral("Società di tiro à Forlì");
    // Cyrillic, accented Greek and Japanese do not fit the Western code page, so a path converted
    // through it would no longer name this folder.
    QTest::newRow("beyond the code page") << QStringLiteral("Тир Ωμέγα 射撃場");
    QTest::newRow("spaces and dots") << QStringLiteral("poligono . 2026");
}

void TestNativeFile::archiveInAFolderWithAnyName() {
    QFETCH(QString, folder);
    TestFolder env;
    QVERIFY(QDir(env.folder()).mkdir(folder));
    ProgramFolder::setOverride(env.file(folder));
    TSchedaTiratore card;
    card.setText(TSchedaTiratore::Tiratore, QStringLiteral("Rossi Mario"));
    ShooterArchive shooters;
    shooters.Open();
    QCOMPARE(shooters.Append(card), 1);
    card.setText(TSchedaTiratore::Tiratore, QStringLiteral("Bianchi Anna"));
    shooters.Write(1, card); // through the journal, which must also be found and removed
    shooters.Close();
    const QDir dir(env.file(folder));
    QCOMPARE(dir.entryList(QDir::Files), QStringList{QStringLiteral("Archivio_Tiratori.pro")});
    // Opening again shows that the overwrite reached the file under its odd path.
    shooters.Open();
    QCOMPARE(shooters.Count(), 1);
    QCOMPARE(shooters.Read(1).text(TSchedaTiratore::Tiratore), QStringLiteral("Bianchi Anna"));
}

void TestNativeFile::lockHoldsUpNoReader() {
    TestFolder env;
    const QString path = env.file(QStringLiteral("locked.pro"));
    const int writer = NativeFile::open(path, NativeFile::Mode::ReadWriteCreate);
    const int reader = NativeFile::open(path, NativeFile::Mode::ReadWriteCreate);
    QVERIFY(writer >= 0 && reader >= 0);
    QVERIFY(NativeFile::lock(writer));
    const QByteArray card(400, 'x');
    QCOMPARE(NativeFile::writeSome(writer, card.constData(), card.size(), 0), card.size());
    // Another handle, as another workstation would have: it reads every byte while the lock is held.
    QByteArray seen(card.size(), '?');
    QCOMPARE(NativeFile::readSome(reader, seen.data(), seen.size(), 0), card.size());
    QCOMPARE(seen, card);
    NativeFile::unlock(writer);
    // The writer lets go before the reader asks, so the check does not depend on whether lock()
    // waits.
    QVERIFY(NativeFile::lock(reader)); // free again
    NativeFile::unlock(reader);
    NativeFile::close(reader);
    NativeFile::close(writer);
}

void TestNativeFile::removeAndMissingFiles() {
    TestFolder env;
    const QString path = env.file(QStringLiteral("via.pro"));
    QVERIFY(NativeFile::remove(path)); // nothing there: nothing to do
    const int fd = NativeFile::open(path, NativeFile::Mode::WriteTruncate);
    QVERIFY(fd >= 0);
    NativeFile::close(fd);
    QVERIFY(QFile::exists(path));
    QVERIFY(NativeFile::remove(path));
    QVERIFY(!QFile::exists(path));
    // Removing a name changes the folder, so it is the folder that has to be synced.
    QVERIFY(NativeFile::syncFolder(env.folder()));
    // ReadWriteCreate makes a file but no folder: the parent "manca" is absent, so the open fails,
    // with ENOENT on every system.
    QCOMPARE(NativeFile::open(env.file(QStringLiteral("manca/via.pro")), NativeFile::Mode::ReadWriteCreate),
             -1);
    QCOMPARE(errno, ENOENT);
}

void TestNativeFile::openModesOnTakenAndMissingNames() {
    TestFolder env;
    const QString path = env.file(QStringLiteral("nuova.part"));
    // Both modes must leave a missing name alone; had either created the file, CreateNew below
    // would fail.
    for (const NativeFile::Mode mode : {NativeFile::Mode::ReadOnly, NativeFile::Mode::ReadWrite}) {
        QCOMPARE(NativeFile::open(path, mode), -1); // these open only what is there
        QCOMPARE(errno, ENOENT);
    }
    const int made = NativeFile::open(path, NativeFile::Mode::CreateNew);
    QVERIFY(made >= 0);
    QCOMPARE(NativeFile::writeSome(made, "abc", 3, 0), 3);
    // Refused even though the same program made the file. On EEXIST a caller knows that the name
    // is taken and that nothing was overwritten.
    QCOMPARE(NativeFile::open(path, NativeFile::Mode::CreateNew), -1); // the name is taken
    QCOMPARE(errno, EEXIST);
    const int reader = NativeFile::open(path, NativeFile::Mode::ReadOnly);
    QVERIFY(reader >= 0);
    QCOMPARE(NativeFile::writeSome(reader, "x", 1, 0), -1);
    char back[3] = {};
    QCOMPARE(NativeFile::readSome(reader, back, 3, 0), 3);
    QCOMPARE(QByteArray(back, 3), QByteArray("abc")); // the refused write changed nothing
    NativeFile::close(reader);
    NativeFile::close(made);
}

void TestNativeFile::openFileLockBelongsToOneOpening() {
    TestFolder env;
    const QString path = env.file(QStringLiteral("copia.zip-abcdef.part"));
    const int writer = NativeFile::open(path, NativeFile::Mode::CreateNew);
    // The lock belongs to an opening, not to the program, so two handles in one process can stand
    // in for two programs. A classic fcntl lock is held per process and would not keep the second
    // handle out.
    const int sweeper = NativeFile::open(path, NativeFile::Mode::ReadOnly);
    QVERIFY(writer >= 0 && sweeper >= 0);
    QVERIFY(NativeFile::lockOpenFile(writer, NativeFile::Wait::Yes));
    // Another opening in the same program does not get it, and does not wait for it either.
    QVERIFY(!NativeFile::lockOpenFile(sweeper, NativeFile::Wait::No));
    // errno has to tell a lock held elsewhere from a real failure. Systems differ in the code they
    // give, hence the three accepted values.
    QVERIFY2(errno == EAGAIN || errno == EWOULDBLOCK || errno == EACCES, qPrintable(QString::number(errno)));
    NativeFile::close(writer); // closing lets it go
    QVERIFY(NativeFile::lockOpenFile(sweeper, NativeFile::Wait::No));
    NativeFile::close(sweeper);
}

void TestNativeFile::stillNamedFollowsTheName() {
    TestFolder env;
    const QString path = env.file(QStringLiteral("copia è Ω.part"));
    const QString aside = env.file(QStringLiteral("altrove.part"));
    const int fd = NativeFile::open(path, NativeFile::Mode::CreateNew);
    QVERIFY(fd >= 0);
    QVERIFY(NativeFile::stillNamed(fd, path));
    QVERIFY(!NativeFile::stillNamed(fd, env.folder())); // a folder is never the file
    // Renamed while the handle is open. The handle stays with the file, so the answer must come
    // from comparing the file itself with whatever bears the name now.
    QVERIFY(NativeFile::rename(path, aside));
    QVERIFY(!NativeFile::stillNamed(fd, path)); // gone from the name
    QVERIFY(NativeFile::stillNamed(fd, aside));
    // The rename freed the old name, so CreateNew can give it to a second file. A check that only
    // asked whether the name exists would then say yes for fd.
    const int other = NativeFile::open(path, NativeFile::Mode::CreateNew);
    QVERIFY(other >= 0);
    QVERIFY(!NativeFile::stillNamed(fd, path)); // another file has the name now
    NativeFile::close(other);
    NativeFile::close(fd);
}

void TestNativeFile::replaceTakesTheNameOverAnOldFile() {
    TestFolder env;
    QVERIFY(QDir(env.folder()).mkdir(QStringLiteral("Copie è Ω")));
    const QString target = env.file(QStringLiteral("Copie è Ω/copia.zip"));
    const QString partial = env.file(QStringLiteral("Copie è Ω/.copia.zip-part"));
    // The first round moves to a free name, the second over the file left by the first. Both must
    // give the complete new content.
    for (const QByteArray& content : {QByteArray("prima"), QByteArray("seconda, più lunga")}) {
        QFile file(partial);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        // Closed before the move, so that the content is flushed and Windows does not refuse to
        // rename a file that QFile holds open.
        file.close();
        QVERIFY(NativeFile::replace(partial, target));
        QVERIFY(!QFile::exists(partial));
        // The same QFile now reads the target. It closes at the end of the round, so the next
        // replace() finds the target free.
        file.setFileName(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
    // The last round moved the partial file away, so the source is missing and the call must fail
    // without touching the target.
    QVERIFY(!NativeFile::replace(partial, target)); // nothing to move: the target stays
    QVERIFY(QFile::exists(target));
}

QTEST_GUILESS_MAIN(TestNativeFile)
#include "test_nativefile.moc"
