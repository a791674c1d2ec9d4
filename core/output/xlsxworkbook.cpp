#include "core/output/xlsxworkbook.h"

#include "archive/cardfield.h"
#include "archive/nativefile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <vector>
#include <xlsxwriter.h>

namespace {
// A cell holds at most this many characters in every spreadsheet program.
constexpr qsizetype kMaxCellCharacters = 32767;
constexpr double kMaxColumnWidth = 60;
constexpr int kProgressEveryRows = 256;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int twoDigits(const char* p) {
    return (p[0] - '0') * 10 + (p[1] - '0');
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether an "_xHHHH_" starts at `at`: a spreadsheet reads it as the character it encodes.
bool encodesCharacter(QByteArrayView text, qsizetype at) {
    if (at + 7 > text.size() || text[at] != '_' || (text[at + 1] != 'x' && text[at + 1] != 'X') ||
        text[at + 6] != '_')
        return false;
    return std::all_of(text.begin() + at + 2, text.begin() + at + 6, isHexDigit);
}

// A text that holds "_x000D_" itself keeps it: its underscore is written "_x005F_", as the format
// asks. (The library writes control characters that way, but leaves such a sequence as it is.)
void escapeEncodedCharacters(QByteArray& text) {
    QByteArray escaped;
    escaped.reserve(text.size() + 6);
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (encodesCharacter(text, i)) {
            escaped.append("_x005F");
            changed = true;
        }
        escaped.append(text[i]);
    }
    if (changed)
        text = std::move(escaped);
}

// Cell texts are stored in Windows-1252; the workbook wants UTF-8. Most cells are plain ASCII.
// Control characters other than tab and line breaks cannot stand in the workbook's XML: they
// become spaces. The text goes into buffer, reused from cell to cell so that a plain cell costs no
// allocation; the result stays valid until the buffer's next use.
const char* utf8Text(QByteArrayView bytes, QByteArray& buffer) {
    bytes = bytes.first(std::min(bytes.size(), kMaxCellCharacters));
    const bool plain = std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b < 0x80 && c != '_';
    });
    if (plain) {
        buffer.resize(bytes.size()); // a QByteArray always ends in a NUL
        std::copy(bytes.begin(), bytes.end(), buffer.data());
        return buffer.constData();
    }
    QString text = DecodeWindows1252(bytes);
    for (QChar& ch : text) {
        if (ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n' && ch != u'\r')
            ch = u' ';
    }
    buffer = text.toUtf8();
    escapeEncodedCharacters(buffer);
    return buffer.constData();
}

// The hidden file the workbook is written in before it takes its name, removed unless kept. It is
// made as any file the user asks for: open to others as far as the umask allows (a temporary file
// would be its owner's alone, and a colleague on a shared folder could not open the workbook).
class PartialFile {
public:
    explicit PartialFile(const QFileInfo& target) {
        const QDir folder(target.absolutePath());
        for (int attempt = 0; attempt < 100 && m_path.isEmpty(); ++attempt) {
            const QString name =
                folder.filePath(QStringLiteral(".%1-%2.part")
                                    .arg(target.fileName())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
            const int fd = NativeFile::open(name, NativeFile::Mode::CreateNew);
            if (fd >= 0) {
                NativeFile::close(fd);
                m_path = name;
            } else if (errno != EEXIST) {
                break;
            }
        }
        if (m_path.isEmpty())
            throw SpreadsheetWriteError("the workbook's folder cannot be written");
    }
    ~PartialFile() {
        if (!m_kept)
            QFile::remove(m_path);
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    const QString& path() const { return m_path; }
    void keep() { m_kept = true; }

private:
    QString m_path;
    bool m_kept = false;
};

// The workbook under construction, closed (and so written) exactly once.
class Workbook {
public:
    explicit Workbook(const QByteArray& path) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE; // rows go to disk as they are written
        m_book = workbook_new_opt(path.constData(), &options);
        if (!m_book)
            throw SpreadsheetWriteError("the workbook could not be created");
    }
    ~Workbook() {
        if (m_book)
            lxw_workbook_free(m_book); // abandoned half way: nothing more is written
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return m_book; }
    void close() {
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        if (error != LXW_NO_ERROR)
            throw SpreadsheetWriteError(lxw_strerror(error));
    }

private:
    lxw_workbook* m_book = nullptr;
};

void check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw SpreadsheetWriteError(lxw_strerror(error));
}

struct Formats {
    lxw_format* header;
    lxw_format* text;
    lxw_format* date;
    lxw_format* money;
};

Formats addFormats(lxw_workbook* book) {
    Formats formats{workbook_add_format(book), workbook_add_format(book), workbook_add_format(book),
                    workbook_add_format(book)};
    format_set_bold(formats.header);
    // Text cells keep the text format, so a value typed into them later stays as typed too.
    format_set_num_format(formats.text, "@");
    format_set_num_format(formats.date, "dd/mm/yyyy");
    format_set_num_format(formats.money, "0.00");
    return formats;
}

// The widest text of each column, title included, in characters (one byte each in Windows-1252).
std::vector<double> columnWidths(const XlsxSheet& sheet, int rowCount, const SpreadsheetCell& cell) {
    const auto columns = static_cast<int>(sheet.columns.size());
    std::vector<qsizetype> longest(columns, 0);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columns; ++column)
            longest[column] = std::max(longest[column], TrimmedBytes(cell(row, column)).size());
    }
    std::vector<double> widths(columns);
    for (int column = 0; column < columns; ++column)
        widths[column] = FittingWidth(sheet.columns[column].title.size(), longest[column]);
    return widths;
}

void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, XlsxCellKind kind, QByteArrayView text,
               const Formats& formats, QByteArray& buffer) {
    if (text.isEmpty())
        return;
    if (kind == XlsxCellKind::Date) {
        if (const std::optional<QDate> date = ParseDateText(text)) {
            int year = 0, month = 0, day = 0;
            date->getDate(&year, &month, &day); // one calendar conversion, not three
            lxw_datetime when{year, month, day, 0, 0, 0.0};
            check(worksheet_write_datetime(sheet, row, column, &when, formats.date));
            return;
        }
    } else if (kind == XlsxCellKind::Money) {
        if (const std::optional<double> amount = ParseMoneyText(text)) {
            check(worksheet_write_number(sheet, row, column, *amount, formats.money));
            return;
        }
    } else if (kind == XlsxCellKind::Whole) {
        if (const std::optional<double> number = ParseWholeText(text)) {
            check(worksheet_write_number(sheet, row, column, *number, nullptr));
            return;
        }
    }
    check(worksheet_write_string(sheet, row, column, utf8Text(text, buffer), formats.text));
}

void writeSheet(lxw_workbook* book, const XlsxSheet& sheet, int rowCount, const SpreadsheetCell& cell,
                const SpreadsheetProgress& progress) {
    const Formats formats = addFormats(book);
    lxw_worksheet* worksheet = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
    if (!worksheet)
        throw SpreadsheetWriteError("the sheet could not be added");
    const auto columns = static_cast<lxw_col_t>(sheet.columns.size());
    const std::vector<double> widths = columnWidths(sheet, rowCount, cell);
    for (lxw_col_t column = 0; column < columns; ++column) {
        lxw_format* format = sheet.columns[column].kind == XlsxCellKind::Text ? formats.text : nullptr;
        check(worksheet_set_column(worksheet, column, column, widths[column], format));
    }
    worksheet_freeze_panes(worksheet, 1, 0);
    if (columns > 0)
        check(worksheet_autofilter(worksheet, 0, 0, static_cast<lxw_row_t>(rowCount), columns - 1));

    for (lxw_col_t column = 0; column < columns; ++column)
        check(worksheet_write_string(worksheet, 0, column, sheet.columns[column].title.toUtf8().constData(),
                                     formats.header));
    // In constant-memory mode every row must be complete before the next one starts.
    QByteArray buffer;
    for (int row = 0; row < rowCount; ++row) {
        for (lxw_col_t column = 0; column < columns; ++column)
            writeCell(worksheet, static_cast<lxw_row_t>(row + 1), column, sheet.columns[column].kind,
                      TrimmedBytes(cell(row, column)), formats, buffer);
        if (progress && ((row + 1) % kProgressEveryRows == 0 || row + 1 == rowCount))
            progress(row + 1);
    }
}
} // namespace

std::optional<QDate> ParseDateText(QByteArrayView text) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return std::nullopt;
    for (const int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!isDigit(text[i]))
            return std::nullopt;
    }
    const char* p = text.data();
    const QDate date(twoDigits(p + 6) * 100 + twoDigits(p + 8), twoDigits(p + 3), twoDigits(p));
    if (!date.isValid() || date.year() < 1900)
        return std::nullopt;
    return date;
}

std::optional<double> ParseMoneyText(QByteArrayView text) {
    const qsizetype comma = text.indexOf(',');
    const QByteArrayView whole = comma < 0 ? text : text.first(comma);
    const QByteArrayView decimals = comma < 0 ? QByteArrayView() : text.sliced(comma + 1);
    // Fifteen digits is all a spreadsheet number holds exactly.
    if (whole.isEmpty() || whole.size() > 13 || (comma >= 0 && (decimals.isEmpty() || decimals.size() > 2)))
        return std::nullopt;
    const std::optional<double> units = ParseWholeText(whole);
    const std::optional<double> hundredths =
        decimals.isEmpty() ? std::optional<double>(0) : ParseWholeText(decimals);
    if (!units || !hundredths)
        return std::nullopt;
    return (*units * 100 + *hundredths * (decimals.size() == 1 ? 10 : 1)) / 100;
}

std::optional<double> ParseWholeText(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 15 || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    double number = 0;
    for (const char c : text)
        number = number * 10 + (c - '0');
    return number;
}

double FittingWidth(qsizetype titleLength, qsizetype longestText) {
    // Bold letters take a little more room; two characters of margin keep the filter button clear.
    const double title = static_cast<double>(titleLength) * 1.15 + 3;
    const double text = static_cast<double>(longestText) + 2;
    return std::min(std::max(title, text), kMaxColumnWidth);
}

void WriteXlsxWorkbook(const QString& path, const XlsxSheet& sheet, int rowCount, const SpreadsheetCell& cell,
                       const SpreadsheetProgress& progress) {
    const QFileInfo target(path);
    // Written under a temporary name beside the target, then renamed over it in one step.
    PartialFile partial(target);
    {
        // libxlsxwriter opens the file with the C library's 8-bit name: UTF-8 on Linux, the code
        // page on Windows, where a name beyond it cannot be given yet.
        Workbook book(QFile::encodeName(partial.path()));
        writeSheet(book.get(), sheet, rowCount, cell, progress);
        book.close();
    }
    if (!NativeFile::replace(partial.path(), target.absoluteFilePath()))
        throw SpreadsheetWriteError("the workbook could not take its name");
    partial.keep();
}
