/*
 * Brings both ways out together in done: closeRequested rejects, recallDone accepts, and either
 * way the panel is emptied and onClosing runs before the dialog closes.
 */
#include "lists/listscreen.h"

#include "lists/listpanel.h"

ListScreen::ListScreen(QWidget* owner, const QString& caption)
    : FixedWindow(owner, caption, QSize(862, 560)) {}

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
