#pragma once
// "Armi con proprietario non in regola": the weapons whose owner, looked up in the shooters archive,
// has an expired firearms licence or membership card, or is not in that archive at all. Both
// archives are read once per opening. Enter or a double click recalls the weapon card into the
// weapon editor; "Stampa" prints the list.

#include "core/board/boardcards.h"
#include "core/lists/recall.h"
#include "kit/fixedwindow.h"

class BoardTable;
class QLabel;

class TfrmArmiNonInRegola : public FixedWindow {
    Q_OBJECT
public:
    TfrmArmiNonInRegola(QWidget* owner, WeaponRecall showInWeaponEditor);

    void btnStampaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void recallWeapon(int weapon);

    WeaponRecall m_showInWeaponEditor;
    WeaponTable m_weapons;
    BoardTable* m_grdArmi = nullptr;
    QLabel* m_lblConteggio = nullptr;
};
