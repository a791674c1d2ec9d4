/*
 * Makes the common visual pieces of the screens: pictures drawn from SVG resources, captioned
 * buttons, the Verdana font and the window background. The widgets are children of the parent
 * passed in, which deletes them.
 */
#include "lists/listpictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>

QLabel* AddPicture(QWidget* parent, const QString& objectName, const QString& resource, const QSize& size) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFixedSize(size);
    const qreal ratio = qApp->devicePixelRatio();
    // The picture is drawn in device pixels to stay sharp: at a ratio of 2, a size of 838 × 52
    // gives a pixmap of 1676 × 104, which the ratio set below brings back to 838 × 52 on screen.
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/lists/") + resource);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    // Painting must end before the pixmap is altered and handed to the label.
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    label->setPixmap(pixmap);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QPushButton* AddButton(QWidget* parent, const QString& objectName, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // In a dialog, Enter then presses the button that has the focus.
    button->setAutoDefault(true);
    button->setMinimumSize(110, 32);
    button->setFont(VerdanaFont(12, true));
    return button;
}

QFont VerdanaFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void PaintScreenGradient(QWidget* window) {
    QLinearGradient gradient(0, 0, 0, 1);
    // Coordinates run from 0 to 1 over the painted object, so the gradient follows the window's
    // size.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, QColor(0x46, 0x82, 0xB4));
    gradient.setColorAt(1, Qt::white);
    QPalette palette = window->palette();
    palette.setBrush(QPalette::Window, gradient);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}
