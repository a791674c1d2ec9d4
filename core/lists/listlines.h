#pragma once
// The list lines of the five list screens: the three fixed-width layouts, their sort order and
// find-in-list. A line is the only link between a list and its archive: recall finds the card
// again by rebuilding lines, so these functions must give the same text for the same card.

#include "archive/records.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <span>

// A line layout: its columns in order, each after a fixed separator text (the first after none).
// Every column but the last is cut or padded with spaces to its width; the last keeps its whole
// trimmed text.
struct ListColumn {
    CardFieldSpec field;
    int width;             // 0 for the last column
    QStringView separator; // the text before the column
};

class ListLayout {
public:
    static constexpr int kMaxColumns = 6;
    explicit ListLayout(std::span<const ListColumn> columns) : m_columns(columns) {
        Q_ASSERT(columns.size() <= size_t(kMaxColumns) && !columns.empty() && columns.back().width == 0);
    }
    std::span<const ListColumn> columns() const { return m_columns; }
    // The line of a stored record (Size bytes).
    QString lineOf(const char* record) const;
    // The line made from each column's trimmed stored characters, one view per column.
    QString compose(const QByteArrayView* texts) const;

private:
    std::span<const ListColumn> m_columns;
};

// Name, telephone, mobile, membership card, its expiry and the fee.
const ListLayout& ShooterLineLayout();
// Make and model, calibre, serial number, owner, year and value.
const ListLayout& WeaponLineLayout();
// Name, mobile, fiscal code, sports body and the medical certificate's expiry.
const ListLayout& CertificateLineLayout();

inline QString ShooterListLine(const TSchedaTiratore& card) {
    return ShooterLineLayout().lineOf(card.bytes().constData());
}
inline QString WeaponListLine(const TSchedaArma& card) {
    return WeaponLineLayout().lineOf(card.bytes().constData());
}
inline QString CertificateListLine(const TSchedaTiratore& card) {
    return CertificateLineLayout().lineOf(card.bytes().constData());
}

// Whole-line order: A-Z compare as a-z, every other character by its code.
bool ListLineLess(QStringView a, QStringView b);

// True when the needle (already folded to lower case) occurs in the text with its A-Z folded.
// An empty needle occurs nowhere.
bool ContainsFolded(QStringView text, QStringView foldedNeedle);

// Find in list: the line to select for the typed text, given the selected line (a valid index)
// and the last find text, which it updates. The same text, whatever the case of A-Z, goes on from
// the line after the selected one and wraps; a new text starts from the first line. Returns the
// selected line unchanged when no line holds the text.
int FindInList(const QStringList& lines, int selected, const QString& typed, QString& lastFind);
// The same over any `count` lines: `firstHolding(needle, first)` gives the first line from `first`
// on, wrapping round once, that holds the needle (A-Z folded), or -1.
int FindInList(int count, int selected, const QString& typed, QString& lastFind,
               const std::function<int(const QString& needle, int first)>& firstHolding);
