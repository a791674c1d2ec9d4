/*
 * Works out from the label's text and the card count which card to show, without touching the
 * archive or the screen.
 */
#include "weapons/cardnavigation.h"

#include "common/textrules.h"

BrowseOutcome BrowseArchive(Browse step, const QString& position, int count) {
    const QString shown = Trim(position);
    const int n = shown.toInt();
    switch (step) {
    case Browse::First:
        return count == 0 ? BrowseOutcome{0, true, false} : BrowseOutcome{1, false, false};
    case Browse::Last:
        return count == 0 ? BrowseOutcome{0, true, false} : BrowseOutcome{count, false, false};
    case Browse::Next:
        if (count == 0)
            return {0, true, true};
        // An empty label reads as 0, so Next gives card 1; on the last card the outcome is empty
        // and nothing changes.
        return n < count ? BrowseOutcome{n + 1, false, false} : BrowseOutcome{};
    case Browse::Previous:
        // On card 1 nothing happens, whatever the archive holds.
        if (shown == QLatin1String("1"))
            return {};
        if (count == 0)
            return {0, true, false};
        // From 5 this gives 4; from 2 or an empty label it gives 1.
        return {shown.isEmpty() || n <= 2 ? 1 : n - 1, false, false};
    }
    return {};
}
