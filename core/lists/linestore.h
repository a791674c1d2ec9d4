#pragma once
// The lines of a list kept compact: for each listed card only the stored characters of its
// layout's columns, packed one card after another in large blocks of bytes, so that listing a whole
// archive allocates a few blocks and no text per line. A line becomes a QString only when it is
// asked for: a row painted, a line recalled or printed. Sorting and find-in-list work on the stored
// characters themselves and give what they would on the lines' texts.

#include "archive/nativememory.h"
#include "core/lists/listlines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class ListLines {
public:
    // No layout and no lines: an empty list.
    ListLines() = default;
    explicit ListLines(const ListLayout& layout);

    // Room for this many lines more (the room left unused is never touched).
    void reserve(qsizetype lines);
    // Adds the line of a stored record after the others.
    void appendRecord(const char* record);
    // Takes the lines of `next`, of the same layout and neither yet sorted, after these: a list
    // read in parts is joined part by part. Its blocks move over as they are, none is copied.
    void append(ListLines&& next);

    qsizetype size() const { return static_cast<qsizetype>(m_order.size()); }
    bool isEmpty() const { return m_order.empty(); }
    // The line at this place of the list.
    QString at(qsizetype line) const;
    // Every line, in list order.
    QStringList toStringList() const;

    // Puts the lines in list order (ListLineLess); lines equal in that order keep the order in
    // which they were added. Only the first characters of every line are compared here; lines
    // that share them are put in order when one of them is first asked for, so that a list shows
    // its first lines without ordering a whole archive.
    void sort();

    // The first line from `first` on, going round once, that holds the needle (A-Z folded already)
    // once its own A-Z are folded; -1 when none does.
    qsizetype firstHolding(QStringView foldedNeedle, qsizetype first) const;

private:
    struct Entry {
        quint64 key; // eight places of the row's sort text
        quint32 row; // the row's number, in the order rows were added
        quint32 at;  // where the row lies, counted over all the blocks
    };
    struct Stored; // a line's columns, as views of their stored characters
    // Rows put in order by their first eight places only; the rest of their order is settled when
    // one of them is first asked for.
    struct Run {
        quint32 begin;
        quint32 end;
        bool settled;
    };

    const char* rowData(quint32 at) const;
    Stored storedAt(quint32 at) const;
    // Eight places of a line's sort text from `from` on, the first in the top byte.
    quint64 sortKey(const Stored& stored, qsizetype from) const;
    static void sortByKey(Entry* begin, Entry* end);
    void sortRun(Entry* begin, Entry* end, qsizetype depth) const;
    void settle(Run& run) const;
    void settleAll() const;
    // The entry of a line, its run settled first.
    const Entry& entryAt(qsizetype line) const;

    const ListLayout* m_layout = nullptr;
    // Each separator as stored characters with A-Z folded, for find-in-list.
    std::vector<QByteArray> m_foldedSeparators;
    // Each row: a length byte for each column, then the columns' characters as stored. A padded
    // column keeps only what its width shows, without the spaces at its end, which the padding
    // gives back. A row lies whole in one block.
    std::vector<MemoryBlock> m_blocks;
    quint64 m_used = 0; // where the next row goes, counted over all the blocks
    // Every row with the first eight places of its line: in row order until sorted, then in list
    // order, with the runs among them still to be settled.
    bool m_sorted = false;
    mutable std::vector<Entry> m_order;
    mutable std::vector<Run> m_unsettled;
    mutable size_t m_unsettledLeft = 0;
};

// Find in list over compact lines, as FindInList over texts.
int FindInList(const ListLines& lines, int selected, const QString& typed, QString& lastFind);
