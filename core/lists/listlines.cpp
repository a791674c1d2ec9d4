/*
 * Builds each card's fixed-width line straight from its stored bytes, and orders and searches such
 * lines. lineOf trims each column's field in place and hands the views to compose, which measures
 * the line first and fills it afterwards. The layouts are tables built on first use and then
 * shared. Ordering and searching both fold A-Z through FoldListCharacter, and the two FindInList
 * forms share one rule for where a search starts.
 */
#include "core/lists/listlines.h"

#include "common/textrules.h"
#include "core/lists/storedtext.h"

#include <algorithm>
#include <array>

QString ListLayout::compose(const QByteArrayView* texts) const {
    qsizetype size = 0;
    for (size_t i = 0; i < m_columns.size(); ++i)
        size += m_columns[i].separator.size() + StoredTextLength(texts[i], m_columns[i].width);
    // The text starts uninitialised, so the loop below must write exactly the characters counted
    // above. A column of width 16 after "  Tel. " counts 7 + 16 = 23, however short the number is.
    QString line(size, Qt::Uninitialized);
    QChar* out = line.data();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const ListColumn& column = m_columns[i];
        out = std::copy(column.separator.begin(), column.separator.end(), out);
        out = StoredTextTo(out, texts[i], column.width);
    }
    return line;
}

// The views point into the record itself, which must stay in place until compose returns. The
// array relies on the limit of kMaxColumns that the ListLayout constructor asserts.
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
    // Static because the layout keeps only a span over this array, and each separator is a view of
    // a literal.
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
    // Arma fills places 0 to 33 and the separator 34 to 40, so Calibro starts at place 41 in every
    // line.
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

// Lines that differ only in the case of A-Z come out equal, neither being less: "ROSSI" and
// "Rossi". An accented letter sorts after z, because its code is higher.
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
    // With no difference in the common part, the shorter line goes first: "Rossi" before "Rossi
    // M".
    return a.size() < b.size();
}

bool ContainsFolded(QStringView text, QStringView foldedNeedle) {
    // std::search finds an empty needle at the very start, so that case is answered here.
    if (foldedNeedle.isEmpty())
        return false;
    // Only the text's characters are folded; a needle still holding a capital A-Z would match
    // nothing.
    const auto found =
        std::search(text.begin(), text.end(), foldedNeedle.begin(), foldedNeedle.end(),
                    [](QChar a, QChar b) { return FoldListCharacter(a.unicode()) == b.unicode(); });
    return found != text.end();
}

int FindInList(int count, int selected, const QString& typed, QString& lastFind,
               const std::function<int(const QString& needle, int first)>& firstHolding) {
    const QString needle = LowerAscii(typed);
    const bool next = needle == lastFind;
    // Stored before the early return, so the text is remembered even when the list is empty.
    lastFind = needle;
    // This also keeps the remainder below from dividing by zero.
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
            // With 5 lines and first 3, the order is 3, 4, 0, 1, 2: each line is tested once.
            const int line = (first + step) % count;
            if (ContainsFolded(lines.at(line), needle))
                return line;
        }
        return -1;
    });
}
