#pragma once
// The weapon editor: one weapon card at a time, browsed, typed, duplicated and saved. The card on
// screen lives only in the controls; its number is the text of lblPosizione (empty for a card not
// yet stored). The shell makes it the first time the weapons are entered, then shows and hides it.

#include "archive/records.h"
#include "kit/cardeditor.h"
#include "weapons/weaponview.h"

#include <QImage>
#include <QWidget>

namespace FieldKit {
class StatusLine;
}

class TfrmArmi : public QWidget {
    Q_OBJECT
public:
    explicit TfrmArmi(QWidget* parent = nullptr);

    // Puts stored card `number` on screen with its photo; the focus and the status line stay.
    void ShowCard(int number, const TSchedaArma& card);
    // An empty new card with the blank photo, the focus on the type of weapon.
    void ClearCard();
    // The card as the controls show it, ready to be stored.
    TSchedaArma cardOnScreen() const;
    // The picture the photo box holds (the blank picture when the card has no photo).
    QImage photoOnScreen() const;
    // The owner import: the shooter's name, fiscal code and mobile number become the owner's.
    void setOwner(const TSchedaTiratore& shooter);

signals:
    // The window was closed (cmdEsci or the title bar); nothing was saved.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void browse(Browse step);
    void cmdDuplicaClick();
    void cmdSalvaClick();
    CardEditorParts editorParts();
    void connectCommands();
    void connectScreens();
    void cmdFileClick();
    void btnCodFiscClick();

    WeaponView v;
    FieldKit::StatusLine* m_statusLine = nullptr;
};
