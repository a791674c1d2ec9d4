/*
 * Drives backup and restore from the start menu: it asks for a file, runs the long step behind a
 * progress window and turns the outcome into an Italian message. The core functions report failure
 * by throwing Backup::Error, and each handler maps its failure kind to a text. A restore goes
 * through a fixed order: check the zip, ask, write a safety backup of the current data, then
 * replace the data. The program settings hold the last backup's date, which feeds the reminder
 * line, and the folder the file dialogs open in.
 */
#include "backup/backuppanel.h"

#include "common/clock.h"
#include "common/programfolder.h"
#include "common/programsettings.h"
#include "core/backup/backupreader.h"
#include "core/backup/backupwriter.h"
#include "core/backup/restore.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "kit/screenparts.h"
#include "output/workprogress.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QStandardPaths>
#include <QToolButton>
#include <algorithm>

namespace {
// The progress window counts in thousandths, so byte counts of any size fit its int steps.
constexpr int kSteps = 1000;
const QString kFolderKey = QStringLiteral("Backup/Cartella");
const QString kFilter = QStringLiteral("Backup di Radavadi (*.zip)");
// Appended only where the current data are still in place; notPutBack leaves it out because there
// it would be untrue.
const QString kUntouched = QStringLiteral("\r\n\r\nI dati attuali non sono stati modificati.");

// Used for a finished backup, for the restore question and for a finished restore, so the three
// messages show the counts in the same form.
QString counted(const Backup::Counts& counts) {
    return QStringLiteral("%1 schede tiratori, %2 schede armi, %3 file.")
        .arg(counts.shooters)
        .arg(counts.weapons)
        .arg(counts.files);
}

// The end message's note on the symbolic links the backup left out, naming the first few.
QString linksLeftOut(const QStringList& links) {
    // An empty text lets the caller append the result without a test of its own.
    if (links.isEmpty())
        return QString();
    // Caps the list so that the message box stays readable. With 12 links, 10 are named and the
    // last line reads "e altri 2."; with exactly 10 there is no such line.
    constexpr qsizetype kNamed = 10;
    QString text =
        links.size() == 1
            ? QStringLiteral("\r\n\r\nNon \u00E8 stato incluso un collegamento simbolico, perch\u00E9 "
                             "il backup contiene solo i file veri e propri:")
            : QStringLiteral("\r\n\r\nNon sono stati inclusi %1 collegamenti simbolici, perch\u00E9 "
                             "il backup contiene solo i file veri e propri:")
                  .arg(links.size());
    for (const QString& link : links.first(std::min(links.size(), kNamed)))
        text += QStringLiteral("\r\n") + QDir::toNativeSeparators(link);
    if (links.size() > kNamed)
        text += QStringLiteral("\r\ne altri %1.").arg(links.size() - kNamed);
    return text;
}

// "1,5 MB", "2,0 GB": sizes in the messages, with a decimal comma.
QString sizeText(qint64 bytes) {
    // Binary megabytes, 1,048,576 bytes each. 1,610,612,736 bytes are 1536 MB, which passes the
    // 1024 limit and prints as "1,5 GB".
    constexpr double kMegabyte = 1024.0 * 1024.0;
    const double megabytes = static_cast<double>(bytes) / kMegabyte;
    // The unit is chosen before rounding, so a size just under the limit, such as 1023.96 MB,
    // still prints as "1024,0 MB".
    const bool giga = megabytes >= 1024.0;
    return QString::number(giga ? megabytes / 1024.0 : megabytes, 'f', 1)
               .replace(QLatin1Char('.'), QLatin1Char(',')) +
           (giga ? QStringLiteral(" GB") : QStringLiteral(" MB"));
}

// Shared by the backup handler, which shows it alone, and by refusal, which adds that the data are
// unchanged.
const QString kBusy =
    QStringLiteral("Un'altra finestra di Radavadi sta ripristinando un backup in questa cartella: "
                   "attenderne la fine e riprovare.");

// Serves both the check of the zip and the restore itself. Every text ends with kUntouched, so a
// failure that may leave data out of place must be handled before this is called, as
// btnRipristinaClick does with NotPutBack.
QString refusal(const Backup::Error& error) {
    switch (error.failure()) {
    case Backup::Failure::NotOurs:
        return QStringLiteral("Il file scelto non \u00E8 un backup di Radavadi.") + kUntouched;
    case Backup::Failure::UnsafePath:
        return QStringLiteral("Il file di backup contiene nomi di file che porterebbero fuori dalla cartella "
                              "del programma: il ripristino non \u00E8 possibile.") +
               kUntouched;
    case Backup::Failure::WrongSize:
        return QStringLiteral(
                   "Il file di backup contiene un archivio di dimensione non valida: il ripristino "
                   "non \u00E8 possibile.") +
               kUntouched;
    // Both limits come from the Backup constants, so the text follows them if they change; the
    // Italian locale writes the numbers with its own digit grouping.
    case Backup::Failure::TooLarge:
        return QStringLiteral(
                   "Il file di backup contiene file di dimensioni che nessun archivio reale raggiunge "
                   "(un archivio di oltre %1 schede, o un file che si espande oltre %2 volte): "
                   "non \u00E8 un backup valido e il ripristino non \u00E8 possibile.")
                   .arg(QLocale(QLocale::Italian).toString(Backup::kMostCards),
                        QLocale(QLocale::Italian).toString(Backup::kMostExpansion)) +
               kUntouched;
    case Backup::Failure::NoSpace:
        return QStringLiteral("Spazio insufficiente sul disco della cartella del programma: il ripristino "
                              "richiede %1 liberi, ma ce ne sono solo %2.")
                   .arg(sizeText(error.needed), sizeText(error.available)) +
               kUntouched;
    case Backup::Failure::Busy:
        return kBusy + kUntouched;
    case Backup::Failure::Damaged:
        return QStringLiteral("Il file di backup \u00E8 danneggiato o incompleto: il ripristino non \u00E8 "
                              "possibile.") +
               kUntouched;
    // Any kind without a text of its own lands here, including kinds added later, so a new failure
    // that does not leave the data untouched needs its own case.
    default:
        return QStringLiteral("Attenzione: il ripristino non \u00E8 riuscito.") + kUntouched;
    }
}

// The previous data could not all be put back: say where they are, never that nothing changed.
QString notPutBack(const QString& previous, const QString& safety) {
    // Names two places: the folder holding the displaced data, taken from the error's detail, and
    // the safety backup written just before. Both are needed for a recovery by hand.
    return QStringLiteral(
               "Attenzione: il ripristino non \u00E8 riuscito, e non \u00E8 stato possibile rimettere "
               "al loro posto tutti i dati precedenti.\r\n\r\nI dati precedenti che mancano si trovano "
               "nella cartella:\r\n") +
           QDir::toNativeSeparators(previous) +
           QStringLiteral(
               "\r\n\r\nAlla prossima apertura Radavadi prover\u00E0 di nuovo a rimetterli al loro posto. "
               "Una copia completa dei dati precedenti \u00E8 nel backup scritto prima del "
               "ripristino:\r\n") +
           QDir::toNativeSeparators(safety);
}

// The date, time and counts come from the manifest read during the check, so the user can
// recognise the backup before anything is replaced.
QString askRestore(const Backup::Manifest& manifest) {
    const QString made = QStringLiteral("Backup del ") +
                         manifest.made.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" alle ") +
                         manifest.made.toString(QStringLiteral("HH:mm")) + QStringLiteral(": ") +
                         counted(manifest.counts);
    // Only the cards decide this: a backup with 0 shooters, 0 weapons and 40 files still gets the
    // stronger warning, since restoring it empties both archives. btnRipristinaClick makes the
    // same test to choose the proposed answer, so the two must change together.
    if (manifest.counts.shooters == 0 && manifest.counts.weapons == 0)
        return made +
               QStringLiteral(
                   "\r\n\r\nAttenzione: questo backup non contiene nessuna scheda, n\u00E9 di tiratori "
                   "n\u00E9 di armi. Ripristinandolo, gli archivi attuali verranno sostituiti da archivi "
                   "vuoti e tutte le schede attuali spariranno (resteranno solo nel backup dei dati "
                   "attuali, scritto accanto al file scelto).\r\n\r\nSi vuole davvero ripristinare un "
                   "backup senza schede?");
    return made + QStringLiteral(
                      "\r\n\r\nI dati attuali (archivi, foto, allegati, password e impostazioni) verranno "
                      "sostituiti da quelli del backup; prima viene scritto un backup dei dati attuali "
                      "accanto al file scelto.\r\n\r\nSi vuole ripristinare il backup adesso?");
}

// The files the restore had to bring back under another name, one a line.
QString renamedText(const QList<Backup::Renamed>& renamed) {
    if (renamed.isEmpty())
        return QString();
    // Each line pairs the name inside the zip with the name on disk, so that a user who misses a
    // file can find it.
    QString text = QStringLiteral(
        "\r\n\r\nQuesti file hanno un nome che il sistema non ammette e sono stati ripristinati con un "
        "nome diverso:");
    for (const Backup::Renamed& file : renamed)
        text += QStringLiteral("\r\n") + QDir::toNativeSeparators(file.entry) + QStringLiteral(" \u2192 ") +
                QDir::toNativeSeparators(file.local);
    return text;
}

// Runs one long step behind the progress window; "Annulla" stops it.
template <class Work> auto withProgress(QWidget* owner, const QString& label, Work work) {
    // The window is a local object, so it is gone before the caller shows a message, also when
    // work throws. Whatever work returns is passed through unchanged.
    WorkProgress progress(owner, label, kSteps, true);
    return work([&progress](qint64 done, qint64 total) {
        // Scales bytes to steps: 3 MB done of 12 MB gives 250. The total is 0 when there are no
        // data bytes, and the test avoids dividing by it.
        progress.step(total > 0 ? static_cast<int>(done * kSteps / total) : 0);
        // Returning false is how a cancel reaches the core code, which then throws Error with
        // Failure::Cancelled; the handlers see a cancel as that exception, not as a return value.
        return !progress.cancelled();
    });
}

QString lastFolder() {
    // The remembered folder may have been deleted or sit on a drive that is no longer there, so it
    // is checked on each use, with the home folder as fallback.
    const QString folder = ProgramSettings::value(kFolderKey).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

// Beside the chosen backup, unless that lies among the data the restore replaces.
QString safetyFolder(const QString& zipPath) {
    // The current data must not be saved into a folder that the restore is about to replace, or
    // the safety copy could be swept away with it.
    const QString folder = QFileInfo(zipPath).absolutePath();
    const QDir program(ProgramFolder::path());
    for (const QString& data : Backup::DataFolders()) {
        const QString replaced = QFileInfo(program.filePath(data)).absoluteFilePath();
        // The added slash keeps a neighbour from matching: if the data folder is "/p/Foto", then
        // "/p/Foto/2020" is inside it but "/p/FotoVecchie" is not.
        if (folder == replaced || folder.startsWith(replaced + QLatin1Char('/')))
            return ProgramFolder::path();
    }
    return folder;
}
} // namespace

// The panel is a child of menu, while the controls are children of panel. The first refresh runs
// here, and the event filter repeats it later.
BackupPanel::BackupPanel(QWidget* panel, QWidget* menu) : QObject(menu), m_menu(menu) {
    btnBackup = MakePictureButton(panel, QStringLiteral("btnBackup"), QStringLiteral(":/backup/backup.svg"),
                                  QSize(150, 34), QStringLiteral("Backup"));
    btnBackup->move(60, 648);
    btnRipristina =
        MakePictureButton(panel, QStringLiteral("btnRipristina"), QStringLiteral(":/backup/ripristina.svg"),
                          QSize(150, 34), QStringLiteral("Ripristina"));
    btnRipristina->move(222, 648);
    lblBackup = new QLabel(panel);
    lblBackup->setObjectName(QStringLiteral("lblBackup"));
    // Two lines beside the import button that shares the row.
    lblBackup->setGeometry(546, 648, 400, 34);
    lblBackup->setWordWrap(true);
    lblBackup->setFont(ScreenFont(QStringLiteral("Verdana"), 12, true));
    lblBackup->setStyleSheet(QStringLiteral("color: #B22222;"));

    connect(btnBackup, &QToolButton::clicked, this, &BackupPanel::btnBackupClick);
    connect(btnRipristina, &QToolButton::clicked, this, &BackupPanel::btnRipristinaClick);
    // The reminder depends on today's date, so a program left open for days has to work it out
    // again whenever the menu comes back.
    menu->installEventFilter(this);
    refreshReminder();
}

// Only watches: the event is handed on to the base class, so the menu still gets its Show event.
bool BackupPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_menu && event->type() == QEvent::Show)
        refreshReminder();
    return QObject::eventFilter(watched, event);
}

// An empty text from ReminderText means there is nothing to remind of, and the label is then
// hidden.
void BackupPanel::refreshReminder() {
    const QString text =
        Backup::ReminderText(ProgramSettings::value(Backup::LastBackupKey()), Clock::today());
    lblBackup->setText(text);
    lblBackup->setVisible(!text.isEmpty());
}

void BackupPanel::btnBackupClick() {
    // Taken once, so the proposed file name, the time in the manifest and the stored date agree
    // even if the backup runs past midnight.
    const QDateTime now = Clock::now();
    const QString path = FileDialog::getSaveFileName(m_menu, QStringLiteral("Backup dei dati"), kFilter,
                                                     QDir(lastFolder()).filePath(Backup::FileName(now)),
                                                     QStringLiteral("zip"));
    if (path.isEmpty())
        return;
    Backup::Written written;
    try {
        // The zip gets its final name only after it has been written and read back, so the catch
        // below has no half-made file to clean up.
        written = withProgress(m_menu, QStringLiteral("Backup dei dati in corso..."),
                               [&](const Backup::Progress& p) {
                                   return Backup::WriteBackup(ProgramFolder::path(), path, now, p);
                               });
    } catch (const Backup::Error& error) {
        if (error.failure() == Backup::Failure::Cancelled)
            MessageBox::information(m_menu,
                                    QStringLiteral("Backup annullato: nessun file \u00E8 stato scritto."));
        else if (error.failure() == Backup::Failure::Read)
            MessageBox::error(m_menu,
                              QStringLiteral("Attenzione: non \u00E8 stato possibile leggere i dati del "
                                             "programma, quindi il backup non \u00E8 stato scritto."
                                             "\r\n\r\nAccertarsi di possedere i privilegi di lettura e "
                                             "scrittura nella cartella del programma."));
        else if (error.failure() == Backup::Failure::Busy)
            MessageBox::error(m_menu, kBusy);
        else
            MessageBox::error(m_menu,
                              QStringLiteral("Attenzione: non \u00E8 stato possibile scrivere il backup."
                                             "\r\n\r\nAccertarsi che la cartella scelta sia scrivibile "
                                             "e che il disco non sia pieno."));
        return;
    }
    // Reached only after a complete backup; a cancelled or failed one must not silence the
    // reminder. The date is stored as ISO text, the same form the restore writes.
    ProgramSettings::setValue(Backup::LastBackupKey(), now.date().toString(Qt::ISODate));
    ProgramSettings::setValue(kFolderKey, QFileInfo(path).absolutePath());
    refreshReminder();
    MessageBox::information(m_menu, QStringLiteral("Backup completato: ") + counted(written.counts) +
                                        linksLeftOut(written.linksLeftOut));
}

// Tries two folders in turn and leaves in written the path that worked. That path means something
// only when the result is true: after a failure it names a file that was not made. Every false
// return has already shown its message, so the caller just stops.
bool BackupPanel::writeSafetyBackup(const QString& zipPath, QString& written) {
    const QDateTime now = Clock::now();
    // Beside the chosen backup; in the program folder when that folder cannot be written (a CD).
    for (const QString& folder : {safetyFolder(zipPath), ProgramFolder::path()}) {
        // The name is worked out again for each folder, because a name free in one may be taken in
        // the other.
        written = Backup::FreePath(folder, Backup::SafetyFileName(now));
        try {
            withProgress(m_menu, QStringLiteral("Backup dei dati attuali in corso..."),
                         [&](const Backup::Progress& p) {
                             return Backup::WriteBackup(ProgramFolder::path(), written, now, p);
                         });
            return true;
        } catch (const Backup::Error& error) {
            // A cancel ends the whole restore at once. Any other failure falls out of the catch
            // and the loop goes on to the program folder.
            if (error.failure() == Backup::Failure::Cancelled) {
                MessageBox::information(m_menu, QStringLiteral("Ripristino annullato.") + kUntouched);
                return false;
            }
        }
    }
    MessageBox::error(m_menu,
                      QStringLiteral("Attenzione: non \u00E8 stato possibile scrivere il backup dei "
                                     "dati attuali, quindi il ripristino non \u00E8 stato eseguito.") +
                          kUntouched);
    return false;
}

// Nothing on disk is replaced until RestoreBackup runs. The steps before it can each stop the
// restore, and their order matters: the question needs the checked manifest, and the safety backup
// must be complete before the data are touched.
void BackupPanel::btnRipristinaClick() {
    const QString path = FileDialog::getOpenFileName(
        m_menu, QStringLiteral("Scegliere il backup da ripristinare"), kFilter, lastFolder());
    if (path.isEmpty())
        return;
    Backup::Inspection inspection;
    try {
        inspection = withProgress(m_menu, QStringLiteral("Verifica del backup in corso..."),
                                  [&](const Backup::Progress& p) { return Backup::InspectBackup(path, p); });
    } catch (const Backup::Error& error) {
        // A cancel during the check gets no message, since the user asked for it and nothing has
        // been written yet.
        if (error.failure() != Backup::Failure::Cancelled)
            MessageBox::error(m_menu, refusal(error));
        return;
    }
    const Backup::Counts& counts = inspection.manifest.counts;
    // Makes No the proposed answer for a backup without cards, so that pressing Enter out of habit
    // does not empty the archives.
    const bool noCards = counts.shooters == 0 && counts.weapons == 0;
    if (!MessageBox::confirm(m_menu, askRestore(inspection.manifest),
                             noCards ? MessageBox::Proposed::No : MessageBox::Proposed::Yes))
        return;
    QString safety;
    if (!writeSafetyBackup(path, safety))
        return;
    // Filled only if the restore succeeds; an empty list adds nothing to the final message.
    QList<Backup::Renamed> renamed;
    try {
        renamed = withProgress(
            m_menu, QStringLiteral("Ripristino dei dati in corso..."),
            [&](const Backup::Progress& p) { return Backup::RestoreBackup(path, ProgramFolder::path(), p); });
    } catch (const Backup::Error& error) {
        // Three endings: a cancel, data that could not all be put back, and the rest through
        // refusal. NotPutBack has to be caught before refusal, whose default text would say that
        // nothing changed.
        if (error.failure() == Backup::Failure::Cancelled)
            MessageBox::information(m_menu, QStringLiteral("Ripristino annullato.") + kUntouched);
        else if (error.failure() == Backup::Failure::NotPutBack)
            MessageBox::error(m_menu, notPutBack(error.detail(), safety));
        else
            MessageBox::error(m_menu, refusal(error));
        return;
    }
    // The data on disk are now exactly those of the chosen backup: a backup of them exists.
    ProgramSettings::setValue(Backup::LastBackupKey(), Clock::today().toString(Qt::ISODate));
    // Sent before the closing message, and only once RestoreBackup has returned normally, so
    // listeners can reload from the new data.
    emit dataRestored();
    refreshReminder();
    MessageBox::information(m_menu,
                            QStringLiteral("Ripristino completato: ") + counted(inspection.manifest.counts) +
                                QStringLiteral("\r\n\r\nI dati precedenti sono stati salvati in:\r\n") +
                                QDir::toNativeSeparators(safety) + renamedText(renamed));
}
