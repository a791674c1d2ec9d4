/*
 * Reads shooters from the archive and lays out their membership cards, ten to an A4 portrait
 * sheet, each with a photo and a QR code of the card number. ReadMembershipCards gathers the data;
 * BuildMembershipCards opens a page with cut marks for every ten cards and has addCard draw each
 * one. Card corners, marks and code positions all derive from cardOrigin or gridOrigin, so they
 * move together when the grid changes. Offsets inside a card are fixed millimetres and have to be
 * checked by hand if the card size changes.
 */
#include "deskoutputs/membershipcards.h"

#include "archive/archives.h"
#include "kit/photos.h"
#include "kit/toolwindow.h"

#include <qrencode.h>

#include <memory>

namespace {
constexpr int kCardsAcross = 2;
constexpr int kCardsDown = 5;
constexpr int kPerSheet = kCardsAcross * kCardsDown;
constexpr int kQuietZone = 4; // modules of white around the code, as readers expect
constexpr int kQrPixelsPerModule = 10;
constexpr double kMarkLength = 4;
constexpr double kMarkGap = 1; // between a mark and the cards
constexpr double kMarkThickness = 0.15;
const QColor kBand(0x1F, 0x3A, 0x5F);
const QColor kLabel(0x55, 0x5F, 0x6A);
const QColor kEdge(0xC0, 0xC8, 0xD0);

// The sheet's grid of cards, centred in the printable area of A4 portrait (190 x 277 mm).
QPointF gridOrigin() {
    // Half of what the cards leave free goes to each side. Cards of 85 x 54 mm, for example, would
    // give (190 - 170) / 2 = 10 across and (277 - 270) / 2 = 3.5 down.
    return QPointF((190 - kCardsAcross * kMembershipCardSize.width()) / 2,
                   (277 - kCardsDown * kMembershipCardSize.height()) / 2);
}

// Fills the sheet row by row, from 0 at the top left. Index 3 is 3 % 2 = column 1 and 3 / 2 = row
// 1, the right-hand card of the second row.
QPointF cardOrigin(int indexOnSheet) {
    const QPointF origin = gridOrigin();
    return QPointF(origin.x() + (indexOnSheet % kCardsAcross) * kMembershipCardSize.width(),
                   origin.y() + (indexOnSheet / kCardsAcross) * kMembershipCardSize.height());
}

void addMark(ReportPage& page, const QRectF& rect) {
    page.addBox(rect, Qt::black, QColor());
}

// Marks outside the grid along every cutting line: the cards touch, so one cut parts two of them.
void addCutMarks(ReportPage& page) {
    const QPointF origin = gridOrigin();
    const double width = kCardsAcross * kMembershipCardSize.width();
    const double height = kCardsDown * kMembershipCardSize.height();
    // Shifts each mark by half its thickness, so that its middle lies on the cutting line.
    const double half = kMarkThickness / 2;
    // Shortens the upper marks when the margin is narrow, so they do not start above the printable
    // area. With the grid 3.5 mm down, 2.5 mm remain after the gap. The lower marks use the same
    // length because the grid is centred.
    const double topLength = std::min(kMarkLength, origin.y() - kMarkGap);
    // Runs to kCardsAcross inclusive because two cards side by side have three vertical edges; the
    // rows likewise have six.
    for (int column = 0; column <= kCardsAcross; ++column) {
        const double x = origin.x() + column * kMembershipCardSize.width();
        addMark(page, QRectF(x - half, origin.y() - kMarkGap - topLength, kMarkThickness, topLength));
        addMark(page, QRectF(x - half, origin.y() + height + kMarkGap, kMarkThickness, topLength));
    }
    for (int row = 0; row <= kCardsDown; ++row) {
        const double y = origin.y() + row * kMembershipCardSize.height();
        addMark(page, QRectF(origin.x() - kMarkGap - kMarkLength, y - half, kMarkLength, kMarkThickness));
        addMark(page, QRectF(origin.x() + width + kMarkGap, y - half, kMarkLength, kMarkThickness));
    }
}

QImage placeholderPhoto() {
    // 420 x 540 is twenty times the 21 x 27 mm photo frame, so the placeholder keeps its
    // proportions.
    return SvgImage(QStringLiteral(":/deskoutputs/foto-mancante.svg"), QSize(420, 540));
}

void addCard(ReportPage& page, int indexOnSheet, const MembershipCard& card, const QString& rangeName) {
    const QPointF at = cardOrigin(indexOnSheet);
    // Turns millimetres measured from the card's own corner into a place on the page.
    const auto place = [&at](double x, double y, double w, double h) {
        return QRectF(at.x() + x, at.y() + y, w, h);
    };
    page.addBox(place(0, 0, kMembershipCardSize.width(), kMembershipCardSize.height()), Qt::white, kEdge)
        .outlineWidth = 0.1;
    ReportItem& band =
        page.addText(QStringLiteral("txtPoligono"), place(0, 0, kMembershipCardSize.width(), 8), rangeName,
                     ReportFont{QStringLiteral("Arial"), 9, true}, Qt::AlignCenter);
    band.fill = kBand;
    band.color = Qt::white;
    band.padding = QMarginsF(2, 0, 2, 0);

    ReportItem& photo = page.addPicture(QStringLiteral("imgFoto"), place(3, 11, 21, 27),
                                        card.photo.isNull() ? placeholderPhoto() : card.photo);
    photo.outline = kEdge;
    photo.outlineWidth = 0.1;

    // Small grey captions in the middle column. The photo ends at 3 + 21 = 24 mm and the text runs
    // from 27 to 57, just short of the QR code at 57.6; a wider column would run into the code.
    const auto label = [&](double y, const QString& text) {
        page.addText(QString(), place(27, y, 30, 3.5), text, ReportFont{QStringLiteral("Arial"), 6, false})
            .color = kLabel;
    };
    label(12, QStringLiteral("Tessera n."));
    page.addText(QStringLiteral("txtTessera"), place(27, 15.5, 30, 6), card.number,
                 ReportFont{QStringLiteral("Arial"), 11, true});
    label(24, QStringLiteral("Scadenza"));
    page.addText(QStringLiteral("txtScadenza"), place(27, 27.5, 30, 5), card.expiry,
                 ReportFont{QStringLiteral("Arial"), 9, false});
    page.addText(QStringLiteral("txtNominativo"), place(3, 41, 80, 6), card.name,
                 ReportFont{QStringLiteral("Arial"), 10, true});
    page.addText(QString(), place(3, 47.5, 80, 4), QStringLiteral("Tessera associativa"),
                 ReportFont{QStringLiteral("Arial"), 6, false})
        .color = kLabel;
    // Takes its place from the public function, so callers asking where a code lies get the very
    // rectangle used here.
    page.addPicture(QStringLiteral("imgQr"), MembershipCardQrPlace(indexOnSheet),
                    QrCodeImage(card.number, kQrPixelsPerModule));
}
} // namespace

// Returns a null image when the text is empty or the encoder fails. Version 0 lets the library
// pick the smallest code that holds the text, and the unique_ptr frees the code on both ways out.
QImage QrCodeImage(const QString& text, int pixelsPerModule) {
    const QByteArray utf8 = text.toUtf8();
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
    if (!code || utf8.isEmpty())
        return QImage();
    // The white border is counted on both sides. The smallest code has 21 modules, so 21 + 8 = 29,
    // which at 10 pixels each makes an image of 290 x 290.
    const int modules = code->width + 2 * kQuietZone;
    QImage image(modules * pixelsPerModule, modules * pixelsPerModule, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            if (!(code->data[y * code->width + x] & 1)) // bit 0 is a dark module
                continue;
            for (int dy = 0; dy < pixelsPerModule; ++dy) {
                // Each line is fetched through scanLine because QImage pads rows to four bytes:
                // 290 pixels take 292 bytes. One byte is one pixel in this format, so the fill
                // count equals the module's width.
                uchar* line = image.scanLine((y + kQuietZone) * pixelsPerModule + dy);
                std::fill_n(line + (x + kQuietZone) * pixelsPerModule, pixelsPerModule, uchar(0));
            }
        }
    }
    return image;
}

QRectF MembershipCardQrPlace(int indexOnSheet) {
    // The remainder lets a caller pass a card's index in the whole list: card 12 lies where card 2
    // does, on the second sheet.
    const QPointF at = cardOrigin(indexOnSheet % kPerSheet);
    return QRectF(at.x() + 57.6, at.y() + 10, 27, 27);
}

ReportLayout BuildMembershipCards(const QList<MembershipCard>& cards, const QString& rangeName) {
    ReportLayout layout(QPageLayout::Portrait);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const int onSheet = static_cast<int>(i % kPerSheet);
        // Cards 0, 10, 20 and so on open a new page, so last() below is always the sheet the card
        // belongs to. An empty list gives a layout without pages.
        if (onSheet == 0)
            addCutMarks(layout.addPage());
        addCard(layout.pages.last(), onSheet, cards.at(i), rangeName);
    }
    return layout;
}

// Keeps the order of the records given, and a record listed twice gives two cards. Names are added
// to skipped without clearing it first. Exceptions are left to the caller.
QList<MembershipCard> ReadMembershipCards(const QList<qint64>& records, QStringList& skipped) {
    ShooterArchive archive;
    archive.Open();
    QList<MembershipCard> cards;
    for (qint64 record : records) {
        // Records count from 1; a number outside the archive is passed over and is not listed in
        // skipped.
        if (record < 1 || record > archive.Count())
            continue;
        const int number = static_cast<int>(record);
        const TSchedaTiratore shooter = archive.Read(number);
        MembershipCard card{shooter.text(TSchedaTiratore::Tiratore), shooter.text(TSchedaTiratore::Tessera),
                            shooter.text(TSchedaTiratore::FineTes), QImage()};
        // Without a number the QR code would have nothing to carry. The shooter is reported by
        // name or, if that is empty too, by record, as in "scheda n. 12".
        if (card.number.isEmpty()) {
            skipped.append(card.name.isEmpty() ? QStringLiteral("scheda n. ") + QString::number(number)
                                               : card.name);
            continue;
        }
        // The photo is looked up by record number, not card number. If the image is null, addCard
        // draws the placeholder.
        card.photo = ReadPictureFile(PhotoFilePath(PhotoArchive::Shooters, number));
        cards.append(card);
    }
    archive.Close();
    return cards;
}
