#pragma once
// The rows of a spreadsheet a user imports cards from: .csv, .xlsx, .ods, and the spreadsheet
// document of the program's own exports. Each reader hands its rows one at a time, so a file of
// a hundred thousand rows is never held whole, and refuses a damaged or hostile file with a
// message the user can read.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

struct SheetCell {
    enum class Kind { Empty, Text, Number, Date };
    Kind kind = Kind::Empty;
    QString text; // as the cell reads (for a number, its shortest form with a decimal point)
    double number = 0;
    QDate date;

    static SheetCell fromText(const QString& text) {
        return text.isEmpty() ? SheetCell{} : SheetCell{Kind::Text, text, 0, {}};
    }
};

using SheetRow = QList<SheetCell>;
// Receives each row with its number in the file (1 for the first); returns false to stop reading.
using SheetRowSink = std::function<bool(int rowNumber, const SheetRow& row)>;

// Thrown by the readers: message() is the Italian text shown to the user.
class SheetReadError : public std::runtime_error {
public:
    explicit SheetReadError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

enum class SheetFormat { Csv, Xlsx, Ods, OwnDocument };

enum class CsvEncoding { Utf8, Windows1252 };

struct CsvSettings {
    char separator = ';';
    CsvEncoding encoding = CsvEncoding::Utf8;
};

// What a file holds, from its first bytes: a zip is a workbook (.xlsx or .ods, told by their
// entries), an HTML page the program's own document; anything else is read as CSV.
SheetFormat DetectSheetFormat(const QString& path);

// The separator (";", "," or tab, the most frequent outside quotes on the first line; ";" on a
// tie) and the encoding (UTF-8 with a BOM or when every byte reads as UTF-8, else Windows-1252).
CsvSettings DetectCsvSettings(QByteArrayView bytes);
CsvSettings DetectCsvFileSettings(const QString& path);

// The readers. Each throws SheetReadError on a file it cannot read or will not read.
void ReadCsv(QByteArrayView bytes, const CsvSettings& settings, const SheetRowSink& sink);
void ReadCsvFile(const QString& path, const CsvSettings& settings, const SheetRowSink& sink);
void ReadXlsx(const QString& path, const SheetRowSink& sink);
void ReadOds(const QString& path, const SheetRowSink& sink);
void ReadOwnDocument(QByteArrayView bytes, const SheetRowSink& sink);

// Reads the file in the format detected, with the CSV settings given for a CSV file.
void ReadSheet(const QString& path, SheetFormat format, const CsvSettings& csv, const SheetRowSink& sink);

// The date of a spreadsheet's day number: the 1900 system (where day 60 is the 29 February 1900
// the spreadsheets invented, and so no date) or, when the workbook says so, the 1904 one.
QDate SpreadsheetSerialDate(double serial, bool system1904 = false);
// A number as a cell shows it in its shortest form: 12, 12.5, 0.1.
QString ShortNumberText(double number);
