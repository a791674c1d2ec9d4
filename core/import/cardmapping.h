#pragma once
// From a spreadsheet's columns to card fields: which field each column fills (found from its
// header, changed by the user, remembered for the next file with the same headers), and each
// cell turned into the text the card will hold, with the reason when a cell cannot be read.

#include "core/import/sheetreader.h"

#include <QByteArray>
#include <QList>
#include <QString>

enum class ImportKind { Shooters, Weapons };

// Where a column goes: nowhere, a card field (its index in the card's layout), or one of the two
// halves of the shooter's "Cognome e nome", joined surname first.
namespace ImportTarget {
constexpr int Ignore = -1;
constexpr int Surname = 1000;
constexpr int GivenName = 1001;
} // namespace ImportTarget

struct ImportTargetChoice {
    int target;
    QString label; // as the list of targets shows it
};

// Every target a column of this kind of card can take, "(non importare)" first.
QList<ImportTargetChoice> ImportTargets(ImportKind kind);
// The label of one target.
QString ImportTargetLabel(ImportKind kind, int target);

// The target of each header, from the names people give their columns; a field is given to one
// column only (the first that asks for it) and an unknown header is ignored.
QList<int> MatchHeaders(ImportKind kind, const QStringList& headers);

// The choice last made for a file with these very headers, from the program's settings; empty
// when there is none or it no longer fits.
QList<int> RememberedTargets(ImportKind kind, const QStringList& headers);
void RememberTargets(ImportKind kind, const QStringList& headers, const QList<int>& targets);

struct CellProblem {
    int column = 0;
    QString reason;
};

// One row of the sheet as the card it becomes.
struct ImportedRow {
    int rowNumber = 0;
    QList<CellProblem> problems; // cells that could not be read; their fields are left empty
    bool blank = false;          // nothing to store: every mapped cell is empty

    // The card's bytes, exactly as they would be stored.
    QByteArray card() const;
    void setCard(const QByteArray& bytes);

private:
    // The card with each run of zero bytes written as a zero and the run's length: a card is
    // mostly unused slots, and an import may hold a hundred thousand of them.
    QByteArray m_packed;
};

// The row made into a card. Dates are written dd/mm/yyyy, amounts as money text, fiscal codes in
// capitals and checked, the sex as M or F; texts go through the card's own conversion, so they are
// cut to their field and characters outside the code page become "?".
ImportedRow ConvertRow(ImportKind kind, const QList<int>& targets, int rowNumber, const SheetRow& row,
                       const QDate& today);

// A date written in any of the common ways: 12/3/1970, 12-03-70, 12.03.1970, 1970-03-12, 12 marzo
// 1970; a two-digit year is taken in the century that puts it at most twenty years after today.
QDate ReadWrittenDate(const QString& text, const QDate& today);
// An amount written with a euro sign, thousands points or a decimal point: its money text, or an
// empty text when it is no amount.
QString ReadWrittenAmount(const QString& text);
