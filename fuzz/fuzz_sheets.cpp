// A spreadsheet of any bytes chosen for an import, read as each of the four formats: the reader
// either refuses it with a message or hands rows no wider than a sheet, and every row becomes a
// card of the right size.

#include "archive/records.h"
#include "core/import/cardmapping.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const int format = data[0] % 4;
    const QByteArrayView bytes(data + 1, static_cast<qsizetype>(size - 1));
    QStringList headers;
    bool ok = true;
    const SheetRowSink sink = [&](int number, const SheetRow& row) {
        ok = ok && number >= 1 && row.size() <= 16384;
        if (headers.isEmpty()) {
            for (const SheetCell& cell : row)
                headers.append(cell.text);
            return true;
        }
        const ImportedRow card = ConvertRow(ImportKind::Shooters, MatchHeaders(ImportKind::Shooters, headers),
                                            number, row, QDate(2026, 12, 17));
        ok = ok && card.card().size() == ShooterLayout::Size;
        return true;
    };
    try {
        switch (format) {
        case 0:
            ReadCsv(bytes, DetectCsvSettings(bytes), sink);
            break;
        case 1:
            ReadOwnDocument(bytes, sink);
            break;
        default:
            WriteFuzzFile(QStringLiteral("sheet.zip"), bytes);
            if (format == 2)
                ReadXlsx(FuzzFile(QStringLiteral("sheet.zip")), sink);
            else
                ReadOds(FuzzFile(QStringLiteral("sheet.zip")), sink);
        }
    } catch (const SheetReadError& error) {
        FUZZ_REQUIRE(!error.message().isEmpty());
        return 0;
    }
    FUZZ_REQUIRE(ok);
    return 0;
}
