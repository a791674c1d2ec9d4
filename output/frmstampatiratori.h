#pragma once
// Prints the shooter card on screen (unsaved changes included) on one A4 page, through the print
// dialog with the default printer preselected.

#include "archive/records.h"
#include "output/cardpages.h"
#include "output/cardprintscreen.h"

class TfrmStampaTiratori : public CardPrintScreen {
    Q_OBJECT
public:
    TfrmStampaTiratori(QWidget* owner, const CardTexts& cardOnScreen, const QImage& photoOnScreen);

protected:
    void btnStampaClick() override;

private:
    CardTexts m_card;
};
