#include "core/lists/linestore.h"

#include "core/lists/storedtext.h"

#include <QVarLengthArray>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <new>
#include <string_view>
#include <utility>

namespace {
// Blocks of one huge page: none is moved or cleared, and only what is written is ever touched.
constexpr int kBlockBits = 21;
static_assert(quint64(1) << kBlockBits == kMemoryBlockBytes);
constexpr quint64 kBlockSize = quint64(1) << kBlockBits;
constexpr quint64 kBlockMask = kBlockSize - 1;
} // namespace

struct ListLines::Stored {
    std::array<QByteArrayView, ListLayout::kMaxColumns> texts;
};

ListLines::ListLines(const ListLayout& layout) : m_layout(&layout) {
    for (const ListColumn& column : layout.columns()) {
        QByteArray separator = EncodeWindows1252(column.separator.toString());
        std::transform(separator.begin(), separator.end(), separator.begin(), FoldListByte);
        m_foldedSeparators.push_back(separator);
    }
}

void ListLines::reserve(qsizetype lines) {
    m_order.reserve(m_order.size() + static_cast<size_t>(lines));
}

void ListLines::appendRecord(const char* record) {
    const auto columns = m_layout->columns();
    Stored stored;
    quint64 size = columns.size();
    for (size_t i = 0; i < columns.size(); ++i) {
        QByteArrayView text = TrimmedStoredBytes(record, columns[i].field);
        if (columns[i].width > 0) {
            text.truncate(std::min<qsizetype>(text.size(), columns[i].width));
            while (text.endsWith(' '))
                text.chop(1);
        }
        stored.texts[i] = text;
        size += static_cast<quint64>(text.size());
    }
    // A row that filled its block to the end leaves the next one to a new block.
    if ((m_used >> kBlockBits) >= m_blocks.size() || (m_used & kBlockMask) + size > kBlockSize) {
        // A row's place is kept in 32 bits: 4 GiB of rows, far beyond any archive's lines.
        if (m_blocks.size() >= (size_t(1) << (32 - kBlockBits)))
            throw std::bad_alloc();
        m_blocks.push_back(NewMemoryBlock());
        m_used = static_cast<quint64>(m_blocks.size() - 1) << kBlockBits;
    }
    char* out = m_blocks.back().get() + (m_used & kBlockMask);
    // The first eight places of the line, while its characters are at hand: sorting starts from them.
    if (m_sorted)
        settleAll();
    m_order.push_back(
        Entry{sortKey(stored, 0), static_cast<quint32>(m_order.size()), static_cast<quint32>(m_used)});
    m_used += size;
    for (size_t i = 0; i < columns.size(); ++i)
        *out++ = static_cast<char>(stored.texts[i].size());
    for (size_t i = 0; i < columns.size(); ++i) {
        std::memcpy(out, stored.texts[i].data(), static_cast<size_t>(stored.texts[i].size()));
        out += stored.texts[i].size();
    }
}

void ListLines::append(ListLines&& next) {
    Q_ASSERT(!m_sorted && !next.m_sorted);
    if (next.isEmpty())
        return;
    if (m_blocks.size() + next.m_blocks.size() > (size_t(1) << (32 - kBlockBits)))
        throw std::bad_alloc();
    const auto rowsBefore = static_cast<quint32>(m_order.size());
    const auto blocksBefore = static_cast<quint32>(m_blocks.size() << kBlockBits);
    m_order.reserve(m_order.size() + next.m_order.size());
    for (Entry entry : next.m_order) {
        entry.row += rowsBefore;
        entry.at += blocksBefore;
        m_order.push_back(entry);
    }
    std::move(next.m_blocks.begin(), next.m_blocks.end(), std::back_inserter(m_blocks));
    // The next row goes after the last one taken, in its block.
    m_used = blocksBefore + next.m_used;
    next = ListLines();
}

const char* ListLines::rowData(quint32 at) const {
    return m_blocks[at >> kBlockBits].get() + (at & kBlockMask);
}

ListLines::Stored ListLines::storedAt(quint32 at) const {
    const char* data = rowData(at);
    const size_t count = m_layout->columns().size();
    const char* text = data + count;
    Stored stored;
    for (size_t i = 0; i < count; ++i) {
        const auto length = static_cast<unsigned char>(data[i]);
        stored.texts[i] = QByteArrayView(text, length);
        text += length;
    }
    return stored;
}

QString ListLines::at(qsizetype line) const {
    return m_layout->compose(storedAt(entryAt(line).at).texts.data());
}

QStringList ListLines::toStringList() const {
    settleAll();
    QStringList lines;
    lines.reserve(size());
    for (qsizetype line = 0; line < size(); ++line)
        lines.append(at(line));
    return lines;
}

namespace {
// The sort text of a line: its columns without the separators, which every line has in the same
// places, each character as its rank in the list order (StoredByteRanks) so that the texts compare
// byte by byte as the lines do. A padded column is followed by kEnd, which stands for the padding
// and compares as endless spaces: above every control character and below every other. A space
// inside a column is written as the run of spaces it begins compares: below kEnd when a control
// character follows the run (kSpaceLow), above when another character does (kSpaceHigh). Past the
// end of the last column every place reads 0, below everything.
constexpr quint8 kSpaceLow = 33;
constexpr quint8 kEnd = 34;
constexpr quint8 kSpaceHigh = 35;

const std::array<quint8, 256>& sortRanks() {
    static const std::array<quint8, 256> table = [] {
        std::array<quint8, 256> result = StoredByteRanks();
        const quint8 space = result[' '];
        Q_ASSERT(space == kSpaceLow); // the 32 control characters come first
        for (quint8& rank : result) {
            if (rank > space)
                rank = static_cast<quint8>(rank + 2);
        }
        result[' '] = kSpaceHigh;
        return result;
    }();
    return table;
}

} // namespace

void ListLines::sortByKey(Entry* begin, Entry* end) {
    // Entries in row order put in key order, rows of equal keys staying in row order.
    const auto before = [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.row < b.row;
    };
    // Rows often come in order already, and rows that agreed so far often agree on the next places
    // too: those need no sorting.
    if (std::is_sorted(begin, end, before))
        return;
    const size_t count = static_cast<size_t>(end - begin);
    if (count < 512) {
        std::sort(begin, end, before);
        return;
    }
    // Many entries are sorted a byte of the key at a time from the last, each pass keeping the
    // order of the one before; a byte that every key has alike needs no pass.
    std::array<std::array<size_t, 256>, 8> counts{};
    for (const Entry* entry = begin; entry != end; ++entry) {
        for (size_t byte = 0; byte < 8; ++byte)
            ++counts[byte][(entry->key >> (8 * byte)) & 0xFF];
    }
    std::vector<Entry> spare(count);
    Entry* from = begin;
    Entry* to = spare.data();
    for (size_t byte = 0; byte < 8; ++byte) {
        std::array<size_t, 256>& places = counts[byte];
        if (std::find(places.begin(), places.end(), count) != places.end())
            continue;
        size_t place = 0;
        for (size_t& slot : places)
            place += std::exchange(slot, place);
        for (const Entry* entry = from; entry != from + count; ++entry)
            to[places[(entry->key >> (8 * byte)) & 0xFF]++] = *entry;
        std::swap(from, to);
    }
    if (from != begin)
        std::copy(from, from + count, begin);
}

quint64 ListLines::sortKey(const Stored& stored, qsizetype from) const {
    const auto& ranks = sortRanks();
    const auto columns = m_layout->columns();
    quint64 key = 0;
    int placed = 0;
    qsizetype start = 0; // where the column begins in the sort text
    for (size_t i = 0; i < columns.size() && placed < 8; ++i) {
        const QByteArrayView text = stored.texts[i];
        const qsizetype length = text.size() + (columns[i].width > 0 ? 1 : 0);
        for (qsizetype c = from + placed - start; c >= 0 && c < length && placed < 8; ++c, ++placed) {
            quint8 rank = kEnd;
            if (c < text.size()) {
                rank = ranks[static_cast<unsigned char>(text[c])];
                if (rank == kSpaceHigh) {
                    qsizetype next = c + 1;
                    while (next < text.size() && text[next] == ' ')
                        ++next;
                    if (next < text.size() && static_cast<unsigned char>(text[next]) < ' ')
                        rank = kSpaceLow;
                }
            }
            key = key << 8 | rank;
        }
        start += length;
    }
    return placed == 0 ? 0 : key << (8 * (8 - placed));
}

void ListLines::sortRun(Entry* begin, Entry* end, qsizetype depth) const {
    sortByKey(begin, end);
    // Rows that agree on these eight places are told apart by the next eight, unless their sort
    // texts end here (a last place of 0): then their lines are equal and keep the order they came in.
    for (Entry* run = begin; run != end;) {
        Entry* after = run + 1;
        while (after != end && after->key == run->key)
            ++after;
        if (after - run > 1 && (run->key & 0xFF) != 0) {
            for (Entry* entry = run; entry != after; ++entry)
                entry->key = sortKey(storedAt(entry->at), (depth + 1) * 8);
            sortRun(run, after, depth + 1);
        }
        run = after;
    }
}

void ListLines::sort() {
    // The entries stand in row order, each with its line's first eight places.
    if (m_sorted) {
        settleAll();
        std::sort(m_order.begin(), m_order.end(),
                  [](const Entry& a, const Entry& b) { return a.row < b.row; });
        for (Entry& entry : m_order)
            entry.key = sortKey(storedAt(entry.at), 0);
    }
    m_unsettled.clear();
    sortByKey(m_order.data(), m_order.data() + m_order.size());
    for (size_t begin = 0; begin < m_order.size();) {
        size_t end = begin + 1;
        while (end < m_order.size() && m_order[end].key == m_order[begin].key)
            ++end;
        if (end - begin > 1 && (m_order[begin].key & 0xFF) != 0)
            m_unsettled.push_back(Run{static_cast<quint32>(begin), static_cast<quint32>(end), false});
        begin = end;
    }
    m_unsettledLeft = m_unsettled.size();
    m_sorted = true;
}

void ListLines::settle(Run& run) const {
    Entry* const begin = m_order.data() + run.begin;
    Entry* const end = m_order.data() + run.end;
    for (Entry* entry = begin; entry != end; ++entry)
        entry->key = sortKey(storedAt(entry->at), 8);
    sortRun(begin, end, 1);
    run.settled = true;
    if (--m_unsettledLeft == 0)
        m_unsettled.clear();
}

void ListLines::settleAll() const {
    for (Run& run : m_unsettled) {
        if (!run.settled)
            settle(run);
        if (m_unsettled.empty())
            break;
    }
}

const ListLines::Entry& ListLines::entryAt(qsizetype line) const {
    if (!m_unsettled.empty()) {
        const auto after = std::upper_bound(m_unsettled.begin(), m_unsettled.end(), line,
                                            [](qsizetype at, const Run& run) { return at < run.begin; });
        if (after != m_unsettled.begin()) {
            Run& run = *(after - 1);
            if (!run.settled && line < run.end)
                settle(run);
        }
    }
    return m_order[static_cast<size_t>(line)];
}

qsizetype ListLines::firstHolding(QStringView foldedNeedle, qsizetype first) const {
    // Every character a line can hold is one the code page stores, the separators' too: a needle
    // with any other character is in no line, and the others are sought as stored bytes.
    QVarLengthArray<char, 64> needle;
    for (const QChar character : foldedNeedle) {
        const int byte = StoredByteOf(character.unicode());
        if (byte < 0)
            return -1;
        needle.append(static_cast<char>(byte));
    }
    if (needle.isEmpty() || isEmpty())
        return -1;
    settleAll();
    // Each line is written out folded in one buffer, long enough for any line: a column holds at
    // most 255 stored characters, or its width in spaces.
    const auto columns = m_layout->columns();
    qsizetype longest = 0;
    for (size_t i = 0; i < columns.size(); ++i)
        longest += m_foldedSeparators[i].size() + std::max(columns[i].width, 255);
    QVarLengthArray<char, 2048> text(longest);
    // A plain search from each place of the needle's first character: short needles in short lines,
    // where a rolling hash costs more than it saves.
    const std::string_view sought(needle.constData(), static_cast<size_t>(needle.size()));
    for (qsizetype step = 0; step < size(); ++step) {
        const qsizetype line = (first + step) % size();
#if defined(__GNUC__)
        // The rows of lines next in the list lie anywhere in the blocks: they are fetched ahead.
        __builtin_prefetch(rowData(m_order[static_cast<size_t>((line + 8) % size())].at));
#endif
        const Stored stored = storedAt(m_order[static_cast<size_t>(line)].at);
        char* out = text.data();
        for (size_t i = 0; i < columns.size(); ++i) {
            const QByteArray& separator = m_foldedSeparators[i];
            out = std::copy(separator.begin(), separator.end(), out);
            out = std::transform(stored.texts[i].begin(), stored.texts[i].end(), out, FoldListByte);
            const qsizetype padding = columns[i].width - stored.texts[i].size();
            if (padding > 0)
                out = std::fill_n(out, padding, ' ');
        }
        if (std::string_view(text.data(), static_cast<size_t>(out - text.data())).find(sought) !=
            std::string_view::npos)
            return line;
    }
    return -1;
}

int FindInList(const ListLines& lines, int selected, const QString& typed, QString& lastFind) {
    return FindInList(static_cast<int>(lines.size()), selected, typed, lastFind,
                      [&](const QString& needle, int first) {
                          return static_cast<int>(lines.firstHolding(needle, first));
                      });
}
