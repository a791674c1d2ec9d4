#pragma once
// The look the board and the lapsed-owner list share with the list screens: a fixed window on the
// steel-blue to white gradient, a title picture of ours, Verdana captions, the crimson hint line,
// and a recall that reads the chosen card again by its number.

#include "archive/archives.h"

#include <QDialog>
#include <functional>

class QLabel;

// Fixed size, no title-bar buttons, left only through its own buttons (Escape does nothing).
class BoardWindow : public QDialog {
    Q_OBJECT
protected:
    BoardWindow(QWidget* owner, const QString& caption, QSize size);
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// Reads card `number` afresh and hands it over; nothing happens when it is gone or the archive is
// out of reach.
template <class Card> void RecallByNumber(int number, const std::function<void(int, const Card&)>& action) {
    if (!action)
        return;
    try {
        CardArchive<Card> archive;
        archive.Open();
        if (number >= 1 && number <= archive.Count()) {
            const Card card = archive.Read(number);
            archive.Close();
            action(number, card);
        }
    } catch (const ArchiveError&) {
    }
}
