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

QLabel* BoardText(QWidget* parent, const QString& objectName, const QString& text, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setFont(Look::VerdanaPixels(12, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}
