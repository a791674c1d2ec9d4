#pragma once
// The shooter editor: one shooter card at a time, shown, typed and stored. The card on screen
// lives only in the controls; its number in the archive is the text of lblPosizione, empty for a
// card not stored yet. The editor browses the archive, starts, duplicates and saves cards, and
// opens the screens that search, summarise, print, export and check.

#include "archive/records.h"
#include "kit/cardeditor.h"
#include "shooters/tiratoriview.h"

#include <QImage>
#include <QWidget>

class QLineEdit;

class TfrmTiratori : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTiratori(QWidget* parent = nullptr);

    // Puts stored card `number` on screen with its photo; the focus and the status line stay.
    void ShowCard(int number, const TSchedaTiratore& card);
    // Empties the screen for a new card and puts the focus on the name.
    void ClearCard();
    // The card as the controls hold it, and the photo box's picture.
    TSchedaTiratore cardOnScreen() const;
    QImage photoOnScreen() const;
    // Opens the expiry board over the editor; a recalled card comes to this editor.
    void cmdScadenzarioClick();

signals:
    // The window was closed (its exit button or the close box); nothing is saved.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void browse(Browse step);
    void cmdDuplicaClick();
    void cmdSalvaClick();
    CardEditorParts editorParts() const;
    void openDatePicker(QLineEdit* field, const QString& tag);

    // The screens the toolbar and the small buttons open.
    void connectOtherScreens();
    void cmdTrovaClick();
    void cmdScadCertClick();
    void cmdScaduteClick();
    void cmdEsportaClick();
    void cmdStampaClick();
    void cmdAnteprimaClick();
    void cmdFileClick();
    void cmdGuidaClick();
    void btnCodFiscClick();
    void btnWebcamClick();
    void btnEmailClick();

    TiratoriView v;
};
