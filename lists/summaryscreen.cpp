/*
 * Joins one list panel to the subclass: a chosen line goes to recallLine, and each show the
 * program asks for collects new lines through listCards.
 */
#include "lists/summaryscreen.h"

#include "archive/recordfile.h"

#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

SummaryScreen::SummaryScreen(QWidget* owner, const Setup& setup) : ListScreen(owner, setup.caption) {
    auto* view = new ListPanel(
        {setup.titlePicture,
         QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"), setup.printTitle,
         false},
        [this](const QString& line) { recallLine(line); }, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    attachPanel(view);
}

void SummaryScreen::showEvent(QShowEvent* event) {
    ListScreen::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window, and
    // must not read the archive again or reset the find.
    if (event->spontaneous())
        return;
    panel()->resetFind();
    ListLines lines;
    // An archive out of reach ends the listing quietly: what was found until then is shown.
    try {
        listCards(lines);
    } catch (const ArchiveError&) {
    }
    panel()->setLines(std::move(lines));
    panel()->findField()->setFocus(Qt::OtherFocusReason);
}
