#pragma once
// A summary: a list screen with the result view only, listed afresh each time it is shown. The
// three summaries supply which cards they list and what a recalled card goes to.

#include "lists/listpanel.h"
#include "lists/listscreen.h"

class SummaryScreen : public ListScreen {
    Q_OBJECT
public:
    struct Setup {
        QString caption;
        QString titlePicture;
        QString printTitle;
    };

protected:
    SummaryScreen(QWidget* owner, const Setup& setup);
    // Appends the lines of the cards to list; may raise ArchiveError after appending some.
    virtual void listCards(ListLines& lines) = 0;
    // Hands every card whose line equals the chosen line to the editor; may raise.
    virtual void recallLine(const QString& line) = 0;

    void showEvent(QShowEvent* event) override;
};
