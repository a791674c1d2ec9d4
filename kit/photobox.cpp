/*
 * Keeps the full-size picture and a scaled copy for the screen. Only paintEvent() makes the copy;
 * a new picture or size just empties it, so several changes before a paint cost one scaling.
 */
#include "kit/photobox.h"

#include <QMouseEvent>
#include <QPainter>

PhotoBox::PhotoBox(QWidget* parent, const QString& objectName) : QWidget(parent) {
    setObjectName(objectName);
}

void PhotoBox::setPicture(const QImage& picture) {
    m_showsBlank = picture.isNull();
    m_picture = m_showsBlank ? m_blank : picture;
    // The new picture may have the same drawn size as the old one, which the size test in
    // paintEvent() would not notice.
    m_scaled = QPixmap();
    update();
}

void PhotoBox::setBlank(const QImage& blank) {
    m_blank = blank;
    if (m_showsBlank)
        showBlank();
}

QRect PhotoBox::pictureRect() const {
    if (m_picture.isNull() || width() <= 0 || height() <= 0)
        return QRect();
    // A 4000 x 3000 picture in a 200 x 200 box is drawn 200 x 150 at (0, 25).
    const QSize drawn = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
}

void PhotoBox::paintEvent(QPaintEvent*) {
    const QRect target = pictureRect();
    if (target.isEmpty())
        return;
    // Scaling a camera-sized picture at every paint would be slow: keep the drawn size at hand.
    const qreal ratio = devicePixelRatioF();
    // Counted in device pixels, so a move to a screen with another ratio also makes the copy
    // again.
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
    if (m_scaled.size() != pixels) {
        m_scaled =
            QPixmap::fromImage(m_picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawPixmap(target.topLeft(), m_scaled);
}

void PhotoBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void PhotoBox::resizeEvent(QResizeEvent* event) {
    m_scaled = QPixmap();
    QWidget::resizeEvent(event);
}
