#pragma once
// Prints the weapon card on screen (unsaved changes included) on one A4 page with the date and
// time of printing. A failure is left to the program's own handler and the screen stays open.

#include "archive/records.h"
#include "output/cardpages.h"
#include "output/cardprintscreen.h"

class TfrmStampaArma : public CardPrintScreen {
    Q_OBJECT
public:
    TfrmStampaArma(QWidget* owner, const CardTexts& cardOnScreen, const QImage& photoOnScreen);

protected:
    void btnStampaClick() override;

private:
    CardTexts m_card;
};
