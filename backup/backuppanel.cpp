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
#include <QStandardPaths>
#include <QToolButton>

namespace {
constexpr int kSteps = 1000;
const QString kFolderKey = QStringLiteral("Backup/Cartella");
const QString kFilter = QStringLiteral("Backup di Radavadi (*.zip)");
const QString kUntouched = QStringLiteral("\r\n\r\nI dati attuali non sono stati modificati.");

QString counted(const Backup::Counts& counts) {
    return QStringLiteral("%1 schede tiratori, %2 schede armi, %3 file.")
        .arg(counts.shooters)
        .arg(counts.weapons)
        .arg(counts.files);
}

QString refusal(Backup::Failure failure) {
    switch (failure) {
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
    case Backup::Failure::Damaged:
        return QStringLiteral("Il file di backup \u00E8 danneggiato o incompleto: il ripristino non \u00E8 "
                              "possibile.") +
               kUntouched;
    default:
        return QStringLiteral("Attenzione: il ripristino non \u00E8 riuscito.") + kUntouched;
    }
}

QString askRestore(const Backup::Manifest& manifest) {
    return QStringLiteral("Backup del ") + manifest.made.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" alle ") + manifest.made.toString(QStringLiteral("HH:mm")) + QStringLiteral(": ") +
           counted(manifest.counts) +
           QStringLiteral(
               "\r\n\r\nI dati attuali (archivi, foto, allegati, password e impostazioni) verranno "
               "sostituiti da quelli del backup; prima viene scritto un backup dei dati attuali "
               "accanto al file scelto.\r\n\r\nSi vuole ripristinare il backup adesso?");
}

// Runs one long step behind the progress window; "Annulla" stops it.
template <class Work> auto withProgress(QWidget* owner, const QString& label, Work work) {
    WorkProgress progress(owner, label, kSteps, true);
    return work([&progress](qint64 done, qint64 total) {
        progress.step(total > 0 ? static_cast<int>(done * kSteps / total) : 0);
        return !progress.cancelled();
    });
}

QString lastFolder() {
    const QString folder = ProgramSettings::value(kFolderKey).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

// Beside the chosen backup, unless that lies among the data the restore replaces.
QString safetyFolder(const QString& zipPath) {
    const QString folder = QFileInfo(zipPath).absolutePath();
    const QDir program(ProgramFolder::path());
    for (const QString& data : Backup::DataFolders()) {
        const QString replaced = QFileInfo(program.filePath(data)).absoluteFilePath();
        if (folder == replaced || folder.startsWith(replaced + QLatin1Char('/')))
            return ProgramFolder::path();
    }
    return folder;
}
} // namespace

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
    lblBackup->setGeometry(386, 648, 560, 34);
    lblBackup->setFont(ScreenFont(QStringLiteral("Verdana"), 12, true));
    lblBackup->setStyleSheet(QStringLiteral("color: #B22222;"));

    connect(btnBackup, &QToolButton::clicked, this, &BackupPanel::btnBackupClick);
    connect(btnRipristina, &QToolButton::clicked, this, &BackupPanel::btnRipristinaClick);
    menu->installEventFilter(this);
    refreshReminder();
}

bool BackupPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_menu && event->type() == QEvent::Show)
        refreshReminder();
    return QObject::eventFilter(watched, event);
}

void BackupPanel::refreshReminder() {
    const QString text =
        Backup::ReminderText(ProgramSettings::value(Backup::LastBackupKey()), Clock::today());
    lblBackup->setText(text);
    lblBackup->setVisible(!text.isEmpty());
}

void BackupPanel::btnBackupClick() {
    const QDateTime now = Clock::now();
    const QString path = FileDialog::getSaveFileName(m_menu, QStringLiteral("Backup dei dati"), kFilter,
                                                     QDir(lastFolder()).filePath(Backup::FileName(now)),
                                                     QStringLiteral("zip"));
    if (path.isEmpty())
        return;
    Backup::Counts counts;
    try {
        counts = withProgress(m_menu, QStringLiteral("Backup dei dati in corso..."),
                              [&](const Backup::Progress& p) {
                                  return Backup::WriteBackup(ProgramFolder::path(), path, now, p);
                              });
    } catch (const Backup::Error& error) {
        if (error.failure() == Backup::Failure::Cancelled)
            MessageBox::information(m_menu,
                                    QStringLiteral("Backup annullato: nessun file \u00E8 stato scritto."));
        else
            MessageBox::error(m_menu,
                              QStringLiteral("Attenzione: non \u00E8 stato possibile scrivere il backup."
                                             "\r\n\r\nAccertarsi che la cartella scelta sia scrivibile "
                                             "e che il disco non sia pieno."));
        return;
    }
    ProgramSettings::setValue(Backup::LastBackupKey(), now.date().toString(Qt::ISODate));
    ProgramSettings::setValue(kFolderKey, QFileInfo(path).absolutePath());
    refreshReminder();
    MessageBox::information(m_menu, QStringLiteral("Backup completato: ") + counted(counts));
}

bool BackupPanel::writeSafetyBackup(const QString& zipPath, QString& written) {
    const QDateTime now = Clock::now();
    // Beside the chosen backup; in the program folder when that folder cannot be written (a CD).
    for (const QString& folder : {safetyFolder(zipPath), ProgramFolder::path()}) {
        written = Backup::FreePath(folder, Backup::SafetyFileName(now));
        try {
            withProgress(m_menu, QStringLiteral("Backup dei dati attuali in corso..."),
                         [&](const Backup::Progress& p) {
                             return Backup::WriteBackup(ProgramFolder::path(), written, now, p);
                         });
            return true;
        } catch (const Backup::Error& error) {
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
        if (error.failure() != Backup::Failure::Cancelled)
            MessageBox::error(m_menu, refusal(error.failure()));
        return;
    }
    if (!MessageBox::confirm(m_menu, askRestore(inspection.manifest)))
        return;
    QString safety;
    if (!writeSafetyBackup(path, safety))
        return;
    try {
        withProgress(m_menu, QStringLiteral("Ripristino dei dati in corso..."),
                     [&](const Backup::Progress& p) {
                         Backup::RestoreBackup(path, ProgramFolder::path(), p);
                         return true;
                     });
    } catch (const Backup::Error& error) {
        if (error.failure() == Backup::Failure::Cancelled)
            MessageBox::information(m_menu, QStringLiteral("Ripristino annullato.") + kUntouched);
        else
            MessageBox::error(m_menu, refusal(error.failure()));
        return;
    }
    // The data on disk are now exactly those of the chosen backup: a backup of them exists.
    ProgramSettings::setValue(Backup::LastBackupKey(), Clock::today().toString(Qt::ISODate));
    emit dataRestored();
    refreshReminder();
    MessageBox::information(m_menu,
                            QStringLiteral("Ripristino completato: ") + counted(inspection.manifest.counts) +
                                QStringLiteral("\r\n\r\nI dati precedenti sono stati salvati in:\r\n") +
                                QDir::toNativeSeparators(safety));
}
