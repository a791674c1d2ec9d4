#pragma once
// Backup and restore on the start menu: the buttons "Backup" and "Ripristina" and the reminder line
// lblBackup, shown when the last backup is more than 30 days old or there has never been one.

#include "core/backup/backupcontents.h"

#include <QObject>

class QLabel;
class QToolButton;
class QWidget;

class BackupPanel : public QObject {
    Q_OBJECT
public:
    // Places its controls on the start menu's panel; menu owns it and parents its messages.
    BackupPanel(QWidget* panel, QWidget* menu);

    QToolButton* backupButton() const { return btnBackup; }
    QToolButton* restoreButton() const { return btnRipristina; }
    // Shows or hides the reminder line for today's date and the last backup's.
    void refreshReminder();

signals:
    // The program's data were replaced by a backup's.
    void dataRestored();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnBackupClick();
    void btnRipristinaClick();
    bool writeSafetyBackup(const QString& zipPath, QString& written);

    QWidget* m_menu;
    QToolButton* btnBackup;
    QToolButton* btnRipristina;
    QLabel* lblBackup;
};
