#include "core/output/spreadsheetdocument.h"

#include "archive/cardfield.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {
constexpr qsizetype kFlushSize = 1 << 18;

constexpr QByteArrayView kHead =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml>"
    "<x:ExcelWorkbook>"
    "<x:ExcelWorksheets>"
    "<x:ExcelWorksheet>";
constexpr QByteArrayView kOptions = "<x:WorksheetOptions>"
                                    "<x:Selected/>"
                                    "<x:Panes>"
                                    "<x:Pane>"
                                    "<x:Number>1</x:Number>"
                                    "<x:ActiveRow>3</x:ActiveRow>"
                                    "</x:Pane>"
                                    "</x:Panes>"
                                    "<x:ProtectContents>False</x:ProtectContents>"
                                    "<x:ProtectObjects>False</x:ProtectObjects>"
                                    "<x:ProtectScenarios>False</x:ProtectScenarios>"
                                    "</x:WorksheetOptions>"
                                    "</x:ExcelWorksheet>"
                                    "</x:ExcelWorksheets>"
                                    "</x:ExcelWorkbook>"
                                    "</xml><![endif]-->"
                                    "</head>"
                                    "<body>"
                                    "<table x:str>";
constexpr QByteArrayView kHeaderCell = "<td style=\"text-align: left; font-weight: bold;\" width=";
// Other spreadsheet programs read every cell as text because of the table's x:str; LibreOffice
// Calc ignores it and would turn the postcode 00184 into 184, so each cell also carries Calc's own
// number format attribute: Italian, the text format "@".
constexpr QByteArrayView kDataCell = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
constexpr QByteArrayView kTail = "</table></body></html>";

// The document as it is built: plain bytes copied into one buffer that is handed to the device a
// quarter of a megabyte at a time. A document of 100,000 cards takes millions of small appends, so
// each one is a bare copy.
class DocumentBuffer {
public:
    DocumentBuffer() : m_bytes(kFlushSize + 4096) {}

    void append(QByteArrayView text) {
        const size_t length = static_cast<size_t>(text.size());
        if (length == 0)
            return; // an empty text's view may be null, which memcpy must never see
        if (m_used + length > m_bytes.size())
            m_bytes.resize(std::max(m_bytes.size() * 2, m_used + length));
        std::memcpy(m_bytes.data() + m_used, text.data(), length);
        m_used += length;
    }

    // A cell text is written as typed: the three characters that would start or end markup become
    // entities, so "calibro <9mm" does not swallow the rest of the row.
    void appendEscaped(QByteArrayView text) {
        qsizetype plainFrom = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            QByteArrayView entity;
            switch (text[i]) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            default:
                continue;
            }
            append(text.sliced(plainFrom, i - plainFrom));
            append(entity);
            plainFrom = i + 1;
        }
        append(text.sliced(plainFrom));
    }

    qsizetype size() const { return static_cast<qsizetype>(m_used); }

    void flush(QIODevice& out) {
        if (m_used == 0)
            return;
        if (out.write(m_bytes.data(), static_cast<qint64>(m_used)) != static_cast<qint64>(m_used))
            throw SpreadsheetWriteError("the spreadsheet document could not be written");
        m_used = 0;
    }

private:
    std::vector<char> m_bytes;
    size_t m_used = 0;
};
} // namespace

void WriteSpreadsheetDocument(QIODevice& out, const SpreadsheetSheet& sheet, int rowCount,
                              const SpreadsheetCell& cell, const SpreadsheetProgress& progress) {
    DocumentBuffer buffer;
    buffer.append(kHead);
    buffer.append("<x:Name>");
    buffer.append(EncodeWindows1252(sheet.name));
    buffer.append("</x:Name>");
    buffer.append(kOptions);

    buffer.append("<tr>");
    for (const SpreadsheetColumn& column : sheet.columns) {
        buffer.append(kHeaderCell);
        buffer.append(QByteArray::number(column.width));
        buffer.append(">");
        buffer.append(EncodeWindows1252(column.title));
        buffer.append("</td>");
    }
    buffer.append("</tr>");

    const int columnCount = static_cast<int>(sheet.columns.size());
    for (int row = 0; row < rowCount; ++row) {
        buffer.append("<tr>");
        for (int column = 0; column < columnCount; ++column) {
            buffer.append(kDataCell);
            buffer.appendEscaped(TrimmedBytes(cell(row, column)));
            buffer.append("</td>");
        }
        buffer.append("</tr>");
        if (buffer.size() >= kFlushSize) {
            buffer.flush(out);
            if (progress)
                progress(row + 1);
        }
    }
    buffer.append(kTail);
    buffer.flush(out);
    if (progress)
        progress(rowCount);
}
