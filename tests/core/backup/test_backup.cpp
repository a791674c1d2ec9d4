// Backup and restore without the screens: names and checks, a round trip that gives back every byte
// (accented names included), bad zips refused before anything changes, failures while writing that
// leave no file under the chosen name, and a restore interrupted half way that leaves the data whole.

#include "core/backup/backupreader.h"
#include "core/backup/backupwriter.h"
#include "core/backup/restore.h"
#include "tests/core/backup/backupfixture.h"
#include "tests/support/testfolder.h"
#include "tests/support/zipreadback.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <minizip/zip.h>
#include <sys/resource.h>

namespace {
using Backup::Failure;

const QDateTime kMade(QDate(2026, 12, 17), QTime(10, 30));

// The failure the work ends with, -1 when it succeeds.
int failureOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const Backup::Error& error) {
        return static_cast<int>(error.failure());
    }
    return -1;
}

// Writes a zip with minizip itself from (name, bytes) pairs: the bad backups below are made this way.
void writeZip(const QString& path, const QList<std::pair<QString, QByteArray>>& entries) {
    const auto close = [](zipFile zip) { zipClose(zip, nullptr); };
    const std::unique_ptr<void, decltype(close)> zip(
        zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE), close);
    if (!zip)
        qFatal("cannot create %s", qPrintable(path));
    for (const auto& [name, bytes] : entries) {
        const zip_fileinfo info{};
        if (zipOpenNewFileInZip(zip.get(), name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION) != ZIP_OK ||
            zipWriteInFileInZip(zip.get(), bytes.constData(), static_cast<unsigned>(bytes.size())) !=
                ZIP_OK ||
            zipCloseFileInZip(zip.get()) != ZIP_OK)
            qFatal("cannot write %s", qPrintable(path));
    }
}

QByteArray manifest(int shooters, int weapons, int files) {
    return Backup::WriteManifest({kMade, {shooters, weapons, files}});
}

// Writes beyond this many bytes fail in this process, as on a full disk, until the guard goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};
} // namespace

class TestBackup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> env;
    std::unique_ptr<QTemporaryDir> stick; // where the backups go, away from the program folder

    QString onStick(const QString& name) const { return QDir(stick->path()).filePath(name); }

private slots:
    void init() {
        env = std::make_unique<TestFolder>();
        stick = std::make_unique<QTemporaryDir>();
        FillProgramFolder(env->folder());
        Backup::FailRestoreAtStepForTests(0);
    }
    void cleanup() {
        Backup::FailRestoreAtStepForTests(0);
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
        QTest::newRow("folder entry") << QStringLiteral("Schedario/") << 0;
        QTest::newRow("parent") << QStringLiteral("../Archivio_Tiratori.pro") << 1;
        QTest::newRow("parent inside") << QStringLiteral("Anagrafica/../../x.jpg") << 1;
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << 1;
        QTest::newRow("backslash") << QStringLiteral("Anagrafica\\..\\..\\x") << 1;
        QTest::newRow("drive") << QStringLiteral("C:/x.pro") << 1;
        QTest::newRow("dot") << QStringLiteral("./Radavadi.ini") << 1;
        QTest::newRow("double slash") << QStringLiteral("Anagrafica//x.jpg") << 1;
        QTest::newRow("other file") << QStringLiteral("radavadi") << 2;
        QTest::newRow("other folder") << QStringLiteral("bin/radavadi") << 2;
        QTest::newRow("data folder as a file") << QStringLiteral("Anagrafica") << 2;
    }
    void entryNamesAreSorted() {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QCOMPARE(static_cast<int>(Backup::ClassifyEntry(name)), kind);
    }

    void namesAvoidTakenFiles() {
        QCOMPARE(Backup::FileName(kMade), QStringLiteral("Radavadi-backup-2026-12-17-1030.zip"));
        WriteBytes(onStick(Backup::SafetyFileName(kMade)), "x");
        QCOMPARE(Backup::FreePath(stick->path(), Backup::SafetyFileName(kMade)),
                 onStick(QStringLiteral("Radavadi-backup-2026-12-17-1030-prima-del-ripristino (2).zip")));
        QCOMPARE(Backup::FreePath(stick->path(), Backup::FileName(kMade)), onStick(Backup::FileName(kMade)));
    }

    void reminderAfterThirtyDays_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("never") << QVariant()
                               << QStringLiteral("Non \u00E8 ancora stato fatto nessun backup dei dati: "
                                                 "si consiglia di farne uno adesso.");
        QTest::newRow("damaged")
            << QVariant(QStringLiteral("ieri"))
            << QStringLiteral(
                   "Non \u00E8 ancora stato fatto nessun backup dei dati: si consiglia di farne uno adesso.");
        QTest::newRow("today") << QVariant(QStringLiteral("2026-12-17")) << QString();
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
        const Backup::Counts counts = Backup::WriteBackup(env->folder(), zip, kMade);
        QCOMPARE(counts, (Backup::Counts{2, 3, 11}));
        QCOMPARE(QDir(stick->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{Backup::FileName(kMade)});

        // Photos are stored as they are, the rest compressed; the names keep their accents.
        const QMap<QString, ZipReadBackEntry> entries = ZipReadBack(zip);
        QCOMPARE(entries.value(QStringLiteral("Anagrafica/Scheda_Tiratore_1.jpg")).method, 0);
        QCOMPARE(entries.value(QStringLiteral("Archivio_Tiratori.pro")).method, 8);
        QVERIFY(entries.contains(QStringLiteral("Documenti_Allegati/perch\u00E9 cos\u00EC.txt")));

        const Backup::Inspection inspection = Backup::InspectBackup(zip);
        QCOMPARE(inspection.manifest.made, kMade);
        QCOMPARE(inspection.manifest.counts, counts);

        // The data change after the backup: a card more, a photo gone, a new attachment, new settings.
        QFile archive(env->file(QStringLiteral("Archivio_Tiratori.pro")));
        QVERIFY(archive.open(QIODevice::Append));
        archive.write(TSchedaTiratore().bytes());
        archive.close();
        QVERIFY(QFile::remove(env->file(QStringLiteral("Anagrafica/Scheda_Tiratore_2.jpg"))));
        WriteBytes(env->file(QStringLiteral("Documenti_Allegati/nuovo.pdf")), "new");
        QVERIFY(QDir(env->file(QStringLiteral("Schedario"))).removeRecursively());
        WriteBytes(env->file(QStringLiteral("Radavadi.ini")), "[Backup]\nUltimo=2026-12-17\n");
        WriteBytes(env->file(QStringLiteral("radavadi")), "the program itself stays");

        Backup::RestoreBackup(zip, env->folder());
        QMap<QString, QByteArray> after = Snapshot(env->folder());
        QCOMPARE(after.take(QStringLiteral("radavadi")), QByteArray("the program itself stays"));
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
        QCOMPARE(Backup::WriteBackup(env->folder(), zip, kMade).weapons, 3);
        QCOMPARE(ZipEntries(zip).value(QStringLiteral("Schedario_Armi.pro")).size(), 3 * TSchedaArma::Size);
        Backup::InspectBackup(zip);
    }

    void badZipsAreRefusedAndChangeNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("failure");
        QTest::newRow("not a zip") << QStringLiteral("text") << int(Failure::NotOurs);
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
        const QByteArray card = TSchedaTiratore().bytes();
        if (kind == QLatin1String("text")) {
            WriteBytes(zip, "questo non \xC3\xA8 uno zip");
        } else if (kind == QLatin1String("foreign")) {
            writeZip(zip, {{QStringLiteral("Radavadi-backup.txt"), manifest(0, 0, 1)},
                           {QStringLiteral("foto/vacanze.jpg"), "x"}});
        } else if (kind == QLatin1String("nomanifest")) {
            writeZip(zip, {{QStringLiteral("Archivio_Tiratori.pro"), card}});
        } else if (kind == QLatin1String("damaged") || kind == QLatin1String("truncated")) {
            Backup::WriteBackup(env->folder(), zip, kMade);
            QFile file(zip);
            QVERIFY(file.open(QIODevice::ReadWrite));
            if (kind == QLatin1String("truncated")) {
                QVERIFY(file.resize(file.size() / 2));
            } else {
                // Inside the first photo, which is stored as it is: its checksum no longer matches.
                const QByteArray bytes = file.readAll();
                const qsizetype at = bytes.indexOf("Anagrafica/Scheda_Tiratore_1.jpg") + 1000;
                file.seek(at);
                file.write(QByteArray(16, '\0'));
            }
        } else if (kind == QLatin1String("parent")) {
            writeZip(zip, {{QStringLiteral("Radavadi-backup.txt"), manifest(1, 0, 2)},
                           {QStringLiteral("Archivio_Tiratori.pro"), card},
                           {QStringLiteral("Anagrafica/../../fuori.txt"), "x"}});
        } else if (kind == QLatin1String("absolute")) {
            writeZip(zip, {{QStringLiteral("Radavadi-backup.txt"), manifest(0, 0, 1)},
                           {QStringLiteral("/tmp/fuori.txt"), "x"}});
        } else if (kind == QLatin1String("size")) {
            writeZip(zip, {{QStringLiteral("Radavadi-backup.txt"), manifest(1, 0, 1)},
                           {QStringLiteral("Archivio_Tiratori.pro"), card + "coda"}});
        } else if (kind == QLatin1String("counts")) {
            writeZip(zip, {{QStringLiteral("Radavadi-backup.txt"), manifest(5, 0, 1)},
                           {QStringLiteral("Archivio_Tiratori.pro"), card}});
        }
        const QMap<QString, QByteArray> before = Snapshot(env->folder());
        QCOMPARE(failureOf([&] { Backup::InspectBackup(zip); }), failure);
        QCOMPARE(Snapshot(env->folder()), before);
        // A restore that skipped the check still refuses what it cannot extract safely, and keeps the data.
        if (kind != QLatin1String("size") && kind != QLatin1String("counts") &&
            kind != QLatin1String("nomanifest")) {
            QVERIFY(failureOf([&] { Backup::RestoreBackup(zip, env->folder()); }) >= 0);
            QVERIFY(Snapshot(env->folder()) == before);
        }
        QVERIFY(!QFile::exists(QDir::temp().filePath(QStringLiteral("fuori.txt"))));
        QVERIFY(!QFile::exists(QDir(env->folder()).filePath(QStringLiteral("../fuori.txt"))));
    }

    void failedBackupLeavesNoFileUnderItsName_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("full disk") << QStringLiteral("full");
        QTest::newRow("target folder is a file") << QStringLiteral("unwritable");
        QTest::newRow("cancelled") << QStringLiteral("cancelled");
    }
    void failedBackupLeavesNoFileUnderItsName() {
        QFETCH(QString, kind);
        WriteBytes(env->file(QStringLiteral("Anagrafica/grande.jpg")), RandomBytes(400000, 3));
        QString target = onStick(Backup::FileName(kMade));
        int failure = -1;
        if (kind == QLatin1String("full")) {
            FileSizeLimit limit(200000);
            failure = failureOf([&] { Backup::WriteBackup(env->folder(), target, kMade); });
        } else if (kind == QLatin1String("unwritable")) {
            WriteBytes(onStick(QStringLiteral("file")), "x");
            target = onStick(QStringLiteral("file/backup.zip"));
            failure = failureOf([&] { Backup::WriteBackup(env->folder(), target, kMade); });
        } else {
            failure = failureOf([&] {
                Backup::WriteBackup(env->folder(), target, kMade,
                                    [](qint64 done, qint64 total) { return done < total / 4; });
            });
        }
        QCOMPARE(failure, int(kind == QLatin1String("cancelled") ? Failure::Cancelled : Failure::Write));
        QVERIFY(!QFile::exists(target));
        QStringList left = QDir(stick->path()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("file"));
        QCOMPARE(left, QStringList());
    }

    void interruptedRestoreLeavesTheDataWhole_data() {
        QTest::addColumn<int>("step");
        // 11 entries are extracted (steps 1-11), then up to 14 moves (data files and folders).
        QTest::newRow("first entry extracted") << 1;
        QTest::newRow("last entry extracted") << 11;
        QTest::newRow("first move aside") << 12;
        QTest::newRow("half way through the swap") << 18;
        QTest::newRow("last move in") << 25;
    }
    void interruptedRestoreLeavesTheDataWhole() {
        QFETCH(int, step);
        const QString zip = onStick(Backup::FileName(kMade));
        Backup::WriteBackup(env->folder(), zip, kMade);
        // Different data now: the restore has something to replace.
        QVERIFY(QFile::remove(env->file(QStringLiteral("Schedario/Arma_3.jpg"))));
        WriteBytes(env->file(QStringLiteral("Archivio_Tiratori.pro")), TSchedaTiratore().bytes());
        WriteBytes(env->file(QStringLiteral("Documenti_Allegati/nuovo.pdf")), "new");
        const QMap<QString, QByteArray> before = Snapshot(env->folder());

        Backup::FailRestoreAtStepForTests(step);
        QCOMPARE(failureOf([&] { Backup::RestoreBackup(zip, env->folder()); }), int(Failure::Restore));
        QVERIFY(Snapshot(env->folder()) == before);

        // The same backup restores fine afterwards.
        Backup::FailRestoreAtStepForTests(0);
        Backup::RestoreBackup(zip, env->folder());
        QCOMPARE(Snapshot(env->folder()).value(QStringLiteral("Archivio_Tiratori.pro")).size(),
                 2 * TSchedaTiratore::Size);
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
