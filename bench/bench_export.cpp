// The shooters export at scale: 100,000 cards. Times opening the export screen (the grid filled
// from the archive) plus writing the document, against one plain sequential read of the archive,
// and reports the peak memory against the archive's size.
// Targets: open + export within 3 times the read; peak memory within the archive's size.

#include "archive/archives.h"
#include "common/programfolder.h"
#include "kit/desktop.h"
#include "kit/messagebox.h"
#include "output/frmexptiratori.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <sys/resource.h>

namespace {
// Measures a baseline first and then the screen against it. The program folder is pointed at a
// temporary directory, a generated archive is written there, and two plain reads follow, of which
// the second is the yardstick. One timer then runs from building the screen through filling its
// grid to the end of the export click. Message boxes are recorded and their answers queued
// beforehand, so the run needs no user. The exit code depends on those recorded messages, while
// the time and memory targets are only printed.
constexpr int kCards = 100000;

using S = TSchedaTiratore;

// ru_maxrss is the highest resident size so far, in kilobytes on Linux, so 204800 becomes 200 MB.
// It never falls during the process, so a later call returns at least what an earlier one did.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Typical cards: every exported field filled with a text of everyday length.
void writeArchive(const QString& path) {
    // The file is closed when the function returns, which flushes its buffer. The size and the
    // reads taken afterwards in main depend on that.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the archive");
    for (int n = 1; n <= kCards; ++n) {
        S card;
        // The number makes the name, address, e-mail, card number and licence differ from card to
        // card, from "Rossi Mario 1" to "Rossi Mario 100000". The other fields are the same on
        // every card.
        const QString k = QString::number(n);
        card.setText(S::Tiratore, QStringLiteral("Rossi Mario ") + k);
        card.setText(S::Sesso, QStringLiteral("M"));
        card.setText(S::DataNasc, QStringLiteral("05/03/1970"));
        card.setText(S::Cittadinanza, QStringLiteral("Italiana"));
        card.setText(S::LuogoNasc, QStringLiteral("Roma"));
        card.setText(S::Indirizzo, QStringLiteral("Via dei Mille ") + k + QStringLiteral(", scala B"));
        card.setText(S::Citta, QStringLiteral("Citt\u00E0 di Castello"));
        card.setText(S::Cap, QStringLiteral("00184"));
        card.setText(S::Nazione, QStringLiteral("Italia"));
        card.setText(S::CodFisc, QStringLiteral("RSSMRA70C05H501X"));
        card.setText(S::Gruppo, QStringLiteral("0 Rh+"));
        card.setText(S::Professione, QStringLiteral("Impiegato"));
        card.setText(S::Studio, QStringLiteral("31/12/2027"));
        card.setText(S::Ente, QStringLiteral("Federazione Italiana Tiro a Volo"));
        card.setText(S::Email, QStringLiteral("mario.rossi") + k + QStringLiteral("@esempio.it"));
        card.setText(S::Tel, QStringLiteral("0612345678"));
        card.setText(S::Cel, QStringLiteral("3331234567"));
        card.setText(S::Tessera, QStringLiteral("000") + k);
        card.setText(S::Quota, QStringLiteral("1250,50"));
        card.setText(S::InizioTes, QStringLiteral("01/01/2026"));
        card.setText(S::FineTes, QStringLiteral("31/12/2026"));
        card.setText(S::Armi, QStringLiteral("Beretta 92 FS, Benelli M4 <cal. 12>"));
        card.setText(S::Porto, QStringLiteral("Porto d'armi uso sportivo n. ") + k);
        card.setText(S::InizioPor, QStringLiteral("15/06/2022"));
        card.setText(S::FinePor, QStringLiteral("15/06/2027"));
        card.setText(S::Note, QStringLiteral("Socio dal 2010 & istruttore di tiro"));
        file.write(card.bytes());
    }
}

double sequentialReadSeconds() {
    QElapsedTimer timer;
    timer.start();
    qsizetype seen = 0;
    // No path is given here, so the folder override and the archive must be in place before this
    // function is called.
    ShooterArchive archive;
    archive.Open();
    archive.ReadAll([&seen](int, const S& card) { seen += card.stored(S::Tiratore).size(); });
    archive.Close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    // Every card has a name, so a total of zero means that no card reached the callback and the
    // time would be meaningless.
    if (seen == 0)
        qFatal("nothing read");
    return seconds;
}
} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that. A value already in the environment wins, which allows a run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    ProgramFolder::setOverride(folder.path());
    MessageBox::setRecording(true);
    TMisc::setRecording(true);

    const QString archivePath = ProgramFolder::file(QStringLiteral("Archivio_Tiratori.pro"));
    writeArchive(archivePath);
    const double archiveMegabytes = QFileInfo(archivePath).size() / (1024.0 * 1024.0);

    sequentialReadSeconds(); // the first read brings the file into the system's cache
    const double readSeconds = sequentialReadSeconds();
    // Taken after the archive has been written and read, so the final peak can be compared with
    // what the process had already used before the screen existed.
    const double baseMegabytes = peakMegabytes();

    QElapsedTimer timer;
    timer.start();
    TfrmExpTiratori screen(nullptr);
    screen.show();
    // The grid is filled while events are processed, so showing the screen is not enough. Each
    // pass handles events for at most about 50 ms and then asks again.
    while (!screen.gridFilled())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double openSeconds = timer.nsecsElapsed() / 1e9;
    MessageBox::setNextConfirmation(true);  // export now
    MessageBox::setNextConfirmation(false); // do not open the file
    // click() runs the connected slots before it returns, so both answers must already be queued
    // and the timer can be read straight afterwards.
    screen.findChild<QToolButton*>(QStringLiteral("cmdEsporta"))->click();
    // The timer was not restarted, so this includes the opening time: 0.4 s to open and 0.5 s to
    // export give 0.9 s.
    const double totalSeconds = timer.nsecsElapsed() / 1e9;
    const double peak = peakMegabytes();

    const qint64 documentBytes =
        QFileInfo(ProgramFolder::file(QStringLiteral("Archivio_Tiratori.xls"))).size();
    // Success means exactly two recorded messages with a confirmation last. A further message, or
    // a last one of another kind, marks the export as failed and makes the exit code 1.
    const bool reported =
        MessageBox::shown().size() == 2 && MessageBox::shown().last().kind == MessageBox::Kind::Confirmation;

    std::printf("bench_export: %d shooter cards, archive %.1f MB, document %.1f MB%s\n", kCards,
                archiveMegabytes, documentBytes / (1024.0 * 1024.0), reported ? "" : " (EXPORT FAILED)");
    std::printf("  sequential read      %8.3f s\n", readSeconds);
    std::printf("  open (grid filled)   %8.3f s\n", openSeconds);
    std::printf("  open + export        %8.3f s  = %.2f x the read (target <= 3)\n", totalSeconds,
                totalSeconds / readSeconds);
    std::printf("  peak memory          %8.1f MB (%.1f MB before opening the screen; target <= %.1f MB)\n",
                peak, baseMegabytes, archiveMegabytes);
    return reported ? 0 : 1;
}
