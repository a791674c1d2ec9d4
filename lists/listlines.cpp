#include "lists/listlines.h"

#include "common/textrules.h"
#include "lists/storedtext.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

char16_t fold(char16_t ch) {
    return (ch >= u'A' && ch <= u'Z') ? static_cast<char16_t>(ch + 32) : ch;
}

// A field of the line: its trimmed text, or a separator between fields.
struct Part {
    int field; // index in the card's table, or -1 for a separator
    int width; // the column's width; 0 for the last column, which keeps the whole text
    const char16_t* separator = nullptr;
};

template <class Card> QString buildLine(const char* record, std::initializer_list<Part> parts) {
    QString line;
    line.reserve(180);
    for (const Part& part : parts) {
        if (part.field < 0) {
            line += QStringView(part.separator);
            continue;
        }
        AppendStoredText(line, record, Card::fields()[part.field], part.width);
    }
    return line;
}

Part column(int field, int width = 0) {
    return Part{field, width};
}
Part separator(const char16_t* text) {
    return Part{-1, 0, text};
}

} // namespace

QString ShooterListLine(const char* record) {
    using S = TSchedaTiratore;
    return buildLine<S>(record, {column(S::Tiratore, 30), separator(u"  Tel. "), column(S::Tel, 16),
                                 separator(u"  Cel. "), column(S::Cel, 16), separator(u"  Tessera n. "),
                                 column(S::Tessera, 24), separator(u"  Scad. "), column(S::FineTes, 10),
                                 separator(u"  Quota: \u20AC "), column(S::Quota)});
}

QString WeaponListLine(const char* record) {
    using W = TSchedaArma;
    return buildLine<W>(record, {column(W::Arma, 34), separator(u"  Cal. "), column(W::Calibro, 10),
                                 separator(u"  Matr. "), column(W::Matricola, 24), separator(u"  "),
                                 column(W::Proprietario, 28), separator(u"  Anno: "), column(W::Anno, 10),
                                 separator(u"  Valore: \u20AC "), column(W::Prezzo)});
}

QString CertificateListLine(const char* record) {
    using S = TSchedaTiratore;
    return buildLine<S>(record,
                        {column(S::Tiratore, 32), separator(u"  Cel. "), column(S::Cel, 20),
                         separator(u"  C.F. "), column(S::CodFisc, 16), separator(u"  Ente: "),
                         column(S::Ente, 32), separator(u"  Scad. certificato: "), column(S::Studio)});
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

void SortListLines(QStringList& lines) {
    // The same order as ListLineLess, made fast for a whole archive: every line is folded once into
    // one buffer as big-endian code units, so memcmp compares by character code, and its first
    // twelve units are also kept beside it as three numbers that compare in the same order, which
    // settles most comparisons without touching the buffer.
    struct Entry {
        quint64 head[3];
        qsizetype line;
        qsizetype offset; // in the buffer, in bytes
        qsizetype length; // in bytes
    };
    qsizetype total = 0;
    for (const QString& line : std::as_const(lines))
        total += line.size();
    const std::unique_ptr<unsigned char[]> buffer(new unsigned char[static_cast<size_t>(total) * 2 + 1]);
    std::vector<Entry> entries(static_cast<size_t>(lines.size()));
    unsigned char* out = buffer.get();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        Entry& entry = entries[static_cast<size_t>(i)];
        entry = Entry{{0, 0, 0}, i, out - buffer.get(), line.size() * 2};
        const QChar* units = line.constData();
        for (qsizetype c = 0; c < line.size(); ++c) {
            const char16_t unit = fold(units[c].unicode());
            *out++ = static_cast<unsigned char>(unit >> 8);
            *out++ = static_cast<unsigned char>(unit & 0xFF);
            if (c < 12)
                entry.head[c / 4] |= static_cast<quint64>(unit) << (48 - 16 * (c % 4));
        }
    }
    // Lines equal once folded keep the order in which they came.
    const unsigned char* data = buffer.get();
    std::sort(entries.begin(), entries.end(), [data](const Entry& a, const Entry& b) {
        for (int word = 0; word < 3; ++word) {
            if (a.head[word] != b.head[word])
                return a.head[word] < b.head[word];
        }
        const qsizetype common = std::min(a.length, b.length);
        const int order = std::memcmp(data + a.offset, data + b.offset, static_cast<size_t>(common));
        if (order != 0)
            return order < 0;
        return a.length != b.length ? a.length < b.length : a.line < b.line;
    });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const Entry& entry : entries)
        sorted.append(std::move(lines[entry.line]));
    lines = std::move(sorted);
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
