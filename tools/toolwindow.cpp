/*
 * Paints a gradient background, places windows on the screen or over their opener, and renders SVG
 * resources to pictures. CentreOnOpener falls back to CentreOnScreen, and both move the window
 * through centreIn; SvgPixmap builds on SvgImage and adds the screen's pixel ratio.
 */
#include "tools/toolwindow.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>

void PaintSteelGradient(QWidget& widget) {
    QPainter painter(&widget);
    QLinearGradient gradient(0, 0, 0, widget.height());
    gradient.setColorAt(0, QColor(0x46, 0x82, 0xB4));
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(widget.rect(), gradient);
}

namespace {
void centreIn(QWidget& window, const QRect& area) {
    if (area.isEmpty())
        return;
    // The frame includes the title bar, and move() places the frame's corner, so the outer size is
    // the one to centre.
    QRect frame = window.frameGeometry();
    frame.moveCenter(area.center());
    window.move(frame.topLeft());
}
} // namespace

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen)
        centreIn(window, screen->availableGeometry());
}

void CentreOnOpener(QWidget& window, const QWidget* opener) {
    if (opener && opener->isVisible())
        centreIn(window, opener->window()->frameGeometry());
    else
        CentreOnScreen(window);
}

QImage SvgImage(const QString& resource, QSize size) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid() || size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QPixmap SvgPixmap(const QString& resource, QSize size, const QWidget* onScreenOf) {
    const qreal ratio = onScreenOf ? onScreenOf->devicePixelRatioF() : qApp->devicePixelRatio();
    // Rendered in device pixels: 44 by 40 at ratio 1.5 becomes 66 by 60, and the ratio set below
    // makes it show as 44 by 40 again.
    QPixmap pixmap = QPixmap::fromImage(SvgImage(resource, size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
