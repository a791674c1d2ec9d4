/*
 * Sets up a fixed-size dialog on the painted gradient and centres it in its screen's available
 * area each time it is shown.
 */
#include "board/boardlook.h"

#include "kit/look.h"
#include "kit/modal.h"
#include "lists/listpictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

BoardWindow::BoardWindow(QWidget* owner, const QString& caption, QSize size) : QDialog(owner) {
    setWindowTitle(caption);
    Modal::makeFixedWindow(*this, size);
    PaintScreenGradient(this);
}

void BoardWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Stops here because QDialog would answer Escape by rejecting, which closes the window.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BoardWindow::showEvent(QShowEvent* event) {
    if (QScreen* where = screen())
        move(where->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
