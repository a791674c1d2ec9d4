#pragma once
// Shows the shooter card on screen (unsaved changes included) in the print preview at 100 %, from
// which the user may print it.

#include "archive/records.h"
#include "output/cardprintscreen.h"

class TfrmAnteprimaTiratori : public CardPrintScreen {
    Q_OBJECT
public:
    TfrmAnteprimaTiratori(QWidget* owner, const TSchedaTiratore& cardOnScreen, const QImage& photoOnScreen);

protected:
    void btnStampaClick() override;

private:
    TSchedaTiratore m_card;
};
