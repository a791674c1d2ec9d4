/*
 * Reads the HTML spreadsheet by searching its bytes for tags, without a parser. Inside the first
 * table, each row is bounded by its closing tag, and the text of its cells is unescaped, decoded
 * from Windows-1252 and appended in order. Rows go to the sink one by one until the table ends or
 * the sink returns false. A missing closing tag is tolerated: the cell, row or table then runs to
 * the end of what encloses it.
 */
#include "core/import/sheetreader.h"

#include "archive/cardfield.h"

namespace {
// The cell's bytes with the entities the export writes (and the numeric ones) turned back.
QByteArray Unescaped(QByteArrayView bytes) {
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '&') {
            out += bytes[i];
            continue;
        }
        const qsizetype end = bytes.indexOf(';', i);
        const QByteArrayView entity = end > i ? bytes.sliced(i + 1, end - i - 1) : QByteArrayView();
        char plain = 0;
        if (entity == "amp")
            plain = '&';
        else if (entity == "lt")
            plain = '<';
        else if (entity == "gt")
            plain = '>';
        else if (entity == "quot")
            plain = '"';
        else if (entity.startsWith('#') && entity.size() > 1 && entity.size() <= 4) {
            bool ok = false;
            const int code = entity.sliced(1).toInt(&ok);
            if (ok && code > 0 && code < 256)
                plain = static_cast<char>(code);
        }
        // Zero means nothing was recognised: the ampersand is kept and the bytes after it are
        // copied as they stand.
        if (plain == 0) {
            out += '&';
            continue;
        }
        out += plain;
        i = end;
    }
    return out;
}
} // namespace

// The document is an HTML page, not XML (its meta tag is never closed and its table carries a
// bare attribute), so its rows are found by their tags: every <tr> holds <td ...>text</td> cells.
void ReadOwnDocument(QByteArrayView bytes, const SheetRowSink& sink) {
    qsizetype at = bytes.indexOf("<table");
    if (at < 0)
        throw SheetReadError(QStringLiteral("Il file non è un foglio di calcolo leggibile."));
    const qsizetype tableEnd = [&] {
        const qsizetype end = bytes.indexOf("</table>", at);
        return end < 0 ? bytes.size() : end;
    }();
    int rowNumber = 0;
    for (;;) {
        const qsizetype rowStart = bytes.indexOf("<tr>", at);
        if (rowStart < 0 || rowStart >= tableEnd)
            return;
        qsizetype rowEnd = bytes.indexOf("</tr>", rowStart);
        if (rowEnd < 0 || rowEnd > tableEnd)
            rowEnd = tableEnd;
        SheetRow row;
        qsizetype cellAt = rowStart;
        for (;;) {
            const qsizetype cellStart = bytes.indexOf("<td", cellAt);
            if (cellStart < 0 || cellStart >= rowEnd)
                break;
            const qsizetype textStart = bytes.indexOf('>', cellStart);
            if (textStart < 0 || textStart >= rowEnd)
                break;
            // An empty cell is appended too, so the cells after it keep their column.
            qsizetype textEnd = bytes.indexOf("</td>", textStart);
            if (textEnd < 0 || textEnd > rowEnd)
                textEnd = rowEnd;
            row.append(SheetCell::fromText(
                DecodeWindows1252(Unescaped(bytes.sliced(textStart + 1, textEnd - textStart - 1)))));
            cellAt = textEnd;
        }
        // A row without cells is also counted and handed over.
        ++rowNumber;
        if (!sink(rowNumber, row))
            return;
        at = rowEnd;
        if (at >= tableEnd)
            return;
    }
}
