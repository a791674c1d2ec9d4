/*
 * Composes the shooter page from the card texts copied at construction and sends it to the
 * printer, with a warning when that fails.
 */
#include "output/frmstampatiratori.h"

#include "kit/messagebox.h"
#include "output/cardpages.h"
#include "output/reportrenderer.h"

TfrmStampaTiratori::TfrmStampaTiratori(QWidget* owner, const CardTexts& cardOnScreen,
                                       const QImage& photoOnScreen)
    : CardPrintScreen(owner, QStringLiteral(" Stampa scheda"), QStringLiteral("Stampa"), Look::PrinterOnly,
                      photoOnScreen),
      m_card(cardOnScreen) {
    setObjectName(QStringLiteral("TfrmStampaTiratori"));
}

void TfrmStampaTiratori::btnStampaClick() {
    try {
        // The photo is asked for at the click, because the base class copies it only when the
        // screen shows. Composing the page inside the try gives its failures the same warning.
        ReportOutput::print(this, ShooterCardPage(m_card, photoToPrint()));
    } catch (const std::exception&) {
        MessageBox::warning(this,
                            QStringLiteral("Attenzione: la stampa non \u00E8 andata a buon fine.\n\r\n\r"
                                           "Si consiglia di ridurre le dimensioni della foto."));
    }
    // Printed, cancelled or failed: the screen has done its one job.
    accept();
}
