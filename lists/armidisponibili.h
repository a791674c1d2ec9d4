#pragma once
// The summary of weapons for sale: every weapon whose for-sale mark is "Sì", in the weapon layout;
// a double click shows the card in the weapon editor.

#include "core/lists/recall.h"
#include "lists/summaryscreen.h"

class TfrmArmi_Disponibili : public SummaryScreen {
    Q_OBJECT
public:
    TfrmArmi_Disponibili(QWidget* owner, WeaponRecall showInWeaponEditor);

protected:
    void listCards(ListLines& lines) override;
    void recallLine(const QString& line) override;

private:
    WeaponRecall m_showInWeaponEditor;
};
