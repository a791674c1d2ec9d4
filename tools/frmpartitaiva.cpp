#include "tools/frmpartitaiva.h"

#include "ui_frmpartitaiva.h"

#include "common/textrules.h"
#include "common/vatnumber.h"
#include "kit/fieldkit.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "kit/toolwindow.h"

#include <QRegularExpressionValidator>

#include <algorithm>

TfrmPartitaIva::TfrmPartitaIva(QWidget* owner, const QString& number)
    : CheckDialog(owner), m_ui(std::make_unique<Ui::TfrmPartitaIva>()) {
    m_ui->setupUi(this);
    Modal::makeFixedWindow(*this, QSize(480, 254));
    m_ui->imgBanner->setPixmap(
        SvgPixmap(QStringLiteral(":/tools/partitaiva_banner.svg"), QSize(454, 64), this));
    // The editors hand over their fiscal-code field, up to 16 digits: the check must see all of it
    // (and give the length warning), so the typing limit of 11 never cuts a longer handed-over text.
    m_ui->txtPartitaIva->setMaxLength(
        std::max(m_ui->txtPartitaIva->maxLength(), static_cast<int>(number.size())));
    m_ui->txtPartitaIva->setText(number);
    setUpCheck(m_ui->txtPartitaIva, m_ui->btnControlla, m_ui->btnChiudi);
    // Digits, Backspace, Delete and the left and right arrows; every other key (Tab, Home, End,
    // letters, blanks, punctuation, shortcuts) is discarded. Enter moves on to "Controlla".
    FieldKit::filterKeys(m_ui->txtPartitaIva, FieldKit::DigitKey);
    // Pasting from the context menu is no key: the validator keeps the field to digits there too.
    m_ui->txtPartitaIva->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_ui->txtPartitaIva));
}

TfrmPartitaIva::~TfrmPartitaIva() = default;

void TfrmPartitaIva::runCheck() {
    const QString number = UpperAscii(m_ui->txtPartitaIva->text());
    if (number.size() != 11) {
        MessageBox::warning(this, QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 "
                                                 "caratteri numerici."));
        refocusField();
        return;
    }
    if (VatNumberIsCorrect(number)) {
        const QString office = VatOfficeOfNumber(number);
        const QString issued =
            office.isEmpty()
                ? QStringLiteral(
                      "L'Ufficio IVA che lo ha rilasciato non è presente nell'elenco del programma.")
                : QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di ") + office +
                      QLatin1Char('.');
        MessageBox::information(
            this, QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n") + issued);
    } else {
        MessageBox::warning(this, QStringLiteral("Attenzione: il numero di partita IVA digitato risulta "
                                                 "ERRATO!\r\n\r\nNon è quindi possibile fornire informazioni "
                                                 "relative all'Ufficio IVA che lo ha rilasciato."));
    }
    accept();
}
