#include "lists/listscreen.h"

#include "kit/modal.h"
#include "lists/listpanel.h"
#include "lists/listpictures.h"

#include <QKeyEvent>
#include <QScreen>

ListScreen::ListScreen(QWidget* owner, const QString& caption) : QDialog(owner) {
    setWindowTitle(caption);
    Modal::makeFixedWindow(*this, QSize(862, 560));
    PaintScreenGradient(this);
}

void ListScreen::attachPanel(ListPanel* panel) {
    m_panel = panel;
    connect(panel, &ListPanel::closeRequested, this, &QDialog::reject);
    connect(panel, &ListPanel::recallDone, this, &QDialog::accept);
}

void ListScreen::done(int result) {
    if (m_panel != nullptr)
        m_panel->clearLines();
    onClosing();
    QDialog::done(result);
}

void ListScreen::keyPressEvent(QKeyEvent* event) {
    // Escape does not close: the screen is left through its own buttons.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ListScreen::showEvent(QShowEvent* event) {
    if (QScreen* where = screen())
        move(where->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
