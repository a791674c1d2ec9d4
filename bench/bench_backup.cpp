// Backup, restore and the .xlsx export at scale: 100,000 shooter cards, 100,000 weapon cards, 1,000
// photos and a few attachments. The .xlsx export (the export screen opened, its grid filled, the
// workbook written) is timed against a plain sequential read of the shooters archive, with the
// process's peak memory; the backup against Debian's `zip -r` at the same compression (photos
// stored) on the same folder, side by side in one run; the restore against `unzip` into a folder.
// Each pair runs twice, alternating, and the best time of each counts (the machine may be busy).
// Targets: .xlsx export <= 3 x the read and <= 150 MB; backup <= 1.2 x zip; restore similar to unzip.

#include "archive/archives.h"
#include "bench/residentmemory.h"
#include "common/programfolder.h"
#include "core/backup/backupwriter.h"
#include "core/backup/restore.h"
#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "output/frmexptiratori.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>

namespace {
// The count applies to each archive: 100,000 shooter cards and as many weapon cards.
constexpr int kCards = 100000;
constexpr int kPhotos = 1000;
constexpr int kAttachments = 20;

using S = TSchedaTiratore;
using A = TSchedaArma;

// Creates the parent folder first, because opening a file for writing does not make missing
// folders; writeData relies on this for its photo and attachment subfolders. A short write is as
// fatal as a failed open, so no timing runs on truncated data.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Incompressible bytes of a photo's typical size.
QByteArray photoBytes(quint32 seed, int size) {
    // The same seed gives the same bytes, so every run of the benchmark packs identical photos.
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    // fillRange counts 32-bit words, so size must be a multiple of 4 or the last bytes stay
    // uninitialized. The sizes used here fit: 60000 bytes are 15000 words, 100000 are 25000.
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// Lays out a complete data folder. Each archive is just its cards' bytes one after another, with
// nothing written before or between them. Weapon n names shooter n as its owner.
void writeData(const QDir& folder) {
    QFile shooters(folder.filePath(QString::fromLatin1(S::Layout::FileName)));
    QFile weapons(folder.filePath(QString::fromLatin1(A::Layout::FileName)));
    if (!shooters.open(QIODevice::WriteOnly) || !weapons.open(QIODevice::WriteOnly))
        qFatal("cannot write the archives");
    for (int n = 1; n <= kCards; ++n) {
        const QString k = QString::number(n);
        S shooter;
        shooter.setText(S::Tiratore, QStringLiteral("Rossi Mario ") + k);
        shooter.setText(S::Sesso, QStringLiteral("M"));
        shooter.setText(S::DataNasc, QStringLiteral("05/03/1970"));
        shooter.setText(S::Cittadinanza, QStringLiteral("Italiana"));
        shooter.setText(S::Indirizzo, QStringLiteral("Via dei Mille ") + k);
        shooter.setText(S::Citta, QStringLiteral("Citt\u00E0 di Castello"));
        shooter.setText(S::Cap, QStringLiteral("00184"));
        shooter.setText(S::CodFisc, QStringLiteral("RSSMRA70C05H501X"));
        shooter.setText(S::Studio, QStringLiteral("31/12/2027"));
        shooter.setText(S::Email, QStringLiteral("mario.rossi") + k + QStringLiteral("@esempio.it"));
        shooter.setText(S::Cel, QStringLiteral("3331234567"));
        // The leading zeros make this a text rather than a number: card 7 gets "0007".
        shooter.setText(S::Tessera, QStringLiteral("000") + k);
        shooter.setText(S::Quota, QStringLiteral("1250,50"));
        shooter.setText(S::InizioTes, QStringLiteral("01/01/2026"));
        shooter.setText(S::FineTes, QStringLiteral("31/12/2026"));
        shooter.setText(S::Armi, QStringLiteral("Beretta 92 FS, Benelli M4"));
        // The ampersand has to be escaped in the XML of an .xlsx workbook, so the export does that
        // work on every shooter card.
        shooter.setText(S::Note, QStringLiteral("Socio dal 2010 & istruttore di tiro"));
        shooters.write(shooter.bytes());
        A weapon;
        weapon.setText(A::Munizioni, QStringLiteral("Pistola"));
        weapon.setText(A::Arma, QStringLiteral("Beretta 92 FS"));
        weapon.setText(A::Calibro, QStringLiteral("9x21"));
        weapon.setText(A::Matricola, QStringLiteral("M") + k);
        weapon.setText(A::Proprietario, QStringLiteral("Rossi Mario ") + k);
        weapon.setText(A::Prezzo, QStringLiteral("850,00"));
        weapon.setText(A::Segnala, QStringLiteral("No"));
        weapons.write(weapon.bytes());
    }
    // Odd numbers become shooter photos and even ones weapon photos, 500 of each: 1 gives
    // Scheda_Tiratore_1.jpg, 2 gives Arma_2.jpg. With n as the seed, no photo is built from the
    // same seed as another.
    for (int n = 1; n <= kPhotos; ++n) {
        const bool shooter = n % 2 == 1;
        writeFile(folder.filePath(shooter ? QStringLiteral("Anagrafica/Scheda_Tiratore_%1.jpg").arg(n)
                                          : QStringLiteral("Schedario/Arma_%1.jpg").arg(n)),
                  photoBytes(n, 60000));
    }
    // Each attachment is 100,000 random bytes followed by 100,000 equal ones, so compression can
    // remove about half of it. Seeds 1001 to 1020 stay clear of the photos' 1 to 1000, and the
    // accented name puts a non-ASCII path through both tools.
    for (int n = 1; n <= kAttachments; ++n)
        writeFile(folder.filePath(QStringLiteral("Documenti_Allegati/Documento %1 \u00E8.pdf").arg(n)),
                  photoBytes(1000 + n, 100000) + QByteArray(100000, 'a'));
    writeFile(folder.filePath(QStringLiteral("unins000.dll")), "[Accesso]\r\nValore=0A1B2C\r\n");
    writeFile(folder.filePath(QStringLiteral("Radavadi.ini")), "[Backup]\nUltimo=2026-12-01\n");
}

// Times opening, reading and closing together. Adding up the stored name lengths makes the read
// touch every card, and a total of zero stops the run, since a ratio against an empty read would
// mean nothing.
double sequentialReadSeconds() {
    QElapsedTimer timer;
    timer.start();
    qsizetype seen = 0;
    ShooterArchive archive;
    archive.Open();
    archive.ReadAll([&seen](int, const S& card) { seen += card.stored(S::Tiratore).size(); });
    archive.Close();
    if (seen == 0)
        qFatal("nothing read");
    return timer.nsecsElapsed() / 1e9;
}

// The time includes starting the process. The working folder matters because the item names passed
// to zip are relative to the program folder.
double runSeconds(const QString& program, const QStringList& arguments, const QString& folder) {
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // A timeout of -1 waits as long as the tool needs. A tool that cannot start or exits with an
    // error ends the benchmark, so a failure is not recorded as a fast time.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return timer.nsecsElapsed() / 1e9;
}

double megabytes(const QString& path) {
    return QFileInfo(path).size() / (1024.0 * 1024.0);
}
} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, whose constructor loads the platform plugin. A platform
    // already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (zip.isEmpty() || unzip.isEmpty())
        qFatal("bench_backup needs zip and unzip (scripts/deps installs them)");
    // The data lives in one folder and everything produced goes to the other, so the zips and the
    // workbook stay out of the folder being backed up and restored.
    QTemporaryDir program;
    QTemporaryDir elsewhere;
    const QDir out(elsewhere.path());
    // The archive and the export screen are given no path, so the override has to be in place
    // before either is used.
    ProgramFolder::setOverride(program.path());
    // Message boxes are recorded instead of waiting for a user, and the record is read later to
    // judge the export.
    MessageBox::setRecording(true);
    TMisc::setRecording(true);
    writeData(QDir(program.path()));

    // --- The .xlsx export against a plain read ---
    sequentialReadSeconds(); // the first read brings the file into the system's cache
    const double readSeconds = sequentialReadSeconds();
    // VmHWM is the highest resident size so far. Resetting it here leaves out the memory used
    // while generating the data; if the reset fails, the printed line says the peak covers the
    // whole run.
    const bool peakReset = resetPeak();
    const double baseMegabytes = statusMegabytes("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    double exportSeconds = 0;
    double openSeconds = 0;
    {
        // The timer started before the screen was built and is not restarted, so exportSeconds
        // includes openSeconds. The block destroys the screen before the backup timings begin.
        TfrmExpTiratori screen(nullptr);
        screen.show();
        // The grid fills while events are processed, so the loop must keep the event loop turning;
        // each pass may take up to 50 ms.
        while (!screen.gridFilled())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        openSeconds = timer.nsecsElapsed() / 1e9;
        // Both answers are set before the click, because the handler runs inside click() and would
        // otherwise find no file name or reply ready.
        FileDialog::setNextFileName(out.filePath(QStringLiteral("Archivio_Tiratori.xlsx")));
        MessageBox::setNextConfirmation(false);
        screen.findChild<QToolButton*>(QStringLiteral("cmdEsportaXlsx"))->click();
        exportSeconds = timer.nsecsElapsed() / 1e9;
    }
    // The peak does not drop when the screen is destroyed, so it can be read after the block, but
    // it must be read before the backup adds its own memory use.
    const double exportPeak = statusMegabytes("VmHWM:");
    // Success means exactly one box was shown and it was a confirmation. An error box, a second
    // box or none at all counts as failure.
    const bool exported =
        MessageBox::shown().size() == 1 && MessageBox::shown().first().kind == MessageBox::Kind::Confirmation;

    // --- Backup against zip -r, then restore against unzip: side by side, twice, the best of each ---
    const QStringList items = Backup::DataFiles() + Backup::DataFolders();
    const QString zipped = out.filePath(QStringLiteral("zip-r.zip"));
    const QString backup = out.filePath(QStringLiteral("Radavadi-backup.zip"));
    const QString unzipped = out.filePath(QStringLiteral("unzip"));
    // The huge starting values lose to any measured time, so the first round always replaces them.
    double zipSeconds = 1e18, backupSeconds = 1e18, zipTestSeconds = 1e18, unzipSeconds = 1e18,
           restoreSeconds = 1e18;
    Backup::Counts counts;
    for (int round = 0; round < 2; ++round) {
        // zip updates an archive that already exists, so without this the second round would time
        // an update instead of a fresh write.
        QFile::remove(zipped);
        // Level 6 compresses everything except the suffixes after -n, which are stored as they
        // are.
        zipSeconds = std::min(zipSeconds, runSeconds(zip,
                                                     QStringList{QStringLiteral("-r"), QStringLiteral("-q"),
                                                                 QStringLiteral("-6"), QStringLiteral("-n"),
                                                                 QStringLiteral(".jpg:.jpeg:.png"), zipped} +
                                                         items,
                                                     program.path()));
        timer.restart();
        counts = Backup::WriteBackup(program.path(), backup, QDateTime::currentDateTime()).counts;
        backupSeconds = std::min(backupSeconds, timer.nsecsElapsed() / 1e9);
        // The backup reads every entry back before naming the zip; unzip -t is that check for zip.
        zipTestSeconds =
            std::min(zipTestSeconds, runSeconds(unzip, {QStringLiteral("-tqq"), zipped}, program.path()));

        // Starting from an empty folder keeps unzip from stopping to ask about overwriting files.
        // The cleanup happens outside the timed call.
        QDir(unzipped).removeRecursively();
        QDir().mkpath(unzipped);
        unzipSeconds = std::min(
            unzipSeconds, runSeconds(unzip, {QStringLiteral("-qq"), zipped, QStringLiteral("-d"), unzipped},
                                     program.path()));
        timer.restart();
        // Restores over the folder the backup was made from, so the second round packs the
        // restored data.
        Backup::RestoreBackup(backup, program.path());
        restoreSeconds = std::min(restoreSeconds, timer.nsecsElapsed() / 1e9);
    }

    // The card counts come from the last backup's own result, while the photo and attachment
    // counts are the constants used to generate them.
    std::printf("bench_backup: %d shooter + %d weapon cards, %d photos, %d attachments%s\n", counts.shooters,
                counts.weapons, kPhotos, kAttachments, exported ? "" : " (XLSX EXPORT FAILED)");
    std::printf("  sequential read (shooters)   %8.3f s\n", readSeconds);
    std::printf("  export screen open (grid)    %8.3f s\n", openSeconds);
    std::printf("  .xlsx export (open + write)  %8.3f s  = %.2f x the read (target <= 3)\n", exportSeconds,
                exportSeconds / readSeconds);
    std::printf("  .xlsx peak memory            %8.1f MB (%.1f MB before; target <= 150)%s\n", exportPeak,
                baseMegabytes, peakReset ? "" : " [peak not reset: whole run]");
    std::printf("  .xlsx workbook               %8.1f MB\n",
                megabytes(out.filePath(QStringLiteral("Archivio_Tiratori.xlsx"))));
    std::printf("  zip -r -6 (photos stored)    %8.3f s  %.1f MB\n", zipSeconds, megabytes(zipped));
    std::printf("  backup (write + read back)   %8.3f s  %.1f MB  = %.2f x zip -r (target <= 1.2)\n",
                backupSeconds, megabytes(backup), backupSeconds / zipSeconds);
    // Each term is the best of its own two rounds, so the sum may combine times from different
    // rounds.
    std::printf("  zip -r + unzip -t            %8.3f s  (the same work as the backup: %.2f x)\n",
                zipSeconds + zipTestSeconds, backupSeconds / (zipSeconds + zipTestSeconds));
    std::printf("  unzip into a folder          %8.3f s\n", unzipSeconds);
    std::printf("  restore (extract + swap)     %8.3f s  = %.2f x unzip\n", restoreSeconds,
                restoreSeconds / unzipSeconds);
    // Only a failed export changes the exit code here; a missed target shows in the printed ratios
    // alone.
    return exported ? 0 : 1;
}
