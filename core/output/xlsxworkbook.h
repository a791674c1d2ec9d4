#pragma once
// The typed workbook the export screens write beside their spreadsheet document: a real Office Open
// XML file with one sheet, a bold frozen header row with an autofilter, and columns wide enough for
// their texts. Dates become date cells, amounts numbers with two decimals; everything else stays
// text, so postcodes and card numbers keep their leading zeros and nothing is read as a formula.

#include "core/output/spreadsheetdocument.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

enum class XlsxCellKind {
    Text,
    Date,  // a valid "dd/mm/yyyy" becomes a date cell; anything else stays text
    Money, // a money text such as "1250,50" becomes a number; anything else stays text
    Whole, // digits alone, such as a card's number, become a whole number; anything else stays text
};

struct XlsxColumn {
    QString title;
    XlsxCellKind kind = XlsxCellKind::Text;
};

struct XlsxSheet {
    QString name;
    QList<XlsxColumn> columns;
};

// "dd/mm/yyyy" with two-digit day and month and a year a spreadsheet can hold as a date (1900 on).
std::optional<QDate> ParseDateText(QByteArrayView text);
// Digits, then optionally a decimal comma and one or two decimals: "1250,50", "0,00", "12".
std::optional<double> ParseMoneyText(QByteArrayView text);
// Digits alone, at most fifteen (all a spreadsheet number holds exactly): "1", "000123".
std::optional<double> ParseWholeText(QByteArrayView text);
// How wide (in characters) a column must be to show its title and the given longest text.
double FittingWidth(qsizetype titleLength, qsizetype longestText);

// Writes the workbook to path, replacing any file there only once the whole workbook is written:
// a failure leaves nothing under that name but what was there before. The new file is readable by
// others as far as the umask allows, as any file the user asks for. The cells are read as for
// the spreadsheet document (Windows-1252, trimmed here). Throws SpreadsheetWriteError.
void WriteXlsxWorkbook(const QString& path, const XlsxSheet& sheet, int rowCount, const SpreadsheetCell& cell,
                       const SpreadsheetProgress& progress = {});
