/*
 * Offers to print one card and holds the picture that goes with it. The constructor builds the
 * window and loads the program's own picture into the hidden imgTemp; the first show fills the
 * hidden imgLogo with the editor's photo or, failing that, with that picture. photoToPrint reads
 * imgLogo, so it has to be called after the window has been shown. Annulla closes the dialog as
 * rejected, while the action button hands over to btnStampaClick.
 */
#include "output/cardprintscreen.h"

#include "kit/modal.h"
#include "kit/photobox.h"
#include "kit/toolwindow.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QSize kPrintWindowSize(364, 287);
const QSize kHiddenPicture(297, 184);

QLabel* addPicture(QWidget* panel, const char* name, const QString& svg, QRect place) {
    auto* picture = new QLabel(panel);
    picture->setObjectName(QLatin1String(name));
    picture->setGeometry(place);
    picture->setPixmap(SvgPixmap(svg, place.size(), panel));
    return picture;
}

PhotoBox* addHiddenPicture(QWidget* parent, const char* name) {
    auto* box = new PhotoBox(parent, QLatin1String(name));
    box->setGeometry(QRect(QPoint(0, 0), kHiddenPicture));
    // A child not hidden explicitly would appear together with the dialog; these boxes serve just
    // to hold a picture.
    box->hide();
    return box;
}
} // namespace

QImage CardPrintScreen::FallbackPicture() {
    // Drawn four times the box's size, so the printed page stays sharp.
    return SvgImage(QStringLiteral(":/output/card-fallback.svg"), kHiddenPicture * 4);
}

CardPrintScreen::CardPrintScreen(QWidget* owner, const QString& caption, const QString& actionText, Look look,
                                 const QImage& photoOnScreen)
    : QDialog(owner), m_photoOnScreen(photoOnScreen) {
    setWindowTitle(caption);
    Modal::makeFixedWindow(*this, kPrintWindowSize);

    auto* shpSfondo = new QWidget(this);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGeometry(19, 14, 326, 215);
    // A plain child widget paints no background of its own, so without this the steel gradient
    // would show instead of the white panel.
    shpSfondo->setAutoFillBackground(true);
    QPalette white = shpSfondo->palette();
    white.setColor(QPalette::Window, Qt::white);
    shpSfondo->setPalette(white);
    addDecorations(shpSfondo, look);

    imgLogo = addHiddenPicture(this, "imgLogo");
    imgTemp = addHiddenPicture(this, "imgTemp");
    imgTemp->setPicture(FallbackPicture());

    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(19, 242, 120, 32);
    btnStampa = new QPushButton(actionText, this);
    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    btnStampa->setGeometry(185, 242, 160, 32);
    btnStampa->setDefault(true);
    // Annulla was created first, so without this line Tab would reach it before btnStampa.
    setTabOrder(btnStampa, btnAnnulla);
    btnStampa->setFocus();

    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnStampa, &QPushButton::clicked, this, [this] { btnStampaClick(); });
}

void CardPrintScreen::addDecorations(QWidget* panel, Look look) {
    // One large picture fills the panel in this look; otherwise the name imgLogo01 goes to a
    // smaller one beside the two info icons.
    if (look == Look::PrinterOnly) {
        addPicture(panel, "imgLogo01", QStringLiteral(":/output/print-card.svg"), QRect(13, 12, 300, 190));
        return;
    }
    addPicture(panel, "imgSezione04", QStringLiteral(":/output/section-print.svg"), QRect(13, 10, 300, 40));
    auto* shpSepara = new QWidget(panel);
    shpSepara->setObjectName(QStringLiteral("shpSepara"));
    shpSepara->setGeometry(13, 56, 300, 3);
    shpSepara->setAutoFillBackground(true);
    QPalette gold = shpSepara->palette();
    gold.setColor(QPalette::Window, QColor(0xE0, 0xA5, 0x26));
    shpSepara->setPalette(gold);
    addPicture(panel, "imgLogo01", QStringLiteral(":/output/print-card.svg"), QRect(13, 68, 200, 127));
    addPicture(panel, "icoInf01", QStringLiteral(":/output/info-page.svg"), QRect(240, 74, 48, 48));
    addPicture(panel, "icoInf02", QStringLiteral(":/output/info-photo.svg"), QRect(240, 138, 48, 48));
}

QImage CardPrintScreen::photoToPrint() const {
    return imgLogo->picture();
}

void CardPrintScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnOpener(*this, parentWidget());
    // Showing the dialog again moves it back over its opener but keeps the picture chosen the
    // first time.
    if (m_photoCopied)
        return;
    m_photoCopied = true;
    // A copy of its own, so the page never shares the editor's picture; no copy, no photo: the
    // program's picture prints instead.
    QImage copy = m_photoOnScreen.copy();
    // copy() gives a null image both for a null photo and when memory runs out, so one test covers
    // both.
    imgLogo->setPicture(copy.isNull() ? imgTemp->picture() : copy);
}

void CardPrintScreen::paintEvent(QPaintEvent* event) {
    PaintSteelGradient(*this);
    QDialog::paintEvent(event);
}
