/*
 * Paints the gradient, places windows and turns SVG resources into pictures. Both placing
 * functions end in centreIn(), and SvgPixmap() is SvgImage() drawn at the screen's pixel ratio.
 */
#include "kit/toolwindow.h"

#include "kit/look.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>

void PaintSteelGradient(QWidget& widget, Look::SteelAt steel) {
    QPainter painter(&widget);
    painter.fillRect(widget.rect(), Look::SteelGradient(steel));
}

namespace {
void centreIn(QWidget& window, const QRect& area) {
    if (area.isEmpty())
        return;
    // Before the window is first shown its frame is unknown, and this equals the contents alone.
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
    // A hidden opener counts as none. window() lets a button or other child stand for the whole
    // window around it.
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
    // Fills the whole image, so a size with other proportions than the artwork stretches it.
    renderer.render(&painter);
    return image;
}

QPixmap SvgPixmap(const QString& resource, QSize size, const QWidget* onScreenOf) {
    const qreal ratio = onScreenOf ? onScreenOf->devicePixelRatioF() : qApp->devicePixelRatio();
    QPixmap pixmap = QPixmap::fromImage(SvgImage(resource, size * ratio));
    // At a ratio of 1.25, a 24 x 24 picture is drawn with 30 x 30 pixels and still laid out as 24
    // x 24.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
