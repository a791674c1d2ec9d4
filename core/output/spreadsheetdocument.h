#pragma once
// The spreadsheet document both exports write: an HTML page carrying Office spreadsheet markup,
// in Windows-1252, all on one line. Spreadsheet programs open it as a one-sheet workbook with a
// header row and one row per card, every cell holding the card's text.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

class QIODevice;

struct SpreadsheetColumn {
    QString title;
    int width;
};

struct SpreadsheetSheet {
    QString name; // shown on the workbook's only sheet tab
    QList<SpreadsheetColumn> columns;
};

class SpreadsheetWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of one cell in Windows-1252; the view must stay valid until the next call.
using SpreadsheetCell = std::function<QByteArrayView(int row, int column)>;
// Told now and then how many rows have been written.
using SpreadsheetProgress = std::function<void(int rowsWritten)>;

// Writes the whole document to the device; throws SpreadsheetWriteError when the device refuses it.
// Each cell text loses its leading and trailing characters of code 32 or less, and "&", "<" and ">"
// are written as entities so that the spreadsheet shows the text as it was typed.
void WriteSpreadsheetDocument(QIODevice& out, const SpreadsheetSheet& sheet, int rowCount,
                              const SpreadsheetCell& cell, const SpreadsheetProgress& progress = {});

// Removes the leading and trailing bytes of code 32 or less. Inline: it runs for every cell of a
// large archive, on texts whose ends seldom need trimming.
inline QByteArrayView TrimmedBytes(QByteArrayView bytes) {
    const char* begin = bytes.data();
    const char* end = begin + bytes.size();
    while (begin < end && static_cast<unsigned char>(*begin) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(end[-1]) <= 32)
        --end;
    return QByteArrayView(begin, end - begin);
}
