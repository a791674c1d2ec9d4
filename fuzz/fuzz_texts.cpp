// Typed and stored texts of any bytes, the first byte choosing the rule: money text, fiscal code,
// VAT number, or the cells of an export row, which never break out of their cells.

#include "common/fiscalcode.h"
#include "common/textrules.h"
#include "common/vatnumber.h"
#include "core/output/spreadsheetdocument.h"
#include "fuzz/fuzzsupport.h"

#include <QBuffer>

namespace {
// Splits the bytes at each zero byte, asks for two rows of those cells and counts the tags. "a\0b"
// gives 2 cells, so exactly 6 "<td" must come out, 3 for each column; a "<td" of the input written
// unescaped would raise the count.
void exportRow(QByteArrayView bytes) {
    QList<QByteArrayView> cells;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        // Going one past the end closes the last cell, so empty input still gives one empty cell.
        if (i == bytes.size() || bytes[i] == '\0') {
            cells.append(bytes.sliced(start, i - start));
            start = i + 1;
        }
    }
    SpreadsheetSheet sheet{QStringLiteral("Prova"), {}};
    for (int i = 0; i < cells.size(); ++i)
        sheet.columns.append({QStringLiteral("Colonna"), 100});
    QByteArray document;
    QBuffer out(&document);
    out.open(QIODevice::WriteOnly);
    WriteSpreadsheetDocument(out, sheet, 2, [&](int, int column) { return cells[column]; });
    FUZZ_REQUIRE(document.endsWith("</html>"));
    FUZZ_REQUIRE(document.count("<td") == 3 * cells.size());
    FUZZ_REQUIRE(document.count("</td>") == 3 * cells.size());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // There is no rule byte to read, and size - 1 would wrap around.
    if (size == 0)
        return 0;
    const QByteArrayView rest(data + 1, static_cast<qsizetype>(size - 1));
    const QString text = QString::fromUtf8(rest);
    switch (data[0] % 4) {
    case 0: {
        const QString money = FormatMoneyText(text);
        // The size test comes first so that at() stays in range; "0,00" has the shortest form
        // accepted.
        FUZZ_REQUIRE(money.size() >= 4 && money.at(money.size() - 3) == QLatin1Char(','));
        break;
    }
    case 1:
        // The results are dropped: the texts only have to get through without a crash.
        CheckFiscalCode(text);
        FiscalCodeCheckCharacter(QStringView(text).left(15));
        break;
    case 2:
        VatNumberIsCorrect(text);
        VatOfficeOfNumber(text);
        break;
    default:
        exportRow(rest);
        break;
    }
    return 0;
}
