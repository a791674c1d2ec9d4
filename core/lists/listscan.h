#pragma once
// The two passes of a list screen over its archive: listing (the line of every card a rule
// accepts) and recall (every card whose rebuilt line equals the chosen one). Each opens the archive,
// reads it from the first card to the last and closes it; failures raise ArchiveError.

#include "archive/archives.h"
#include "common/textrules.h"
#include "core/lists/linestore.h"

#include <functional>

using RecordRule = std::function<bool(const char* record)>;

// Starts `lines` afresh in the layout and adds the line of every accepted card, in file order. On
// a failure the lines found so far stay in `lines`.
template <class Card> void ListCards(const RecordRule& accept, const ListLayout& layout, ListLines& lines) {
    lines = ListLines(layout);
    CardArchive<Card> archive;
    archive.Open();
    // Room for every card at once: the list does not move as it grows, and room left unused is
    // never touched.
    lines.reserve(archive.Count());
    archive.ReadAllRaw([&](int, const char* record) {
        if (accept(record))
            lines.appendRecord(record);
    });
    archive.Close();
}

// Runs the action for every card, listed or not, whose line equals the chosen line (both trimmed,
// compared exactly), in file order: of equal lines the last card is the one left on screen.
template <class Card>
void RecallCards(const QString& chosenLine, const ListLayout& layout,
                 const std::function<void(int number, const Card& card)>& action) {
    const QString wanted = Trim(chosenLine);
    CardArchive<Card> archive;
    archive.Open();
    archive.ReadAllRaw([&](int number, const char* record) {
        if (Trim(layout.lineOf(record)) == wanted)
            action(number, Card::fromBytes(QByteArrayView(record, Card::Size)));
    });
    archive.Close();
}
