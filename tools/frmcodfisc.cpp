/*
 * Checks the fiscal code in the text field and reports the verdict in a message box. The
 * constructor fills the form and hands the field and the two buttons to setUpCheck, while runCheck
 * turns the result of CheckFiscalCode into a message. A wrong length keeps the dialog open for
 * correction; the other two verdicts close it.
 */
#include "tools/frmcodfisc.h"

#include "ui_frmcodfisc.h"

#include "common/fiscalcode.h"
#include "common/textrules.h"
#include "kit/fieldkit.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "kit/toolwindow.h"

TfrmCodFisc::TfrmCodFisc(QWidget* owner, const QString& code)
    : CheckDialog(owner), m_ui(std::make_unique<Ui::TfrmCodFisc>()) {
    m_ui->setupUi(this);
    Modal::makeFixedWindow(*this, QSize(478, 254));
    m_ui->imgBanner->setPixmap(SvgPixmap(QStringLiteral(":/tools/codfisc_banner.svg"), QSize(454, 64), this));
    m_ui->txtCodFisc->setText(code);
    setUpCheck(m_ui->txtCodFisc, m_ui->btnControlla, m_ui->btnChiudi);
    // What the user types is kept trimmed and in capitals (only a-z change).
    FieldKit::rewriteText(
        m_ui->txtCodFisc, [](const QString& text) { return UpperAscii(Trim(text)); },
        FieldKit::Rewrite::TypedChangeOnly);
}

// Defined here because the header only declares Ui::TfrmCodFisc, and unique_ptr needs the complete
// type to delete it.
TfrmCodFisc::~TfrmCodFisc() = default;

void TfrmCodFisc::runCheck() {
    switch (CheckFiscalCode(m_ui->txtCodFisc->text())) {
    case FiscalCodeCheck::WrongLength:
        MessageBox::warning(this, QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 "
                                                 "caratteri alfanumerici."));
        refocusField();
        return;
    case FiscalCodeCheck::Valid:
        MessageBox::information(this, QStringLiteral("Il codice fiscale digitato è VALIDO."));
        break;
    case FiscalCodeCheck::Wrong:
        MessageBox::warning(this, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
        break;
    }
    // Reached for both Valid and Wrong, so an accepted dialog means that the check was made, not
    // that the code is right.
    accept();
}
