#pragma once
// The start menu's line about what is due (lblScadenze): hidden while nothing is, a link that opens
// the expiry board otherwise. It is filled after the menu has appeared, so that reading the
// archive never delays the menu.

#include <QLabel>
#include <functional>

class ExpiryNotice : public QLabel {
    Q_OBJECT
public:
    ExpiryNotice(QWidget* parent, std::function<void()> openBoard);
    // Reads the archive and shows the line, or hides it when nothing is due.
    void refresh();
    // Asks for refresh() once the event loop is free again.
    void refreshLater();

private:
    std::function<void()> m_openBoard;
};
