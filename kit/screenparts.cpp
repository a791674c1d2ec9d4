/*
 * Makes the pictures, picture buttons and links of the fixed windows. SVG paths go through
 * SvgPixmap to the pixmap overloads, which size each widget from its picture. A LinkText keeps its
 * colour in its palette and paints from there, and ConnectLink() changes that colour as the link
 * or its picture is pressed and released. Widgets belong to the parent they are given.
 */
#include "kit/screenparts.h"

#include "kit/look.h"
#include "kit/toolwindow.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>
#include <QToolButton>

QByteArray ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QPixmap RenderSvg(const QByteArray& svg, QSize size, const QWidget* onScreenOf) {
    const qreal pixelRatio = onScreenOf ? onScreenOf->devicePixelRatioF() : qApp->devicePixelRatio();
    // The pixmap is allocated in device pixels: 100 x 40 at a ratio of 1.5 takes 150 x 60, yet
    // still counts as 100 x 40 in widget coordinates.
    QPixmap picture(size * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    // A new pixmap's contents are undefined. After the fill, bytes that are no valid SVG give a
    // fully transparent picture of the requested size.
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    if (renderer.isValid()) {
        QPainter painter(&picture);
        // The painter already works in widget coordinates because the ratio is set, so the target
        // is size, not size times the ratio.
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return picture;
}

QLabel* MakePicture(QWidget* parent, const QString& objectName, const QPixmap& picture) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setPixmap(picture);
    // Back from device pixels to widget coordinates; using size() would make the label too large
    // on a high-density screen.
    label->setFixedSize(picture.deviceIndependentSize().toSize());
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QLabel* MakePicture(QWidget* parent, const QString& objectName, const QString& svgPath, QSize size) {
    // The parent's pixel ratio is taken once, here. An SVG that cannot be read gives a null
    // picture, and the label is then 0 x 0.
    return MakePicture(parent, objectName, SvgPixmap(svgPath, size, parent));
}

QToolButton* MakePictureButton(QWidget* parent, const QString& objectName, const QPixmap& picture,
                               const QString& accessibleName) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    const QSize size = picture.deviceIndependentSize().toSize();
    button->setIcon(QIcon(picture));
    button->setIconSize(size);
    button->setFixedSize(size);
    button->setAutoRaise(true);
    // Without its border and padding the button is exactly its picture; the dotted border shows
    // only while it has the focus.
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; padding: 0px; background: transparent; }"
                       "QToolButton:focus { border: 1px dotted %1; }")
            .arg(Look::Navy.name()));
    button->setCursor(Qt::PointingHandCursor);
    // Reachable by Tab; a click leaves the focus in the field being edited.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    return button;
}

QToolButton* MakePictureButton(QWidget* parent, const QString& objectName, const QString& svgPath, QSize size,
                               const QString& accessibleName) {
    return MakePictureButton(parent, objectName, SvgPixmap(svgPath, size, parent), accessibleName);
}

// Later children of a parent lie above earlier ones, so add the band before the pictures that
// stand on it.
QFrame* AddWhiteBand(QWidget* parent, const QRect& geometry) {
    auto* band = new QFrame(parent);
    band->setObjectName(QStringLiteral("shpSfondo"));
    band->setGeometry(geometry);
    // The rule selects by object name, so it must match the name set above; widgets placed inside
    // the band do not turn white.
    band->setStyleSheet(QStringLiteral("#shpSfondo { background-color: white; }"));
    return band;
}

QPushButton* AddChiudiButton(QDialog& dialog, const QRect& geometry) {
    auto* button = new QPushButton(QStringLiteral("Chiudi"), &dialog);
    button->setObjectName(QStringLiteral("btnChiudi"));
    button->setGeometry(geometry);
    button->setDefault(true);
    button->setFocus();
    // The window therefore ends with QDialog::Accepted.
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
    return button;
}

QColor LinkRestColour() {
    return QColor(0, 0, 139);
}

QColor LinkPressedColour() {
    return QColor(255, 165, 0);
}

LinkText::LinkText(QWidget* parent, const QString& objectName, const QString& text, const QFont& font)
    : QAbstractButton(parent) {
    setObjectName(objectName);
    setText(text);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
    setColour(LinkRestColour());
    // sizeHint() measures the text with the font, so both must be set before this. A later change
    // of either does not resize the link by itself.
    resize(sizeHint());
}

QColor LinkText::colour() const {
    return palette().color(QPalette::ButtonText);
}

void LinkText::setColour(const QColor& colour) {
    QPalette shades = palette();
    // Given without a colour group, the colour holds for the active, inactive and disabled states
    // alike, so colour() reads it back in each of them. Setting the palette also repaints the
    // link.
    shades.setColor(QPalette::ButtonText, colour);
    shades.setColor(QPalette::WindowText, colour);
    setPalette(shades);
}

QSize LinkText::sizeHint() const {
    const QFontMetrics metrics(font());
    // The 4 pixels are the 2 on each side that paintEvent() takes off again, which keeps the text
    // clear of the focus frame: a text of 80 x 17 gives 84 x 21.
    return QSize(metrics.horizontalAdvance(text()) + 4, metrics.height() + 4);
}

void LinkText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(colour());
    painter.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void LinkText::keyPressEvent(QKeyEvent* event) {
    // Return is the main key, Enter the one on the keypad. Returning here keeps the key from the
    // dialog, which would otherwise press its default button too.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ConnectLink(QAbstractButton* picture, LinkText* link, const std::function<void()>& open) {
    // The cast gives both list entries one type, which the braced list needs.
    for (QAbstractButton* control : {picture, static_cast<QAbstractButton*>(link)}) {
        // The link is the context object of all these connections, so they end when it is
        // destroyed and never touch a dead link.
        QObject::connect(control, &QAbstractButton::pressed, link,
                         [link] { link->setColour(LinkPressedColour()); });
        QObject::connect(control, &QAbstractButton::released, link,
                         [link] { link->setColour(LinkRestColour()); });
        // The lambda outlives this call, so it keeps its own copy of open.
        QObject::connect(control, &QAbstractButton::clicked, link, [link, open] {
            // Set before open(), so the link is at rest however long open() takes.
            link->setColour(LinkRestColour());
            open();
        });
    }
}

QFont ScreenFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    // A size in pixels does not grow with the screen's DPI setting as points do, so texts keep
    // fitting geometry given in pixels.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont LinkFont() {
    QFont font = ScreenFont(QStringLiteral("Tahoma"), 14, false);
    font.setUnderline(true);
    return font;
}
