#pragma once
// Which card a browsing command brings up, from the number on screen and the archive's count.
// The number is the text of the editor's position label: empty for a card not yet stored, which
// stands before card 1.

#include <QString>

enum class Browse { First, Previous, Next, Last };

struct BrowseOutcome {
    int show = 0;               // the card to read and show; 0 for none
    bool reportEmpty = false;   // "L'archivio non contiene nessuna scheda."
    bool clearPosition = false; // the position label becomes empty
};

BrowseOutcome BrowseArchive(Browse step, const QString& position, int count);
