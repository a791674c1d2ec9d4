// Backup and restore without the screens: names and checks, a round trip that gives back every byte
// (accented names included), bad zips refused before anything changes, failures while writing that
// leave no file under the chosen name, the zip's mode, the hidden files of killed backups, symbolic
// links, archive journals settled before the copy, and a restore interrupted half way that leaves the
// data whole.

#include "archive/diskwrites.h"
#include "archive/nativefile.h"
#include "archive/recordjournal.h"
#include "core/backup/backupreader.h"
#include "core/backup/backupwriter.h"
#include "core/backup/restore.h"
#include "tests/core/backup/backupfixture.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testfolder.h"
#include "tests/support/zipreadback.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <minizip/zip.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {
using Backup::Failure;

// A fixed moment, so that file names and manifests can be compared with constants; the file name
// shows it as 2026-12-17-1030.
const QDateTime kMade(QDate(2026, 12, 17), QTime(10, 30));

// Thrown from a step of the restore: it leaves the restore at that point as a kill would, without
// the clean-up a failure gets.
struct KilledForTest {};

// The failure the work ends with, -1 when it succeeds.
int failureOf(const std::function<void()>& work) {
    // Only Backup::Error becomes a number. Other exceptions, KilledForTest among them, pass
    // through to the caller.
    try {
        work();
    } catch (const Backup::Error& error) {
        return static_cast<int>(error.failure());
    }
    // The tests take any number from 0 up as a failure, so success needs a value below that.
    return -1;
}

// The counts are whatever the test asks for and need not agree with the zip they go into, which is
// how a false description is made.
QByteArray manifest(int shooters, int weapons, int files) {
    return Backup::WriteManifest({kMade, {shooters, weapons, files}});
}

} // namespace

// Each row starts from a program folder filled by FillProgramFolder and an empty folder for the
// zips. The step watch, the pretended free space and the stopped disk writes are switches outside
// this object, so init and cleanup put them back around every row.
class TestBackup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> env;
    std::unique_ptr<QTemporaryDir> stick; // where the backups go, away from the program folder

    QString onStick(const QString& name) const { return QDir(stick->path()).filePath(name); }
    // Two backups that differ in every data file and folder, and the data each leaves when
    // restored; the folder is left holding the first.
    struct TwoSets {
        // The old zip holds the data of FillProgramFolder, the new one the same data after
        // ChangeProgramFolder.
        QString oldZip, newZip;
        QMap<QString, QByteArray> oldSet, newSet;
    };
    // Both zips are written first, then each is restored and the folder pictured, so the sets show
    // what a restore gives and not merely what was there before the backup. The old set is
    // restored last because the callers count on starting from it.
    TwoSets twoSets() const {
        TwoSets sets{onStick(QStringLiteral("vecchi.zip")), onStick(QStringLiteral("nuovi.zip")), {}, {}};
        Backup::WriteBackup(env->folder(), sets.oldZip, kMade);
        ChangeProgramFolder(env->folder());
        Backup::WriteBackup(env->folder(), sets.newZip, kMade);
        Backup::RestoreBackup(sets.newZip, env->folder());
        sets.newSet = Snapshot(env->folder());
        Backup::RestoreBackup(sets.oldZip, env->folder());
        sets.oldSet = Snapshot(env->folder());
        return sets;
    }
    // The restore fails at that step as if the disk did.
    static void failAt(int step) {
        // The step number runs on through extraction and moves alike, and the flag that tells them
        // apart is not used here. The number is captured by value because the watch is called
        // after this function has returned. Throwing Backup::Error sends the restore down its
        // ordinary failure path, clean-up included.
        Backup::WatchRestoreStepsForTests([step](int n, bool) {
            if (n == step)
                throw Backup::Error(Failure::Restore, "a disk failure for a test");
        });
    }

private slots:
    void init() {
        env = std::make_unique<TestFolder>();
        stick = std::make_unique<QTemporaryDir>();
        FillProgramFolder(env->folder());
        Backup::WatchRestoreStepsForTests({});
        // A negative figure means that no free space is pretended.
        Backup::SetFreeSpaceForTests(-1);
    }
    void cleanup() {
        // A failed check returns from a test at once and skips the resets in its body. Some
        // watches hold references to that test's local variables, so they must not outlive it.
        Backup::WatchRestoreStepsForTests({});
        Backup::SetFreeSpaceForTests(-1);
        // Undoes the stop set by the row where the zip cannot be synced; later rows could not
        // write otherwise.
        DiskWrites::resume();
        stick.reset();
        env.reset();
    }

    void entryNamesAreSorted_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind"); // 0 ours, 1 unsafe, 2 foreign
        QTest::newRow("archive") << QStringLiteral("Archivio_Tiratori.pro") << 0;
        QTest::newRow("settings") << QStringLiteral("Radavadi.ini") << 0;
        QTest::newRow("description") << QStringLiteral("Radavadi-backup.txt") << 0;
        QTest::newRow("photo") << QStringLiteral("Anagrafica/Scheda_Tiratore_1.jpg") << 0;
        QTest::newRow("accented attachment") << QStringLiteral("Documenti_Allegati/perch\u00E9.pdf") << 0;
        // The slash at the end makes this a folder entry; the same kind of name without it is a
        // file in a folder's place and counts as foreign below.
        QTest::newRow("folder entry") << QStringLiteral("Schedario/") << 0;
        QTest::newRow("parent") << QStringLiteral("../Archivio_Tiratori.pro") << 1;
        // It starts in a data folder but resolves to ../x.jpg, one level above the program folder.
        QTest::newRow("parent inside") << QStringLiteral("Anagrafica/../../x.jpg") << 1;
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << 1;
        // Before the first slash a backslash is unsafe. After a data folder and a slash it is an
        // ordinary character, as the last rows show.
        QTest::newRow("backslash") << QStringLiteral("Anagrafica\\..\\..\\x") << 1;
        QTest::newRow("drive") << QStringLiteral("C:/x.pro") << 1;
        // It would lead to the settings file, yet a name with a dot part is refused and not tidied
        // up.
        QTest::newRow("dot") << QStringLiteral("./Radavadi.ini") << 1;
        QTest::newRow("double slash") << QStringLiteral("Anagrafica//x.jpg") << 1;
        // The program's own file is not data, so no backup may bring one along.
        QTest::newRow("other file") << QStringLiteral("radavadi") << 2;
        QTest::newRow("other folder") << QStringLiteral("bin/radavadi") << 2;
        QTest::newRow("data folder as a file") << QStringLiteral("Anagrafica") << 2;
        // Ordinary characters of a file's name on this system (the restore renames them elsewhere).
        QTest::newRow("colon in an attachment") << QStringLiteral("Documenti_Allegati/ore 12:30.pdf") << 0;
        QTest::newRow("backslash in a photo") << QStringLiteral("Anagrafica/vecchia\\Scheda_1.jpg") << 0;
        QTest::newRow("backslashes in a name") << QStringLiteral("Documenti_Allegati/..\\..\\x") << 0;
    }
    void entryNamesAreSorted() {
        QFETCH(QString, name);
        QFETCH(int, kind);
        // The numbers in the rows are the enumerators' values, so a change in their order breaks
        // this comparison.
        QCOMPARE(static_cast<int>(Backup::ClassifyEntry(name)), kind);
    }

    void namesAvoidTakenFiles() {
        QCOMPARE(Backup::FileName(kMade), QStringLiteral("Radavadi-backup-2026-12-17-1030.zip"));
        // Only the safety copy's name is taken on the stick.
        WriteBytes(onStick(Backup::SafetyFileName(kMade)), "x");
        // A taken name gets a number from 2 on, placed before the extension.
        QCOMPARE(Backup::FreePath(stick->path(), Backup::SafetyFileName(kMade)),
                 onStick(QStringLiteral("Radavadi-backup-2026-12-17-1030-prima-del-ripristino (2).zip")));
        // The plain backup name is still free and comes back unchanged, although the two names
        // begin alike.
        QCOMPARE(Backup::FreePath(stick->path(), Backup::FileName(kMade)), onStick(Backup::FileName(kMade)));
    }

    void reminderAfterThirtyDays_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("never") << QVariant()
                               << QStringLiteral("Non \u00E8 ancora stato fatto nessun backup dei dati: "
                                                 "si consiglia di farne uno adesso.");
        // A stored text that is no date counts as no backup at all, so the user is reminded and
        // not left in the dark.
        QTest::newRow("damaged")
            << QVariant(QStringLiteral("ieri"))
            << QStringLiteral(
                   "Non \u00E8 ancora stato fatto nessun backup dei dati: si consiglia di farne uno adesso.");
        QTest::newRow("today") << QVariant(QStringLiteral("2026-12-17")) << QString();
        // From 17 November to 17 December is exactly 30 days, still without a reminder; the next
        // row is a day older and gets one.
        QTest::newRow("30 days") << QVariant(QStringLiteral("2026-11-17")) << QString();
        QTest::newRow("31 days") << QVariant(QStringLiteral("2026-11-16"))
                                 << QStringLiteral(
                                        "L'ultimo backup dei dati risale al 16/11/2026: si consiglia di "
                                        "farne uno nuovo.");
    }
    void reminderAfterThirtyDays() {
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        QCOMPARE(Backup::ReminderText(stored, QDate(2026, 12, 17)), text);
    }

    void roundTripGivesBackEveryByte() {
        const QMap<QString, QByteArray> before = Snapshot(env->folder());
        const QString zip = onStick(Backup::FileName(kMade));
        const Backup::Counts counts = Backup::WriteBackup(env->folder(), zip, kMade).counts;
        // Two shooter cards, three weapon cards and 11 files: two archives, four photos, three
        // attachments, the password file and the settings. The description inside the zip is not
        // counted.
        QCOMPARE(counts, (Backup::Counts{2, 3, 11}));
        // The finished zip stands alone, with no hidden working file beside it.
        QCOMPARE(QDir(stick->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{Backup::FileName(kMade)});

        // Photos are stored as they are, the rest compressed; the names keep their accents.
        const QMap<QString, ZipReadBackEntry> entries = ZipReadBack(zip);
        // In the zip format method 0 is stored and 8 is deflated. A JPEG hardly shrinks, so
        // packing it would only cost time.
        QCOMPARE(entries.value(QStringLiteral("Anagrafica/Scheda_Tiratore_1.jpg")).method, 0);
        QCOMPARE(entries.value(QStringLiteral("Archivio_Tiratori.pro")).method, 8);
        QVERIFY(entries.contains(QStringLiteral("Documenti_Allegati/perch\u00E9 cos\u00EC.txt")));

        const Backup::Inspection inspection = Backup::InspectBackup(zip);
        QCOMPARE(inspection.manifest.made, kMade);
        QCOMPARE(inspection.manifest.counts, counts);

        // The data change after the backup: a card more, a photo gone, a new attachment, new settings.
        QFile archive(env->file(QStringLiteral("Archivio_Tiratori.pro")));
        // The changes cover each way the data can differ: a longer file, a missing one, an extra
        // one, a whole folder gone and other contents.
        QVERIFY(archive.open(QIODevice::Append));
        archive.write(TSchedaTiratore().bytes());
        archive.close();
        QVERIFY(QFile::remove(env->file(QStringLiteral("Anagrafica/Scheda_Tiratore_2.jpg"))));
        WriteBytes(env->file(QStringLiteral("Documenti_Allegati/nuovo.pdf")), "new");
        QVERIFY(QDir(env->file(QStringLiteral("Schedario"))).removeRecursively());
        WriteBytes(env->file(QStringLiteral("Radavadi.ini")), "[Backup]\nUltimo=2026-12-17\n");
        // Not one of the data names, so the restore has to leave it where it is.
        WriteBytes(env->file(QStringLiteral("radavadi")), "the program itself stays");

        Backup::RestoreBackup(zip, env->folder());
        QMap<QString, QByteArray> after = Snapshot(env->folder());
        // Taking the program's file out of the map leaves just the data, which can then be
        // compared with the earlier picture.
        QCOMPARE(after.take(QStringLiteral("radavadi")), QByteArray("the program itself stays"));
        // The names are compared first because QCOMPARE can say which differ; the comparison of
        // all bytes after it only tells yes or no.
        QCOMPARE(after.keys(), before.keys());
        QVERIFY(after == before);
    }

    void debianUnzipReadsTheBackup() {
        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        if (unzip.isEmpty())
            QSKIP("unzip is not installed");
        const QString zip = onStick(Backup::FileName(kMade));
        Backup::WriteBackup(env->folder(), zip, kMade);
        QProcess process;
        // Option t reads every entry and checks it against its checksum, so a second, independent
        // reader confirms the zip; exit code 0 means that it found nothing wrong.
        process.start(unzip, {QStringLiteral("-tq"), zip});
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 0);
    }

    void archiveFragmentIsLeftOut() {
        // A trailing piece shorter than a record is never a card: the backup holds the whole cards.
        QFile archive(env->file(QStringLiteral("Schedario_Armi.pro")));
        QVERIFY(archive.open(QIODevice::Append));
        archive.write(QByteArray(100, 'x'));
        archive.close();
        const QString zip = onStick(Backup::FileName(kMade));
        QCOMPARE(Backup::WriteBackup(env->folder(), zip, kMade).counts.weapons, 3);
        // The file now holds three cards and 100 bytes, and the zip must hold exactly the three
        // cards.
        QCOMPARE(ZipEntries(zip).value(QStringLiteral("Schedario_Armi.pro")).size(), 3 * TSchedaArma::Size);
        // It throws on a bad zip, so returning is the check: with the fragment left in, the
        // archive would be refused for its size.
        Backup::InspectBackup(zip);
    }

    void badZipsAreRefusedAndChangeNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("failure");
        QTest::newRow("not a zip") << QStringLiteral("text") << int(Failure::NotOurs);
        // The description is there and correct, but a file outside the data folders makes the zip
        // someone else's.
        QTest::newRow("someone else's zip") << QStringLiteral("foreign") << int(Failure::NotOurs);
        QTest::newRow("no description") << QStringLiteral("nomanifest") << int(Failure::NotOurs);
        QTest::newRow("damaged entry") << QStringLiteral("damaged") << int(Failure::Damaged);
        QTest::newRow("truncated") << QStringLiteral("truncated") << int(Failure::Damaged);
        QTest::newRow("parent folder") << QStringLiteral("parent") << int(Failure::UnsafePath);
        QTest::newRow("absolute name") << QStringLiteral("absolute") << int(Failure::UnsafePath);
        QTest::newRow("archive of a wrong size") << QStringLiteral("size") << int(Failure::WrongSize);
        QTest::newRow("description not matching") << QStringLiteral("counts") << int(Failure::Damaged);
    }
    void badZipsAreRefusedAndChangeNothing() {
        QFETCH(QString, kind);
        QFETCH(int, failure);
        const QString zip = onStick(QStringLiteral("cattivo.zip"));
        // One blank shooter card, the smallest archive of a valid size.
        const QByteArray card = TSchedaTiratore().bytes();
        if (kind == QLatin1String("text")) {
            WriteBytes(zip, "questo non \xC3\xA8 uno zip");
        } else if (kind == QLatin1String("foreign")) {
            // Here and in the two unsafe-path zips below the counts agree with the entries, so the
            // refusal can only come from the name.
            WriteZip(zip, {{QStringLiteral("Radavadi-backup.txt"), manifest(0, 0, 1)},
                           {QStringLiteral("foto/vacanze.jpg"), "x"}});
        } else if (kind == QLatin1String("nomanifest")) {
            WriteZip(zip, {{QStringLiteral("Archivio_Tiratori.pro"), card}});
        } else if (kind == QLatin1String("damaged") || kind == QLatin1String("truncated")) {
            Backup::WriteBackup(env->folder(), zip, kMade);
            QFile file(zip);
            QVERIFY(file.open(QIODevice::ReadWrite));
            if (kind == QLatin1String("truncated")) {
                // A zip keeps its directory at the end, so half a file has none left. It must
                // still be reported as damaged and not as a foreign file.
                QVERIFY(file.resize(file.size() / 2));
            } else {
                // Inside the first photo, which is stored as it is: its checksum no longer matches.
                const QByteArray bytes = file.readAll();
                // The first place where the name occurs is the entry's own header, ahead of the
                // directory at the end. The photo has 30000 bytes, so 1000 further on is well
                // inside its data.
                const qsizetype at = bytes.indexOf("Anagrafica/Scheda_Tiratore_1.jpg") + 1000;
                file.seek(at);
                file.write(QByteArray(16, '\0'));
            }
        } else if (kind == QLatin1String("parent")) {
            WriteZip(zip, {{QStringLiteral("Radavadi-backup.txt"), manifest(1, 0, 2)},
                           {QStringLiteral("Archivio_Tiratori.pro"), card},
                           {QStringLiteral("Anagrafica/../../fuori.txt"), "x"}});
        } else if (kind == QLatin1String("absolute")) {
            WriteZip(zip, {{QStringLiteral("Radavadi-backup.txt"), manifest(0, 0, 1)},
                           {QStringLiteral("/tmp/fuori.txt"), "x"}});
        } else if (kind == QLatin1String("size")) {
            // Four bytes too many: the archive is no longer a whole number of cards, though the
            // description says one.
            WriteZip(zip, {{QStringLiteral("Radavadi-backup.txt"), manifest(1, 0, 1)},
                           {QStringLiteral("Archivio_Tiratori.pro"), card + "coda"}});
        } else if (kind == QLatin1String("counts")) {
            // The description promises five shooter cards and the archive has one.
            WriteZip(zip, {{QStringLiteral("Radavadi-backup.txt"), manifest(5, 0, 1)},
                           {QStringLiteral("Archivio_Tiratori.pro"), card}});
        }
        const QMap<QString, QByteArray> before = Snapshot(env->folder());
        // The check alone has to name the right failure, and it must not touch the program folder.
        QCOMPARE(failureOf([&] { Backup::InspectBackup(zip); }), failure);
        QCOMPARE(Snapshot(env->folder()), before);
        // A restore that skipped the check still refuses what it cannot extract safely, and keeps the data.
        if (kind != QLatin1String("size") && kind != QLatin1String("counts") &&
            kind != QLatin1String("nomanifest")) {
            // Any failure will do here, since a restore without the check may stumble at another
            // point. The three kinds left out can all be extracted, so nothing is asked about
            // them.
            QVERIFY(failureOf([&] { Backup::RestoreBackup(zip, env->folder()); }) >= 0);
            QVERIFY(Snapshot(env->folder()) == before);
        }
        // The places the two bad names lead to: the absolute one into /tmp, the other to the
        // folder above the program folder.
        QVERIFY(!QFile::exists(QDir::temp().filePath(QStringLiteral("fuori.txt"))));
        QVERIFY(!QFile::exists(QDir(env->folder()).filePath(QStringLiteral("../fuori.txt"))));
    }

    void failedBackupLeavesNoFileUnderItsName_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("full disk") << QStringLiteral("full");
        QTest::newRow("target folder is a file") << QStringLiteral("unwritable");
        QTest::newRow("cancelled") << QStringLiteral("cancelled");
        QTest::newRow("the zip cannot be synced") << QStringLiteral("sync");
    }
    void failedBackupLeavesNoFileUnderItsName() {
        QFETCH(QString, kind);
        // Random bytes in a photo, which is stored unpacked, so the zip is sure to pass the 200000
        // limit of the full disk row and the progress has some way to go.
        WriteBytes(env->file(QStringLiteral("Anagrafica/grande.jpg")), RandomBytes(400000, 3));
        QString target = onStick(Backup::FileName(kMade));
        int failure = -1;
        if (kind == QLatin1String("full")) {
            SKIP_WITHOUT_FILE_SIZE_LIMIT();
            // The limit object ends with this branch, so the checks below run without it.
            FileSizeLimit limit(200000);
            failure = failureOf([&] { Backup::WriteBackup(env->folder(), target, kMade); });
        } else if (kind == QLatin1String("unwritable")) {
            WriteBytes(onStick(QStringLiteral("file")), "x");
            // The parent of this path is an ordinary file, so nothing can be created beneath it.
            target = onStick(QStringLiteral("file/backup.zip"));
            failure = failureOf([&] { Backup::WriteBackup(env->folder(), target, kMade); });
        } else if (kind == QLatin1String("sync")) {
            // The disk stops before the zip is synced: its name must not promise a backup.
            DiskWrites::stopAfter(0, DiskWrites::Stop::Crash);
            failure = failureOf([&] { Backup::WriteBackup(env->folder(), target, kMade); });
        } else {
            failure = failureOf([&] {
                // The progress function stops the backup by returning false, here as soon as a
                // quarter of the bytes is done.
                Backup::WriteBackup(env->folder(), target, kMade,
                                    [](qint64 done, qint64 total) { return done < total / 4; });
            });
        }
        // Stopping on request has a failure of its own; the other three rows are all failed
        // writes.
        QCOMPARE(failure, int(kind == QLatin1String("cancelled") ? Failure::Cancelled : Failure::Write));
        QVERIFY(!QFile::exists(target));
        QStringList left = QDir(stick->path()).entryList(QDir::Files | QDir::Hidden);
        // The file that the unwritable row itself put there. Whatever else remains, hidden or not,
        // was left by the backup.
        left.removeAll(QStringLiteral("file"));
        QCOMPARE(left, QStringList());
    }

#ifndef _WIN32
    // Windows files have no mode bits.
    void zipFollowsTheUmask_data() {
        // The expected mode is 0666 without the mask's bits: mask 022 gives 0644 and mask 077
        // gives 0600.
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        QTest::newRow("022") << 0022 << 0644;
        QTest::newRow("002") << 0002 << 0664;
        QTest::newRow("077") << 0077 << 0600;
    }
    void zipFollowsTheUmask() {
        QFETCH(int, mask);
        QFETCH(int, mode);
        const QString zip = onStick(Backup::FileName(kMade));
        // The mask belongs to the whole process. The result is kept and compared only after the
        // mask is back, because a failed check returns at once and would leave it changed for the
        // tests that follow.
        const mode_t saved = ::umask(static_cast<mode_t>(mask));
        const int failure = failureOf([&] { Backup::WriteBackup(env->folder(), zip, kMade); });
        ::umask(saved);
        QCOMPARE(failure, -1);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(zip).constData(), &info), 0);
        // Only the permission bits count; st_mode also holds the file type.
        QCOMPARE(static_cast<int>(info.st_mode & 0777), mode);
    }
#endif

    // A leftover is recognised by its whole name: a leading dot, a name ending in .zip in capitals
    // or not, a hyphen, six letters or digits, and .part. The rows kept each miss one piece of
    // this or are still locked.
    void staleLeftoversAreRemoved() {
        // Each file on the stick, and whether the next backup removes it.
        const QList<std::pair<QString, bool>> files = {
            {QStringLiteral(".Radavadi-backup-2026-12-16-0900.zip-a1B2c3.part"), true},
            {QStringLiteral(".scelto a mano.ZIP-Zz9900.part"), true},
            {QStringLiteral(".Radavadi-backup-2026-12-16-0900.zip-d4E5f6.part"), false}, // being written
            {QStringLiteral("Radavadi-backup-2026-12-16-0900.zip-a1B2c3.part"), false},  // not hidden
            {QStringLiteral(".foto.jpg-a1B2c3.part"), false},
            {QStringLiteral(".Radavadi-backup.zip-abc.part"), false},
            {QStringLiteral(".Radavadi-backup.zip.part"), false},
            {QStringLiteral("film.mkv.part"), false},
        };
        for (const auto& [name, removed] : files)
            WriteBytes(onStick(name), "PK\x03\x04");
        // A backup still writing holds its file locked, as the writer locks it.
        const int writing = NativeFile::open(onStick(files[2].first), NativeFile::Mode::ReadWrite);
        QVERIFY(writing >= 0);
        // It must get the lock at once, or the test would not show that a locked file is spared.
        QVERIFY(NativeFile::lockOpenFile(writing, NativeFile::Wait::No));
        // A folder and a link under a name of ours are not files of ours.
        QVERIFY(QDir().mkdir(onStick(QStringLiteral(".cartella.zip-a1B2c3.part"))));
        QTemporaryDir outside;
        // The link below points to this file, so following the link instead of looking at the link
        // itself would put it at risk.
        const QString kept = QDir(outside.path()).filePath(QStringLiteral("altrui.zip"));
        WriteBytes(kept, "PK\x03\x04");
#ifndef _WIN32
        // Symbolic links want privileges on Windows (Qt makes shortcuts there).
        QVERIFY(QFile::link(kept, onStick(QStringLiteral(".collegamento.zip-a1B2c3.part"))));
#endif

        // Writing a new backup to the same folder is what sets off the clean-up.
        Backup::WriteBackup(env->folder(), onStick(Backup::FileName(kMade)), kMade);
        // The lock goes with the open file, so it is closed only after the backup has run.
        NativeFile::close(writing);
        for (const auto& [name, removed] : files)
            QVERIFY2(QFile::exists(onStick(name)) != removed, qPrintable(name));
        // Both keep their place although their names fit the pattern: the clean-up looks at what
        // an entry is as well.
        QVERIFY(QFileInfo(onStick(QStringLiteral(".cartella.zip-a1B2c3.part"))).isDir());
#ifndef _WIN32
        QVERIFY(QFileInfo(onStick(QStringLiteral(".collegamento.zip-a1B2c3.part"))).isSymLink());
#endif
        QVERIFY(QFile::exists(kept));
    }

#ifndef _WIN32
    // Symbolic links want privileges on Windows, where Qt makes shortcuts in their place.
    void symbolicLinksAreLeftOut() {
        QTemporaryDir outside;
        const QDir away(outside.path());
        // Both outside files carry the same words, which are then searched for in every entry of
        // the zip.
        WriteBytes(away.filePath(QStringLiteral("segreto.txt")), "non deve finire nel backup");
        WriteBytes(away.filePath(QStringLiteral("cartella/dentro.txt")), "non deve finire nel backup");
        QVERIFY(QFile::link(away.filePath(QStringLiteral("segreto.txt")),
                            env->file(QStringLiteral("Documenti_Allegati/collegamento.txt"))));
        // A linked folder is the wider case: following it would bring in everything below it.
        QVERIFY(QFile::link(away.filePath(QStringLiteral("cartella")),
                            env->file(QStringLiteral("Anagrafica/cartella"))));
        // This one points to nothing. It is reported like the others and does not make the backup
        // fail.
        QVERIFY(QFile::link(away.filePath(QStringLiteral("nessuno.jpg")),
                            env->file(QStringLiteral("Schedario/rotto.jpg"))));

        const QString zip = onStick(Backup::FileName(kMade));
        const Backup::Written written = Backup::WriteBackup(env->folder(), zip, kMade);
        // The links are named by their path in the program folder, in order of folder, so the user
        // can be told what is not in the backup.
        QCOMPARE(written.linksLeftOut, (QStringList{QStringLiteral("Anagrafica/cartella"),
                                                    QStringLiteral("Documenti_Allegati/collegamento.txt"),
                                                    QStringLiteral("Schedario/rotto.jpg")}));
        // The same 11 files as without the links.
        QCOMPARE(written.counts, (Backup::Counts{2, 3, 11}));
        const QMap<QString, QByteArray> entries = ZipEntries(zip);
        // The 11 files and the description.
        QCOMPARE(entries.size(), 12);
        for (const auto& [name, bytes] : entries.asKeyValueRange())
            QVERIFY2(!bytes.contains("non deve finire"), qPrintable(name));
    }
#endif

    void archiveJournalIsSettledFirst_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<int>("failure");
        QTest::newRow("whole: the cut card goes back") << QStringLiteral("whole") << -1;
        QTest::newRow("torn: thrown away") << QStringLiteral("torn") << -1;
        QTest::newRow("cannot be read: a folder in its place")
            << QStringLiteral("folder") << int(Failure::Read);
    }
    void archiveJournalIsSettledFirst() {
        QFETCH(QString, journal);
        QFETCH(int, failure);
        const QString archive = env->file(QStringLiteral("Archivio_Tiratori.pro"));
        // Taken before the journal is placed, as the state to expect when the journal is thrown
        // away or cannot be read.
        const QByteArray current = Snapshot(env->folder()).value(QStringLiteral("Archivio_Tiratori.pro"));
        TSchedaTiratore before;
        before.setText(TSchedaTiratore::Tiratore, QStringLiteral("Prima del salvataggio interrotto"));
        // A journal holds a card's earlier bytes and its number, here card 2. Without its last
        // byte it is torn and must not be used.
        const QByteArray whole = RecordJournal::encode(TSchedaTiratore::Size, 2, before.bytes());
        if (journal == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(RecordJournal::pathFor(archive)));
        else
            WriteBytes(RecordJournal::pathFor(archive),
                       journal == QLatin1String("whole") ? whole : whole.chopped(1));

        const QString zip = onStick(Backup::FileName(kMade));
        QCOMPARE(failureOf([&] { Backup::WriteBackup(env->folder(), zip, kMade); }), failure);
        if (failure >= 0) {
            // A journal that cannot be read stops the backup, because the archive might hold a
            // half-written card. The journal, the archive and the missing zip show that nothing
            // was done.
            QVERIFY(QFileInfo(RecordJournal::pathFor(archive)).isDir());
            QVERIFY(!QFile::exists(zip));
            QCOMPARE(Snapshot(env->folder()).value(QStringLiteral("Archivio_Tiratori.pro")), current);
            return;
        }
        // Settled means gone as well: a journal left behind would be applied again at a later
        // opening.
        QVERIFY(!QFile::exists(RecordJournal::pathFor(archive)));
        // The archive has two cards, so putting card 2 back gives the first card followed by the
        // journal's bytes.
        const QByteArray expected = journal == QLatin1String("whole")
                                        ? current.first(TSchedaTiratore::Size) + before.bytes()
                                        : current;
        QCOMPARE(ZipEntries(zip).value(QStringLiteral("Archivio_Tiratori.pro")), expected);
        // The archive on the disk is mended too, not just the copy in the zip.
        QCOMPARE(Snapshot(env->folder()).value(QStringLiteral("Archivio_Tiratori.pro")), expected);
    }

    void interruptedRestoreLeavesTheDataWhole_data() {
        QTest::addColumn<int>("step");
        // 11 entries are extracted (steps 1-11), then up to 14 moves (data files and folders).
        QTest::newRow("first entry extracted") << 1;
        QTest::newRow("last entry extracted") << 11;
        QTest::newRow("first move aside") << 12;
        QTest::newRow("half way through the swap") << 18;
        // Seven names are moved, two archives, three folders, the password file and the settings,
        // each once aside and once in. That makes steps 12 to 25.
        QTest::newRow("last move in") << 25;
    }
    void interruptedRestoreLeavesTheDataWhole() {
        QFETCH(int, step);
        const QString zip = onStick(Backup::FileName(kMade));
        Backup::WriteBackup(env->folder(), zip, kMade);
        // Different data now: the restore has something to replace.
        QVERIFY(QFile::remove(env->file(QStringLiteral("Schedario/Arma_3.jpg"))));
        // One card in place of two, so that a file put back wrongly would show in the comparison.
        WriteBytes(env->file(QStringLiteral("Archivio_Tiratori.pro")), TSchedaTiratore().bytes());
        WriteBytes(env->file(QStringLiteral("Documenti_Allegati/nuovo.pdf")), "new");
        const QMap<QString, QByteArray> before = Snapshot(env->folder());

        failAt(step);
        // This failure also says that the earlier data are back in place; when that does not
        // succeed the failure is NotPutBack.
        QCOMPARE(failureOf([&] { Backup::RestoreBackup(zip, env->folder()); }), int(Failure::Restore));
        // The picture takes in hidden files, so remains of the restore inside the folder would
        // show too.
        QVERIFY(Snapshot(env->folder()) == before);

        // The same backup restores fine afterwards.
        Backup::WatchRestoreStepsForTests({});
        Backup::RestoreBackup(zip, env->folder());
        // The two cards of the backup are back in place of the single one.
        QCOMPARE(Snapshot(env->folder()).value(QStringLiteral("Archivio_Tiratori.pro")).size(),
                 2 * TSchedaTiratore::Size);
    }

    // The process dies at every step of the swap in turn (restoring one set over the other, then
    // back), also while a failed swap is being turned back: the next start, a backup or another
    // restore finds the data wholly one set or the other.
    void killedRestoreEndsWholeAtTheNextStart_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("everyStep"); // or once, half way
        QTest::newRow("killed while swapping, next start") << QStringLiteral("start") << true;
        QTest::newRow("killed while turning back, next start") << QStringLiteral("back") << true;
        QTest::newRow("killed while swapping, then a backup") << QStringLiteral("backup") << false;
        QTest::newRow("killed while swapping, then a restore") << QStringLiteral("restore") << false;
    }
    // Each round restores the set the folder does not hold, dies at move number "kill", lets the
    // next start or command settle matters and compares the whole folder. The next round goes on
    // from there, until a restore runs to its end because there is no move left to die at.
    void killedRestoreEndsWholeAtTheNextStart() {
        QFETCH(QString, kind);
        QFETCH(bool, everyStep);
        const TwoSets sets = twoSets();
        // Both lists are indexed alike, 0 for the old set and 1 for the new, so "at" and "to"
        // serve for zips and data.
        const QStringList zips = {sets.oldZip, sets.newZip};
        const QList<QMap<QString, QByteArray>> data = {sets.oldSet, sets.newSet};
        const bool back = kind == QLatin1String("back");
        int at = 0; // the set the folder holds
        int swapSteps = 0;
        // A single run dies at the sixth move, with part of the swap done; the full runs start at
        // the first.
        for (int kill = everyStep ? 1 : 6;; ++kill) {
            const int to = 1 - at;
            // Back: the swap fails at its eighth step, and the process dies on the way back.
            int swapStep = 0;
            // Only moves are counted. Dying while the entries are still being extracted is not
            // part of this test.
            Backup::WatchRestoreStepsForTests([&](int, bool swapping) {
                if (!swapping)
                    return;
                ++swapStep;
                // Failing at step 8 leaves seven moves done. The count goes on while they are
                // undone, so kill 1 dies at step 9 and kill 7 at step 15.
                if (back && swapStep == 8)
                    throw Backup::Error(Failure::Restore, "a disk failure for a test");
                if (swapStep == (back ? 8 + kill : kill))
                    throw KilledForTest();
            });
            bool killed = false;
            // The two exceptions stand for different ends: after KilledForTest nothing has been
            // tidied, while a Backup::Error comes after the restore has turned back by itself.
            try {
                Backup::RestoreBackup(zips[to], env->folder());
            } catch (const KilledForTest&) {
                killed = true;
            } catch (const Backup::Error& error) {
                // Only the turning-back rows make the restore fail; in the others an error here is
                // a real one.
                QVERIFY(back);
                QCOMPARE(int(error.failure()), int(Failure::Restore));
            }
            // The steps of the recovery must neither be counted nor be killed.
            Backup::WatchRestoreStepsForTests({});
            swapSteps = std::max(swapSteps, swapStep);
            // The restore outlived this round, so every move has had its turn and only the count
            // is left to check.
            if (!killed)
                break;
            // The state folder is what tells the next start that a restore was cut short.
            QVERIFY(QFileInfo::exists(Backup::StateFolder(env->folder())));
            // A swap that was going forward is finished, so the new data win even after a death at
            // the first move. One that had begun to turn back is turned back completely.
            int expected = back ? at : to;
            if (kind == QLatin1String("start") || back) {
                QCOMPARE(int(Backup::FinishInterruptedRestore(env->folder())),
                         int(back ? Backup::Recovery::PutBack : Backup::Recovery::Finished));
            } else if (kind == QLatin1String("backup")) {
                // The backup is taken of the finished restore, whole.
                const QString zip = onStick(QStringLiteral("dopo.zip"));
                // Nothing has settled the restore yet; WriteBackup has to do so before it copies
                // anything.
                const Backup::Counts counts = Backup::WriteBackup(env->folder(), zip, kMade).counts;
                // ChangeProgramFolder adds a shooter card, so the new set has three and the old
                // one two.
                QCOMPARE(counts.shooters, to == 1 ? 3 : 2);
                QMap<QString, QByteArray> inZip = ZipEntries(zip);
                inZip.remove(Backup::ManifestName());
                // Folders are in the picture but have no entry to compare here. Each match is
                // taken out of the map, so whatever is left at the end does not belong to the set.
                for (const auto& [name, bytes] : data[to].asKeyValueRange())
                    QVERIFY(name.endsWith(QLatin1Char('/')) || inZip.take(name) == bytes);
                QVERIFY(inZip.isEmpty());
            } else {
                // Going back to the first set has to deal with the half-done swap before it starts
                // its own.
                Backup::RestoreBackup(zips[at], env->folder());
                expected = at;
            }
            // The number of the kill is printed on failure, since the row's name does not tell the
            // round.
            QVERIFY2(Snapshot(env->folder()) == data[expected], qPrintable(QString::number(kill)));
            at = expected;
            // A single kill says nothing about the number of moves, so the count below is skipped.
            if (!everyStep)
                return;
        }
        // Every move was killed once: 13 (each data file and folder aside and in, the settings
        // only one way), or 7 forward and 7 back.
        QCOMPARE(swapSteps, back ? 15 : 13);
    }

    void failedRestoreThatCannotPutBackSaysWhere() {
        const TwoSets sets = twoSets();
        const QMap<QString, QByteArray>& before = sets.oldSet;

        // The disk fails at the seventh move, and again on the way back.
        int moves = 0;
        Backup::WatchRestoreStepsForTests([&moves](int, bool swapping) {
            // The seventh move fails with six done. The counter runs on while they are undone: the
            // eighth step works and the ninth fails, which leaves the data between the two sets.
            if (swapping && (++moves == 7 || moves == 9))
                throw Backup::Error(Failure::Restore, "a disk failure for a test");
        });
        try {
            Backup::RestoreBackup(sets.newZip, env->folder());
            QFAIL("the restore did not fail");
        } catch (const Backup::Error& error) {
            QCOMPARE(int(error.failure()), int(Failure::NotPutBack));
            // The error carries the folder where the earlier data lie, so that the user can be
            // told where to look.
            QCOMPARE(error.detail(), Backup::PreviousDataFolder(env->folder()));
        }
        Backup::WatchRestoreStepsForTests({});
        QVERIFY(!QDir(Backup::PreviousDataFolder(env->folder())).isEmpty());
        // Makes sure that the folder really is in a mixed state, or the recovery below would prove
        // nothing.
        QVERIFY(Snapshot(env->folder()) != before);

        // The next start puts the rest back.
        QCOMPARE(int(Backup::FinishInterruptedRestore(env->folder())), int(Backup::Recovery::PutBack));
        QVERIFY(Snapshot(env->folder()) == before);
    }

    // A whole journal left by a cut overwrite belongs to the archive the restore replaces: the next
    // open must not write its old bytes into the restored archive.
    void restoreTakesTheOldArchivesJournalAway() {
        const TwoSets sets = twoSets();
        const QByteArray restored = sets.newSet.value(QStringLiteral("Archivio_Tiratori.pro"));
        const QString archivePath = env->file(QStringLiteral("Archivio_Tiratori.pro"));
        TSchedaTiratore old;
        old.setText(TSchedaTiratore::Tiratore, QStringLiteral("Scheda prima del ripristino"));
        // The journal is whole and names card 1, so an opening would apply it without complaint.
        WriteBytes(RecordJournal::pathFor(archivePath),
                   RecordJournal::encode(TSchedaTiratore::Size, 1, old.bytes()));

        Backup::RestoreBackup(sets.newZip, env->folder());
        QVERIFY(!QFile::exists(RecordJournal::pathFor(archivePath)));
        ShooterArchive archive;
        // Opening is the moment when a journal left behind would be written into the archive.
        archive.Open();
        // Two cards from the filled folder and the one added to the new set.
        QCOMPARE(archive.Count(), 3);
        // Card 1 is the one the journal would have overwritten.
        QCOMPARE(archive.Read(1).bytes(), restored.first(TSchedaTiratore::Size));
        archive.Close();
        QFile file(archivePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), restored);
    }

    void oddNamesAreBackedUpAndComeBack() {
        // Legal on this system, and brought back as they are.
#ifdef _WIN32
        const QStringList odd = {QStringLiteral("Documenti_Allegati/verbale 12.30 #2 & co.pdf"),
                                 QStringLiteral("Documenti_Allegati/\u0391\u0392\u0393 porto d'armi.pdf"),
                                 QStringLiteral("Anagrafica/vecchia [9] \u20AC.jpg")};
#else
        const QStringList odd = {QStringLiteral("Documenti_Allegati/verbale 12:30.pdf"),
                                 QStringLiteral("Documenti_Allegati/C:\\Documenti\\porto.pdf"),
                                 QStringLiteral("Anagrafica/vecchia\\Scheda_Tiratore_9.jpg")};
#endif
        // Each file holds its own name, so contents swapped between files would show.
        for (const QString& name : odd)
            WriteBytes(env->file(name), name.toUtf8());
        const QMap<QString, QByteArray> before = Snapshot(env->folder());
        const QString zip = onStick(Backup::FileName(kMade));
        // The usual 11 files and these three.
        QCOMPARE(Backup::WriteBackup(env->folder(), zip, kMade).counts.files, 14);
        for (const QString& name : odd)
            QVERIFY2(ZipEntries(zip).contains(name), qPrintable(name));
        // They are removed so that they can come back only from the zip.
        for (const QString& name : odd)
            QVERIFY(QFile::remove(env->file(name)));
        // An empty list: no name had to be changed, colons and backslashes included.
        QCOMPARE(Backup::RestoreBackup(zip, env->folder()), QList<Backup::Renamed>());
        QVERIFY(Snapshot(env->folder()) == before);

        // A name this disk refuses (longer than 255 bytes: made on a system that counts characters)
        // comes back under a safe one, and the restore says so.
        const QString tooLong = QStringLiteral("Documenti_Allegati/") + QString(130, QChar(0x00E8)) +
                                QStringLiteral(" e:\u00E0.pdf");
        // The file name has only 138 characters, but each accented letter takes two bytes in
        // UTF-8: 260 for the row of letters and 9 for the rest make 269, above the 255 allowed.
        // The zip is made by hand because no such file can exist here to be backed up.
        WriteZip(zip, {{QStringLiteral("Radavadi-backup.txt"), manifest(1, 0, 2)},
                       {QStringLiteral("Archivio_Tiratori.pro"), TSchedaTiratore().bytes()},
                       {tooLong, "documento"}});
        const QList<Backup::Renamed> renamed = Backup::RestoreBackup(zip, env->folder());
        QCOMPARE(renamed.size(), 1);
        QCOMPARE(renamed.first().entry, tooLong);
        const QString local = renamed.first().local;
        // The new name keeps its folder, the beginning and the extension, so the document can
        // still be recognised and opened.
        QVERIFY(local.startsWith(QStringLiteral("Documenti_Allegati/\u00E8\u00E8")) &&
                local.endsWith(QStringLiteral(".pdf")));
        QVERIFY(!local.contains(QLatin1Char(':')));
        QCOMPARE(Snapshot(env->folder()).value(local), QByteArray("documento"));
    }

    void safeNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << QStringLiteral("porto d'armi.pdf") << QStringLiteral("porto d'armi.pdf");
        // One underscore for each forbidden character, so the colon and the backslash after C give
        // two.
        QTest::newRow("colon and backslash")
            << QStringLiteral("C:\\dati\\a:b.pdf") << QStringLiteral("C__dati_a_b.pdf");
        QTest::newRow("forbidden on Windows")
            << QStringLiteral("a*b?c\"d<e>f|g.txt") << QStringLiteral("a_b_c_d_e_f_g.txt");
        QTest::newRow("control character") << QStringLiteral("a\tb.txt") << QStringLiteral("a_b.txt");
        // Dots and spaces are taken off the end in any mixture, because Windows does not keep them
        // there.
        QTest::newRow("trailing dots and spaces") << QStringLiteral("nota. . ") << QStringLiteral("nota");
        // The limit is in bytes: 98 letters of two bytes and the four of ".pdf" make 200. The stem
        // is shortened, never the extension or half a letter.
        QTest::newRow("too long, extension kept") << QString(150, QChar(0x00E0)) + QStringLiteral(".pdf")
                                                  << QString(98, QChar(0x00E0)) + QStringLiteral(".pdf");
        // Taking the dots off leaves nothing, and a file needs some name.
        QTest::newRow("nothing left") << QStringLiteral("...") << QStringLiteral("_");
    }
    void safeNames() {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(Backup::SafeFileName(name), safe);
    }

    void sizesNoRealFileHas_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("compressed");
        QTest::addColumn<bool>("refused");
        const qint64 cards = Backup::kMostCards;
        // Exactly the greatest number of cards is still accepted; the next row has one more and is
        // refused.
        QTest::newRow("largest archive") << QStringLiteral("Archivio_Tiratori.pro")
                                         << cards * TSchedaTiratore::Size << cards * 100 << false;
        QTest::newRow("one card more")
            << QStringLiteral("Schedario_Armi.pro") << (cards + 1) * TSchedaArma::Size << cards * 100 << true;
        // That is 1024 bytes out of each packed one, far more than a real video gives.
        QTest::newRow("2 GB from 2 MB") << QStringLiteral("Documenti_Allegati/video.mp4") << (qint64(2) << 30)
                                        << (qint64(2) << 20) << true;
        // A packed size of zero must not upset the ratio, and an entry this small is let through
        // whatever its ratio.
        QTest::newRow("small file, any ratio")
            << QStringLiteral("Documenti_Allegati/vuoto.txt") << qint64(1) << qint64(0) << false;
        // Size alone is no reason to refuse: this photo is large but hardly packed.
        QTest::newRow("large photo") << QStringLiteral("Anagrafica/Scheda_Tiratore_1.jpg")
                                     << (qint64(200) << 20) << (qint64(190) << 20) << false;
    }
    void sizesNoRealFileHas() {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(qint64, compressed);
        QFETCH(bool, refused);
        QCOMPARE(failureOf([&] { Backup::CheckEntrySize(name, size, compressed); }),
                 refused ? int(Failure::TooLarge) : -1);
    }

    void bombsAndFullDisksAreRefusedBeforeExtracting() {
        // 65 MB of zeros in a zip of about 65 kB.
        const QString bomb = onStick(QStringLiteral("bomba.zip"));
        WriteZip(bomb, {{QStringLiteral("Radavadi-backup.txt"), manifest(0, 0, 1)},
                        {QStringLiteral("Documenti_Allegati/zeri.bin"), QByteArray(65 << 20, '\0')}});
        // Makes sure the zeros were packed to at least 65 to 1, otherwise the ratio would not be
        // put to the test.
        QVERIFY(QFileInfo(bomb).size() < (1 << 20));
        const QMap<QString, QByteArray> before = Snapshot(env->folder());
        QCOMPARE(failureOf([&] { Backup::InspectBackup(bomb); }), int(Failure::TooLarge));
        // The restore refuses it by itself as well, for a caller that did not inspect the zip
        // first.
        QCOMPARE(failureOf([&] { Backup::RestoreBackup(bomb, env->folder()); }), int(Failure::TooLarge));
        QVERIFY(Snapshot(env->folder()) == before);

        // A real backup on a disk without room for it.
        const QString zip = onStick(Backup::FileName(kMade));
        Backup::WriteBackup(env->folder(), zip, kMade);
        // The four photos alone need 105000 bytes, so 100000 cannot be enough.
        Backup::SetFreeSpaceForTests(100000);
        try {
            Backup::RestoreBackup(zip, env->folder());
            QFAIL("restored on a full disk");
        } catch (const Backup::Error& error) {
            QCOMPARE(int(error.failure()), int(Failure::NoSpace));
            // The error brings both figures, the room there is and the room needed, for the
            // message to the user.
            QCOMPARE(error.available, 100000);
            QVERIFY(error.needed > 100000);
        }
        // The room is checked before the first change, so the data are exactly as they were.
        QVERIFY(Snapshot(env->folder()) == before);
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
