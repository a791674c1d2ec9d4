#pragma once
// Work over many cards shared among the processor's cores: the cards are cut into consecutive
// parts, one thread each, so that reading and decoding a whole archive of a million cards does not
// wait on one core. Each part keeps its own results; the caller joins them in order.

#include <QList>
#include <QtGlobal>
#include <functional>
#include <vector>

// How many parts `count` cards are worth: one for a few thousand cards, where starting a thread
// costs more than it saves, and never more than four.
int PartsFor(qsizetype count);

// Runs work(part, begin, end) for each of `parts` consecutive slices of [0, count), at once, the
// first on the calling thread. When parts throw, the first exception is thrown again here once
// every part has ended.
void RunInParts(int parts, qsizetype count,
                const std::function<void(int part, qsizetype begin, qsizetype end)>& work);

// Runs work(begin, end, found) over the parts PartsFor gives `count` cards, each part adding its
// findings to a list of its own, and returns the parts' lists joined in order.
template <class Finding, class Work> QList<Finding> CollectInParts(qsizetype count, const Work& work) {
    std::vector<QList<Finding>> found(static_cast<size_t>(PartsFor(count)));
    RunInParts(static_cast<int>(found.size()), count, [&](int part, qsizetype begin, qsizetype end) {
        work(begin, end, found[static_cast<size_t>(part)]);
    });
    QList<Finding> all = std::move(found.front());
    for (size_t part = 1; part < found.size(); ++part)
        all.append(std::move(found[part]));
    return all;
}
