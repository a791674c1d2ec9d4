/*
 * Composes the shooter page from the card texts copied at construction and the photo kept by the
 * base class, and opens it in the print preview.
 */
#include "output/frmanteprimatiratori.h"

#include "kit/messagebox.h"
#include "output/cardpages.h"
#include "output/reportrenderer.h"

TfrmAnteprimaTiratori::TfrmAnteprimaTiratori(QWidget* owner, const CardTexts& cardOnScreen,
                                             const QImage& photoOnScreen)
    : CardPrintScreen(owner, QStringLiteral(" Anteprima di stampa"), QStringLiteral("Mostra anteprima"),
                      Look::Sections, photoOnScreen),
      m_card(cardOnScreen) {
    setObjectName(QStringLiteral("TfrmAnteprimaTiratori"));
}

void TfrmAnteprimaTiratori::btnStampaClick() {
    try {
        // The page is built inside the try, so a failure in composing it gives the same warning as
        // a failed preview.
        ReportOutput::preview(this, ShooterCardPage(m_card, photoToPrint()));
    } catch (const std::exception&) {
        MessageBox::warning(this,
                            QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non "
                                           "\u00E8 andata a buon fine.\n\r\n\r"
                                           "Si consiglia di ridurre le dimensioni della foto."));
    }
    // Reached after the warning too: the screen closes either way.
    accept();
}
