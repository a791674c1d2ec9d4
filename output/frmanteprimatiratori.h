#pragma once
// Shows the shooter card on screen (unsaved changes included) in the print preview at 100 %, from
// which the user may print it.

#include "archive/records.h"
#include "output/cardpages.h"
#include "output/cardprintscreen.h"

class TfrmAnteprimaTiratori : public CardPrintScreen {
    Q_OBJECT
public:
    TfrmAnteprimaTiratori(QWidget* owner, const CardTexts& cardOnScreen, const QImage& photoOnScreen);

protected:
    void btnStampaClick() override;

private:
    CardTexts m_card;
};
