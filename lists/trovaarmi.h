#pragma once
// The weapon search: ten filters over the weapons file. With the tag "armi" a recalled card is shown
// in the weapon editor; any other tag loads nothing (the screen still closes).

#include "core/lists/recall.h"
#include "lists/searchscreen.h"

class TfrmTrovaArmi : public SearchScreen {
    Q_OBJECT
public:
    TfrmTrovaArmi(QWidget* owner, const QString& tag, WeaponRecall showInWeaponEditor);

protected:
    void listCards(const CardFilter& filter, ListLines& lines) override;
    void recallLine(const QString& line) override;

private:
    WeaponRecall m_showInWeaponEditor;
};
