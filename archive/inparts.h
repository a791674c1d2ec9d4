#pragma once
// Work over many cards shared among the processor's cores: the cards are cut into consecutive
// parts, one thread each, so that reading and decoding a whole archive of a million cards does not
// wait on one core. Each part keeps its own results; the caller joins them in order.

#include <QtGlobal>
#include <functional>

// How many parts `count` cards are worth: one for a few thousand cards, where starting a thread
// costs more than it saves, and never more than four.
int PartsFor(qsizetype count);

// Runs work(part, begin, end) for each of `parts` consecutive slices of [0, count), at once, the
// first on the calling thread. When parts throw, the first exception is thrown again here once
// every part has ended.
void RunInParts(int parts, qsizetype count,
                const std::function<void(int part, qsizetype begin, qsizetype end)>& work);
