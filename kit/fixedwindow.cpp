/*
 * Centres a fixed-size modal dialog whenever it is shown and swallows Escape before QDialog can
 * reject on it.
 */
#include "kit/fixedwindow.h"

#include "kit/listpictures.h"
#include "kit/modal.h"

#include <QKeyEvent>
#include <QScreen>

FixedWindow::FixedWindow(QWidget* owner, const QString& caption, QSize size) : QDialog(owner) {
    setWindowTitle(caption);
    Modal::makeFixedWindow(*this, size);
    PaintScreenGradient(this);
}

void FixedWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FixedWindow::showEvent(QShowEvent* event) {
    // A 400 x 300 window on a 1920 x 1040 area moves to (760, 370).
    if (QScreen* where = screen())
        move(where->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
