#include "lists/listlines.h"

#include "common/textrules.h"

#include <algorithm>
#include <initializer_list>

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
        const QString text = FieldToText(record, Card::fields()[part.field]);
        if (part.width == 0) {
            line += text;
        } else if (text.size() >= part.width) {
            line += QStringView(text).left(part.width);
        } else {
            line += text;
            line += QString(part.width - text.size(), QLatin1Char(' '));
        }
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
    const char16_t* left = a.utf16();
    const char16_t* right = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = fold(left[i]);
        const char16_t y = fold(right[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

void SortListLines(QStringList& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return ListLineLess(a, b); });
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
