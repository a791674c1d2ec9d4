/*
 * Builds the two printed card pages in millimetres, then puts one card on them. The layout
 * functions place strips, boxes and labels, largely from the two tables, and leave named text and
 * picture objects behind. The page functions start from a new layout for each card, place the
 * scaled photo in imgLogo, and let fillTexts match card fields to objects by name. Those names are
 * the only link, so renaming an object or a field leaves its box without the card's value.
 */
#include "output/cardpages.h"

#include "common/textrules.h"
#include "kit/toolwindow.h"
#include "output/reportrenderer.h"

namespace {
const QColor kRoyalBlue(0x41, 0x69, 0xE1);
const QColor kLightSteelBlue(0xB0, 0xC4, 0xDE);
const QColor kLavender(0xE6, 0xE6, 0xFA);
const QColor kGold(0xFF, 0xD7, 0x00);

ReportFont arial(double points, bool bold = false) {
    return ReportFont{QStringLiteral("Arial"), points, bold};
}

// One labelled field of the shooter card, in millimetres. Rows step by 14: the strip at 153 ends
// at 157.8, its value box runs from 158 to 164, and the next strip starts at 167. Across a row,
// boxes are 2 mm apart and end at 189.
struct ShooterBox {
    double top; // of the label strip
    double x;
    double width;
    const char* label; // UTF-8
    const char* object;
    bool centred = false;
};

// Strips 4.8 mm high; the value box starts 5 mm below the strip's top and is 6 mm high.
const ShooterBox kShooterBoxes[] = {
    {153, 1, 58, "LUOGO DI NASCITA", "txtLuogoNasc"},
    {153, 61, 32, "DATA DI NASCITA", "txtDataNasc"},
    {153, 95, 16, "SESSO", "txtSesso", true},
    {153, 113, 76, "INDIRIZZO", "txtIndirizzo"},
    {167, 1, 58, "CITTA'", "txtCitta"},
    {167, 61, 32, "CAP", "txtCap"},
    {167, 95, 45, "NAZIONE", "txtNazione"},
    {167, 142, 47, "CODICE FISCALE", "txtCodFisc"},
    {181, 1, 92, "DATA SCADENZA CERTIFICATO MEDICO", "txtStudio"},
    {181, 95, 94, "ENTE SPORTIVO DI AFFILIAZIONE", "txtEnte"},
    {195, 1, 92, "PROFESSIONE", "txtProfessione"},
    {195, 95, 45, "GRUPPO SANGUIGNO", "txtGruppo"},
    {195, 142, 47, "CITTADINANZA", "txtCittadinanza"},
    {209, 1, 62, "TESSERA N.", "txtTessera"},
    {209, 65, 28, "QUOTA: \u20AC", "txtQuota"},
    {209, 95, 45, "DATA RILASCIO", "txtInizioTes"},
    {209, 142, 47, "DATA SCADENZA", "txtFineTes"},
    {223, 1, 92, "E-MAIL", "txtEmail"},
    {223, 95, 45, "TEL. CASA", "txtTel"},
    {223, 142, 47, "TEL. CELLULARE", "txtCel"},
    {237, 1, 92, "PORTO D'ARMI", "txtPorto"},
    {237, 95, 45, "DATA RILASCIO", "txtInizioPor"},
    {237, 142, 47, "DATA SCADENZA", "txtFinePor"},
    {251, 1, 188, "ARMI UTILIZZATE", "txtArmi"},
    {265, 1, 188, "NOTE", "txtNote"},
};

// One labelled field of the weapon card; the label stands on the bare page instead of a coloured
// strip. The last row, at 243, has its box from 248 to 254, just clear of the notes title at 257.
struct WeaponBox {
    double labelTop; // the box starts 5 mm below it and is 6 mm high
    double x;
    double width;
    const char* label;
    const char* object;
};

const WeaponBox kWeaponBoxes[] = {
    {145, 1, 92, "TIPO ARMA:", "txtMunizioni"},        {145, 97, 92, "ANNO:", "txtAnno"},
    {159, 1, 188, "ACCESSORI:", "txtAccessori"},       {173, 1, 92, "MATRICOLA N.", "txtMatricola"},
    {173, 97, 92, "PESO IN KG:", "txtPeso"},           {187, 1, 92, "CALIBRO:", "txtCalibro"},
    {187, 97, 92, "DIMENSIONI:", "txtDimensioni"},     {201, 1, 188, "COMPONENTI:", "txtComponenti"},
    {215, 1, 188, "LUOGO CONSERVAZIONE:", "txtLuogo"}, {229, 1, 188, "PROPRIETARIO:", "txtProprietario"},
    {243, 1, 92, "CODICE FISCALE:", "txtCodFisc"},     {243, 97, 92, "TEL. CELLULARE:", "txtRecapito"},
};

// A value is printed exactly as typed, trimmed, and always on one line.
QString oneLine(const QString& text) {
    QString line = Trim(text);
    // Each break character becomes one space, so a Windows line end (CR and LF) leaves two spaces.
    for (QChar& ch : line) {
        if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
            ch = QLatin1Char(' ');
    }
    return line;
}

// Every text object named "txt" + a field of the card prints that field.
template <class Card> void fillTexts(ReportLayout& layout, const CardTexts& card) {
    // The placeholder text is overwritten even when the card has no text at that index, since at()
    // then gives an empty string. Fields without a text object on the page are skipped.
    const auto& fields = Card::fields();
    for (int i = 0; i < Card::FieldCount; ++i) {
        const QString object = QStringLiteral("txt") + QLatin1String(fields[i].name);
        if (ReportItem* item = layout.find(object); item && item->kind == ReportItem::Kind::Text)
            item->text = oneLine(card.at(i));
    }
}

// Photos come to the page no larger than its resolution needs; one that cannot even be scaled
// down for lack of memory is a failure, not a blank box.
QImage pagePhoto(const QImage& photo, const QSizeF& boxMm) {
    constexpr double kDotsPerMm = 300 / 25.4;
    // For the 188 by 140 mm shooter box, at about 11.81 dots per mm, the limit is 2220 by 1654
    // pixels. A 4000 by 3000 photo comes out at 2205 by 1654, and a smaller one is never enlarged.
    const QSize most = (boxMm * kDotsPerMm).toSize();
    if (photo.isNull() || (photo.width() <= most.width() && photo.height() <= most.height()))
        return photo;
    QImage scaled = photo.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // An absent photo has already returned above, so a null image here means that scaling failed.
    if (scaled.isNull())
        throw ReportError("the photo is too large to be printed");
    return scaled;
}

void setPhoto(ReportLayout& layout, const QImage& photo) {
    // Needs a layout that holds an imgLogo picture, as both card layouts do; the box's size there
    // sets the pixel limit.
    ReportItem* item = layout.find(QStringLiteral("imgLogo"));
    item->picture = pagePhoto(photo, item->rect.size());
}
} // namespace

ReportLayout ShooterCardLayout() {
    ReportLayout layout(QPageLayout::Portrait);
    ReportPage& page = layout.addPage();
    page.addBox(QRectF(1, 1, 188, 8), kRoyalBlue, kRoyalBlue);
    page.addText(QStringLiteral("txtTiratore"), QRectF(2, 2.2, 186, 6), QStringLiteral("Nome"), arial(12),
                 Qt::AlignCenter)
        .color = Qt::white;
    page.addPicture(QStringLiteral("imgLogo"), QRectF(1, 11, 188, 140));
    for (const ShooterBox& box : kShooterBoxes) {
        const QRectF strip(box.x, box.top, box.width, 4.8);
        page.addBox(strip, kRoyalBlue, kRoyalBlue);
        // Labels get no name, so fillTexts, which looks objects up by name, cannot overwrite them.
        ReportItem& label = page.addText(QString(), strip, QString::fromUtf8(box.label), arial(8, true),
                                         Qt::AlignLeft | Qt::AlignVCenter);
        label.color = Qt::white;
        label.padding = QMarginsF(1, 0, 0, 0);

        const QRectF valueBox(box.x, box.top + 5, box.width, 6);
        page.addBox(valueBox, QColor(), Qt::black);
        ReportItem& value = page.addText(QLatin1String(box.object), valueBox, QString(), arial(8),
                                         (box.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        value.padding = QMarginsF(1, 0, 1, 0);
    }
    return layout;
}

ReportLayout WeaponCardLayout() {
    ReportLayout layout(QPageLayout::Portrait);
    ReportPage& page = layout.addPage();
    page.addBox(QRectF(1, 1, 188, 10), kLightSteelBlue, Qt::black);
    page.addText(QStringLiteral("txtArma"), QRectF(3, 3.2, 184, 6), QStringLiteral("SCHEDA TECNICA ARMA"),
                 arial(12), Qt::AlignCenter);
    page.addPicture(QStringLiteral("imgLogo"), QRectF(1, 14, 188, 112));

    // The value line fits inside this box, which runs from 49 to 141: label to 88.8, euro sign
    // from 91 to 96, amount from 98 to 138.8.
    page.addBox(QRectF(49, 131, 92, 8), QColor(), Qt::black);
    page.addText(QString(), QRectF(68, 132.8, 20.8, 5), QStringLiteral("Valore:"), arial(11));
    page.addPicture(QStringLiteral("imgEuro"), QRectF(91, 132.8, 5, 5),
                    SvgImage(QStringLiteral(":/output/euro.svg"), QSize(120, 120)));
    page.addText(QStringLiteral("txtPrezzo"), QRectF(98, 132.8, 40.8, 5), QStringLiteral("0,00"), arial(11));

    for (const WeaponBox& box : kWeaponBoxes) {
        page.addText(QString(), QRectF(box.x, box.labelTop, box.width, 5), QString::fromUtf8(box.label),
                     arial(8));
        const QRectF valueBox(box.x, box.labelTop + 5, box.width, 6);
        page.addBox(valueBox, QColor(), Qt::black);
        // Unlike the shooter card's values, this one is given no vertical centring, only 1 mm of
        // padding at the top.
        page.addText(QLatin1String(box.object), valueBox, QString(), arial(8)).padding =
            QMarginsF(1, 1, 1, 0);
    }

    page.addBox(QRectF(1, 257, 188, 5.8), kLavender, Qt::black);
    page.addText(QString(), QRectF(1, 257, 188, 5.8), QStringLiteral("NOTE:"), arial(9), Qt::AlignCenter);
    page.addBox(QRectF(1, 263, 188, 6), QColor(), Qt::black);
    page.addText(QStringLiteral("txtNote"), QRectF(1, 263, 188, 6), QString(), arial(8)).padding =
        QMarginsF(1, 1, 1, 0);

    page.addBox(QRectF(1, 270, 188, 5.8), kGold, Qt::black);
    page.addText(QStringLiteral("txtCalce"), QRectF(1, 270, 188, 5.8), QStringLiteral("Data e ora stampa"),
                 arial(8), Qt::AlignCenter);
    return layout;
}

ReportLayout ShooterCardPage(const CardTexts& card, const QImage& photo) {
    ReportLayout layout = ShooterCardLayout();
    setPhoto(layout, photo);
    fillTexts<TSchedaTiratore>(layout, card);
    return layout;
}

ReportLayout WeaponCardPage(const CardTexts& card, const QImage& photo, const QDateTime& printedAt) {
    ReportLayout layout = WeaponCardLayout();
    setPhoto(layout, photo);
    fillTexts<TSchedaArma>(layout, card);
    // txtCalce is filled by hand because its text comes from the print time, not from a card
    // field; otherwise the placeholder would be printed.
    layout.setText(QStringLiteral("txtCalce"), PrintedAtText(printedAt));
    return layout;
}

QString PrintedAtText(const QDateTime& moment) {
    // Date and time come from the same moment, so a page printed around midnight cannot pair one
    // day's date with the next day's time.
    return QStringLiteral("Stampa eseguita in data ") + DateText(moment.date()) +
           QStringLiteral(" alle ore ") + TimeText(moment.time());
}
