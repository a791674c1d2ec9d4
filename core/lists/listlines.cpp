#include "core/lists/listlines.h"

#include "common/textrules.h"
#include "core/lists/storedtext.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

QString ListLayout::compose(const QByteArrayView* texts) const {
    qsizetype size = 0;
    for (size_t i = 0; i < m_columns.size(); ++i)
        size += m_columns[i].separator.size() + StoredTextLength(texts[i], m_columns[i].width);
    QString line(size, Qt::Uninitialized);
    QChar* out = line.data();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const ListColumn& column = m_columns[i];
        out = std::copy(column.separator.begin(), column.separator.end(), out);
        out = StoredTextTo(out, texts[i], column.width);
    }
    return line;
}

QString ListLayout::lineOf(const char* record) const {
    std::array<QByteArrayView, kMaxColumns> texts;
    for (size_t i = 0; i < m_columns.size(); ++i)
        texts[i] = TrimmedStoredBytes(record, m_columns[i].field);
    return compose(texts.data());
}

namespace {
template <class Card> ListColumn column(typename Card::Field field, int width, QStringView separator = {}) {
    return ListColumn{Card::fieldSpec(field), width, separator};
}
} // namespace

const ListLayout& ShooterLineLayout() {
    using S = TSchedaTiratore;
    static const ListColumn columns[] = {column<S>(S::Tiratore, 30),
                                         column<S>(S::Tel, 16, u"  Tel. "),
                                         column<S>(S::Cel, 16, u"  Cel. "),
                                         column<S>(S::Tessera, 24, u"  Tessera n. "),
                                         column<S>(S::FineTes, 10, u"  Scad. "),
                                         column<S>(S::Quota, 0, u"  Quota: \u20AC ")};
    static const ListLayout layout(columns);
    return layout;
}

const ListLayout& WeaponLineLayout() {
    using W = TSchedaArma;
    static const ListColumn columns[] = {column<W>(W::Arma, 34),
                                         column<W>(W::Calibro, 10, u"  Cal. "),
                                         column<W>(W::Matricola, 24, u"  Matr. "),
                                         column<W>(W::Proprietario, 28, u"  "),
                                         column<W>(W::Anno, 10, u"  Anno: "),
                                         column<W>(W::Prezzo, 0, u"  Valore: \u20AC ")};
    static const ListLayout layout(columns);
    return layout;
}

const ListLayout& CertificateLineLayout() {
    using S = TSchedaTiratore;
    static const ListColumn columns[] = {
        column<S>(S::Tiratore, 32), column<S>(S::Cel, 20, u"  Cel. "), column<S>(S::CodFisc, 16, u"  C.F. "),
        column<S>(S::Ente, 32, u"  Ente: "), column<S>(S::Studio, 0, u"  Scad. certificato: ")};
    static const ListLayout layout(columns);
    return layout;
}

bool ListLineLess(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    const QChar* left = a.data();
    const QChar* right = b.data();
    for (qsizetype i = 0; i < common; ++i) {
        if (left[i] == right[i])
            continue;
        const char16_t x = FoldListCharacter(left[i].unicode());
        const char16_t y = FoldListCharacter(right[i].unicode());
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

namespace {

// Every character a stored card can hold, folded, numbered in order of code: lines made only of
// these compare as their numbers do, one byte a character. -1 for any other character.
const std::array<qint16, 65536>& storedCharacterRanks() {
    static const std::array<qint16, 65536> ranks = [] {
        std::array<qint16, 65536> result;
        result.fill(-1);
        const auto& byteRanks = StoredByteRanks();
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            const char16_t character = DecodeWindows1252(QByteArrayView(&byte, 1)).at(0).unicode();
            result[FoldListCharacter(character)] =
                static_cast<qint16>(byteRanks[static_cast<size_t>(code)] - 1);
        }
        // A-Z take the place of a-z.
        for (char16_t upper = u'A'; upper <= u'Z'; ++upper)
            result[upper] = result[FoldListCharacter(upper)];
        return result;
    }();
    return ranks;
}

} // namespace

void SortListLines(QStringList& lines) {
    // The same order as ListLineLess, made fast for a whole archive: the first characters of every
    // line are folded once into numbers kept beside it that compare in the same order, which
    // settles most comparisons without going back to the line. When those first characters are all
    // stored characters (the usual case) each takes one byte there, its rank; with any other
    // character among them every line takes two, its folded code. The characters after the head
    // are compared on the lines themselves, so they play no part in that choice.
    constexpr int kHeadWords = 8;
    struct Entry {
        quint64 head[kHeadWords];
        qsizetype line;
    };
    const auto& ranks = storedCharacterRanks();
    std::vector<Entry> entries(static_cast<size_t>(lines.size()));
    qsizetype headChars = kHeadWords * 8;
    for (qsizetype i = 0; i < lines.size() && headChars == kHeadWords * 8; ++i) {
        const QString& line = lines.at(i);
        Entry& entry = entries[static_cast<size_t>(i)];
        entry = Entry{{}, i};
        const qsizetype used = std::min(line.size(), headChars);
        const QChar* units = line.constData();
        for (qsizetype c = 0; c < used; ++c) {
            const qint16 rank = ranks[units[c].unicode()];
            if (rank < 0) {
                headChars = kHeadWords * 4;
                break;
            }
            entry.head[c / 8] |= static_cast<quint64>(rank) << (56 - 8 * (c % 8));
        }
    }
    if (headChars == kHeadWords * 4) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            Entry& entry = entries[static_cast<size_t>(i)];
            entry = Entry{{}, i};
            const qsizetype used = std::min(line.size(), headChars);
            const QChar* units = line.constData();
            for (qsizetype c = 0; c < used; ++c)
                entry.head[c / 4] |= static_cast<quint64>(FoldListCharacter(units[c].unicode()))
                                     << (48 - 16 * (c % 4));
        }
    }
    // Equal heads mean the lines agree up to the shorter one's end within the head (a character of
    // rank or code 0 counts as the padding after a short line); the rest is compared on the lines.
    // Lines equal once folded keep the order in which they came.
    std::sort(entries.begin(), entries.end(), [&lines, headChars](const Entry& a, const Entry& b) {
        for (int word = 0; word < kHeadWords; ++word) {
            if (a.head[word] != b.head[word])
                return a.head[word] < b.head[word];
        }
        const QStringView left = lines.at(a.line);
        const QStringView right = lines.at(b.line);
        const qsizetype from = std::min({headChars, left.size(), right.size()});
        if (ListLineLess(left.sliced(from), right.sliced(from)))
            return true;
        if (ListLineLess(right.sliced(from), left.sliced(from)))
            return false;
        return a.line < b.line;
    });
    // The lines are put in that order in place, following each cycle of the permutation, so that no
    // second list is made.
    for (qsizetype start = 0; start < lines.size(); ++start) {
        Entry& first = entries[static_cast<size_t>(start)];
        if (first.line == start || first.line < 0)
            continue;
        QString held = std::move(lines[start]);
        qsizetype to = start;
        for (qsizetype from = first.line; from != start;) {
            lines[to] = std::move(lines[from]);
            Entry& moved = entries[static_cast<size_t>(to)];
            moved.line = -1;
            to = from;
            from = entries[static_cast<size_t>(from)].line;
        }
        lines[to] = std::move(held);
        entries[static_cast<size_t>(to)].line = -1;
    }
}

bool ContainsFolded(QStringView text, QStringView foldedNeedle) {
    if (foldedNeedle.isEmpty())
        return false;
    const auto found =
        std::search(text.begin(), text.end(), foldedNeedle.begin(), foldedNeedle.end(),
                    [](QChar a, QChar b) { return FoldListCharacter(a.unicode()) == b.unicode(); });
    return found != text.end();
}

int FindInList(int count, int selected, const QString& typed, QString& lastFind,
               const std::function<int(const QString& needle, int first)>& firstHolding) {
    const QString needle = LowerAscii(typed);
    const bool next = needle == lastFind;
    lastFind = needle;
    if (count == 0 || needle.isEmpty())
        return selected;
    // A new text tests the first line first; the same text begins after the selected line and
    // comes back to it last.
    const int found = firstHolding(needle, next ? (selected + 1) % count : 0);
    return found < 0 ? selected : found;
}

int FindInList(const QStringList& lines, int selected, const QString& typed, QString& lastFind) {
    const int count = static_cast<int>(lines.size());
    return FindInList(count, selected, typed, lastFind, [&](const QString& needle, int first) {
        for (int step = 0; step < count; ++step) {
            const int line = (first + step) % count;
            if (ContainsFolded(lines.at(line), needle))
                return line;
        }
        return -1;
    });
}
