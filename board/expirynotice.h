#pragma once
// The start menu's line about what is due (lblScadenze): a link that opens the expiry board, in red
// when something is due or expired; hidden while the archive is unread, holds no card or cannot be
// read. It is filled after the menu has appeared, so that reading the archive never delays the menu.

#include <QLabel>
#include <functional>

class ExpiryNotice : public QLabel {
    Q_OBJECT
public:
    ExpiryNotice(QWidget* parent, std::function<void()> openBoard);
    // Reads the archive and shows the line, or hides it when there is nothing to count.
    void refresh();
    // Asks for refresh() once the event loop is free again.
    void refreshLater();

private:
    std::function<void()> m_openBoard;
};
