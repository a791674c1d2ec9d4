#pragma once
// The two passes of a list screen over its archive: listing (the line of every card a rule
// accepts) and recall (every card whose rebuilt line equals the chosen one). Each opens the archive,
// reads it from the first card to the last and closes it; failures raise ArchiveError.

#include "archive/archives.h"
#include "archive/inparts.h"
#include "common/textrules.h"
#include "core/lists/linestore.h"

#include <exception>
#include <functional>
#include <vector>

using RecordRule = std::function<bool(const char* record)>;

// Starts `lines` afresh in the layout and adds the line of every accepted card, in file order. On
// a failure the lines found so far stay in `lines`. A large archive is read in parts at once
// (inparts.h), each part listing its own cards; `accept` is called from several threads.
template <class Card> void ListCards(const RecordRule& accept, const ListLayout& layout, ListLines& lines) {
    lines = ListLines(layout);
    CardArchive<Card> archive;
    archive.Open();
    const int count = archive.Count();
    const auto parts = static_cast<size_t>(PartsFor(count));
    std::vector<ListLines> found;
    for (size_t part = 0; part < parts; ++part)
        found.emplace_back(layout);
    std::vector<std::exception_ptr> failures(parts);
    RunInParts(static_cast<int>(parts), count, [&](int part, qsizetype begin, qsizetype end) {
        ListLines& partLines = found[static_cast<size_t>(part)];
        try {
            // Room for every card at once, the first part's for the whole list: the lines do not
            // move as they grow or when the parts are joined, and room left unused is never touched.
            partLines.reserve(part == 0 ? count : end - begin);
            archive.ReadRangeRaw(static_cast<int>(begin) + 1, static_cast<int>(end - begin),
                                 [&](int, const char* record) {
                                     if (accept(record))
                                         partLines.appendRecord(record);
                                 });
        } catch (...) {
            failures[static_cast<size_t>(part)] = std::current_exception();
        }
    });
    archive.Close();
    // The parts are joined in file order up to the first that failed, whose lines found so far
    // are the last kept.
    lines = std::move(found.front());
    for (size_t part = 0; part < parts; ++part) {
        if (part > 0)
            lines.append(std::move(found[part]));
        if (failures[part])
            std::rethrow_exception(failures[part]);
    }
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
