#include "core/lists/listlines.h"

#include "common/textrules.h"
#include "core/lists/storedtext.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

char16_t fold(char16_t ch) {
    return (ch >= u'A' && ch <= u'Z') ? static_cast<char16_t>(ch + 32) : ch;
}

// A field of the line: its trimmed text, or a separator between fields.
struct Part {
    int field; // index in the card's table, or -1 for a separator
    int width; // the column's width; 0 for the last column, which keeps the whole text
    QStringView separator = {};
};

constexpr Part column(int field, int width = 0) {
    return Part{field, width};
}
constexpr Part separator(QStringView text) {
    return Part{-1, 0, text};
}

// The fields' stored bytes are found first, so that the line is made at its final size at once and
// written straight from them.
template <class Card, size_t N> QString buildLine(const char* record, const Part (&parts)[N]) {
    std::array<QByteArrayView, N> texts;
    qsizetype size = 0;
    for (size_t i = 0; i < N; ++i) {
        const Part& part = parts[i];
        if (part.field < 0) {
            size += part.separator.size();
        } else {
            texts[i] = TrimmedStoredBytes(record, Card::fields()[part.field]);
            size += StoredTextLength(texts[i], part.width);
        }
    }
    QString line(size, Qt::Uninitialized);
    QChar* out = line.data();
    for (size_t i = 0; i < N; ++i) {
        const Part& part = parts[i];
        out = part.field < 0 ? std::copy(part.separator.begin(), part.separator.end(), out)
                             : StoredTextTo(out, texts[i], part.width);
    }
    return line;
}

} // namespace

QString ShooterListLine(const char* record) {
    using S = TSchedaTiratore;
    static constexpr Part parts[] = {
        column(S::Tiratore, 30),        separator(u"  Tel. "),  column(S::Tel, 16),
        separator(u"  Cel. "),          column(S::Cel, 16),     separator(u"  Tessera n. "),
        column(S::Tessera, 24),         separator(u"  Scad. "), column(S::FineTes, 10),
        separator(u"  Quota: \u20AC "), column(S::Quota)};
    return buildLine<S>(record, parts);
}

QString WeaponListLine(const char* record) {
    using W = TSchedaArma;
    static constexpr Part parts[] = {column(W::Arma, 34),
                                     separator(u"  Cal. "),
                                     column(W::Calibro, 10),
                                     separator(u"  Matr. "),
                                     column(W::Matricola, 24),
                                     separator(u"  "),
                                     column(W::Proprietario, 28),
                                     separator(u"  Anno: "),
                                     column(W::Anno, 10),
                                     separator(u"  Valore: \u20AC "),
                                     column(W::Prezzo)};
    return buildLine<W>(record, parts);
}

QString CertificateListLine(const char* record) {
    using S = TSchedaTiratore;
    static constexpr Part parts[] = {column(S::Tiratore, 32), separator(u"  Cel. "),
                                     column(S::Cel, 20),      separator(u"  C.F. "),
                                     column(S::CodFisc, 16),  separator(u"  Ente: "),
                                     column(S::Ente, 32),     separator(u"  Scad. certificato: "),
                                     column(S::Studio)};
    return buildLine<S>(record, parts);
}

bool ListLineLess(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    const QChar* left = a.data();
    const QChar* right = b.data();
    for (qsizetype i = 0; i < common; ++i) {
        if (left[i] == right[i])
            continue;
        const char16_t x = fold(left[i].unicode());
        const char16_t y = fold(right[i].unicode());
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
        std::array<char16_t, 256> folded{};
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            folded[static_cast<size_t>(code)] =
                fold(DecodeWindows1252(QByteArrayView(&byte, 1)).at(0).unicode());
        }
        std::sort(folded.begin(), folded.end());
        const auto last = std::unique(folded.begin(), folded.end());
        std::array<qint16, 65536> result;
        result.fill(-1);
        for (auto it = folded.begin(); it != last; ++it)
            result[*it] = static_cast<qint16>(it - folded.begin());
        // A-Z take the place of a-z.
        for (char16_t upper = u'A'; upper <= u'Z'; ++upper)
            result[upper] = result[fold(upper)];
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
                entry.head[c / 4] |= static_cast<quint64>(fold(units[c].unicode())) << (48 - 16 * (c % 4));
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
    const auto found = std::search(text.begin(), text.end(), foldedNeedle.begin(), foldedNeedle.end(),
                                   [](QChar a, QChar b) { return fold(a.unicode()) == b.unicode(); });
    return found != text.end();
}

int FindInList(const QStringList& lines, int selected, const QString& typed, QString& lastFind) {
    const QString needle = LowerAscii(typed);
    const int count = static_cast<int>(lines.size());
    const bool next = needle == lastFind;
    lastFind = needle;
    if (count == 0 || needle.isEmpty())
        return selected;
    // A new text tests the first line first; the same text begins after the selected line and
    // comes back to it last.
    const int first = next ? selected + 1 : 0;
    for (int step = 0; step < count; ++step) {
        const int line = (first + step) % count;
        if (ContainsFolded(lines.at(line), needle))
            return line;
    }
    return selected;
}
