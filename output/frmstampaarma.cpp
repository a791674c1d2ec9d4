#include "output/frmstampaarma.h"

#include "common/clock.h"
#include "output/cardpages.h"
#include "output/reportrenderer.h"

TfrmStampaArma::TfrmStampaArma(QWidget* owner, const CardTexts& cardOnScreen, const QImage& photoOnScreen)
    : CardPrintScreen(owner, QStringLiteral(" Stampa scheda"), QStringLiteral("Stampa"), Look::Sections,
                      photoOnScreen),
      m_card(cardOnScreen) {
    setObjectName(QStringLiteral("TfrmStampaArma"));
}

void TfrmStampaArma::btnStampaClick() {
    try {
        ReportOutput::print(this, WeaponCardPage(m_card, photoToPrint(), Clock::now()));
    } catch (const std::exception&) {
        // Left to the program's own handler, which shows this text; the screen stays open so the
        // user can try again or give up with "Annulla".
        throw ReportError("La stampa della scheda dell'arma non \xC3\xA8 riuscita");
    }
    accept();
}
