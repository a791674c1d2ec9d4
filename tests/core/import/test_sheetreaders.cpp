// The spreadsheet readers: CSV in its separators and encodings, workbooks written by the program's
// own exports and by hand in the forms other programs write (shared and inline texts, date
// formats, both date systems, repeated cells), and files that are refused with a message, the
// guards of a workbook's parts at their very limits among them.

#include "core/import/sheetreader.h"
#include "core/output/spreadsheetdocument.h"
#include "core/output/xlsxworkbook.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <minizip/zip.h>

namespace {
using Rows = QList<QStringList>;

// The literals are read as UTF-8, so accented expectations such as "Città" compare as characters
// and do not depend on the system's locale.
QStringList Texts(std::initializer_list<const char*> items) {
    QStringList texts;
    for (const char* item : items)
        texts.append(QString::fromUtf8(item));
    return texts;
}

Rows RowsOf(std::initializer_list<std::initializer_list<const char*>> rows) {
    Rows all;
    for (const auto& row : rows)
        all.append(Texts(row));
    return all;
}

// Every row as the texts of its cells.
Rows TextsOf(const std::function<void(const SheetRowSink&)>& read) {
    // The rows gather here while the reader runs. If the reader throws, nothing is returned, and a
    // caller that assigns the result keeps what it had before.
    Rows rows;
    // The row number is dropped here, so tests that care about numbering pass a sink of their own.
    // Returning true asks for the next row; false would end the reading.
    read([&](int, const SheetRow& row) {
        QStringList texts;
        for (const SheetCell& cell : row)
            texts.append(cell.text);
        rows.append(texts);
        return true;
    });
    return rows;
}

// A zip written with minizip itself, so the readers meet a file no code of theirs made.
void WriteZip(const QString& path, const QList<std::pair<const char*, QByteArray>>& entries,
              int level = Z_DEFAULT_COMPRESSION) {
    // QVERIFY and QCOMPARE return only from the function they stand in. A check that fails here
    // records the failure and leaves this helper, while the test that called it goes on.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    QVERIFY(zip);
    for (const auto& [name, bytes] : entries) {
        // The method stays deflate whatever the level. With Z_NO_COMPRESSION the bytes go into
        // deflate's stored blocks, so an entry is about as large packed as unpacked.
        QCOMPARE(
            zipOpenNewFileInZip64(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, level, 1),
            ZIP_OK);
        QCOMPARE(zipWriteInFileInZip(zip, bytes.constData(), static_cast<unsigned>(bytes.size())), ZIP_OK);
        QCOMPARE(zipCloseFileInZip(zip), ZIP_OK);
    }
    QCOMPARE(zipClose(zip, nullptr), ZIP_OK);
}

// The %1 sits directly after the element's name, so whatever replaces it must bring its own
// leading space, as " date1904=\"1\"" does. The sheet is named only by the relation rId3; its path
// stands in kRelations.
const QByteArray kWorkbook =
    "<?xml version=\"1.0\"?><workbook xmlns=\"x\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<workbookPr%1/><sheets><sheet name=\"Soci\" sheetId=\"1\" r:id=\"rId3\"/>"
    "</sheets></workbook>";
// Targets are relative to the xl folder: rId3 leads to xl/worksheets/foglio.xml. The sheet is
// neither the first relation nor called sheet1.xml, so a reader that guesses the path instead of
// following the id finds nothing.
const QByteArray kRelations = "<?xml version=\"1.0\"?><Relationships xmlns=\"r\">"
                              "<Relationship Id=\"rId1\" Target=\"styles.xml\"/>"
                              "<Relationship Id=\"rId3\" Target=\"worksheets/foglio.xml\"/></Relationships>";
// Style 0 general, 1 a built-in date, 2 a custom date, 3 a custom time, 4 money.
const QByteArray kStyles =
    "<?xml version=\"1.0\"?><styleSheet xmlns=\"x\"><numFmts count=\"3\">"
    "<numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy;@\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"[h]:mm:ss\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"&quot;€&quot; #,##0.00\"/></numFmts>"
    "<cellXfs count=\"5\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
    "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/></cellXfs></styleSheet>";

// Takes only the row elements. The closing tags it adds are 24 bytes long, which the "cut XML"
// case counts on when it chops 20 bytes off the end.
QByteArray HandSheet(const QByteArray& rows) {
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"x\"><sheetData>" + rows + "</sheetData></worksheet>";
}

void WriteHandXlsx(const QString& path, const QByteArray& sheet, const QByteArray& shared,
                   const QByteArray& workbookFlag = {}) {
    // The replacement works on a copy of kWorkbook, because replace changes the array it is called
    // on and the constant serves every test. An empty flag leaves a plain workbookPr element,
    // which means the 1900 date system.
    WriteZip(path, {{"[Content_Types].xml", "<Types/>"},
                    {"xl/workbook.xml", QByteArray(kWorkbook).replace("%1", workbookFlag)},
                    {"xl/_rels/workbook.xml.rels", kRelations},
                    {"xl/styles.xml", kStyles},
                    {"xl/sharedStrings.xml", "<?xml version=\"1.0\"?><sst xmlns=\"x\">" + shared + "</sst>"},
                    {"xl/worksheets/foglio.xml", HandSheet(sheet)}});
}

// A workbook of one sheet with its shared texts, stored as they are (so that no part packs like a
// bomb); a positive `claimed` makes the zip say that the sheet unpacks to that many bytes while it
// holds all of them.
void WriteWorkbookParts(const QString& path, const QByteArray& shared, const QByteArray& sheet, int claimed) {
    const QByteArray table = "<?xml version=\"1.0\"?><sst xmlns=\"x\">" + shared + "</sst>";
    // There is no styles part here, so the sheets given to this helper must not use cell styles.
    QList<std::pair<const char*, QByteArray>> entries = {
        {"xl/workbook.xml", QByteArray(kWorkbook).replace("%1", "")},
        {"xl/_rels/workbook.xml.rels", kRelations},
        {"xl/sharedStrings.xml", table}};
    // A truthful sheet goes in with the other parts. A sheet with a false size is left out here
    // and added below, since the ordinary way of writing an entry records the real size.
    if (claimed <= 0)
        entries.append({"xl/worksheets/foglio.xml", sheet});
    WriteZip(path, entries, Z_NO_COMPRESSION);
    if (claimed <= 0)
        return;
    // The finished archive is opened again to add one entry. This mode keeps the entries already
    // there, and closing writes a directory that covers old and new ones.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_ADDINZIP);
    QVERIFY(zip);
    // Method 0 with the raw flag set to 1 means the bytes are stored just as given, and that
    // minizip leaves the unpacked size and the checksum to the caller at closing.
    QCOMPARE(zipOpenNewFileInZip2_64(zip, "xl/worksheets/foglio.xml", nullptr, nullptr, 0, nullptr, 0,
                                     nullptr, 0, 0, 1, 1),
             ZIP_OK);
    QCOMPARE(zipWriteInFileInZip(zip, sheet.constData(), static_cast<unsigned>(sheet.size())), ZIP_OK);
    // The checksum covers the whole sheet and is correct, so the size is the only false statement
    // in the entry.
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(sheet.constData()), static_cast<uInt>(sheet.size()));
    // Only the unpacked size is taken from `claimed`; minizip counts the packed size itself from
    // the bytes written. With 60 claimed, the directory says 60 while the stored data runs to the
    // sheet's real end.
    QCOMPARE(zipCloseFileInZipRaw64(zip, static_cast<ZPOS64_T>(claimed), crc), ZIP_OK);
    QCOMPARE(zipClose(zip, nullptr), ZIP_OK);
}

// `count` shared texts, "primo" and then empty ones.
QByteArray SharedTexts(int count) {
    // The count must be at least 1, as "primo" is always written: 1 gives "primo" alone and
    // 4,000,000 gives it with 3,999,999 empty items. Index 0 is therefore "primo" at any size.
    return "<si><t>primo</t></si>" + QByteArray("<si/>").repeated(count - 1);
}

// Turns a refusal into its message, so that a test can compare it. A null string means that
// nothing was thrown; exceptions of other types pass through and fail the test.
QString ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const SheetReadError& error) {
        return error.message();
    }
    return {};
}

// For the tests that expect a refusal: it never stops the reading, so the reader cannot end early
// without reaching the fault in the file.
const SheetRowSink kTakeAll = [](int, const SheetRow&) { return true; };
} // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data only fills
// a table, and the slot of the same name without the ending runs once for each row of it.
class TestSheetReaders : public QObject {
    Q_OBJECT

private slots:
    void csvIsSplitByItsSeparatorAndDecoded_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<char>("separator");
        QTest::addColumn<CsvEncoding>("encoding");
        QTest::addColumn<Rows>("rows");
        const Rows accented = RowsOf({{"Cognome", "Città"}, {"Rossi; \"Mario\"", "Forlì\nFC"}});
        // The literal is split after the byte order mark because a hex escape takes every hex
        // digit that follows: "\xBFC" would swallow the C of Cognome. The expected first cell
        // begins with that C, so the mark must not reach the text.
        QTest::newRow("semicolon, UTF-8 with BOM")
            << QByteArray("\xEF\xBB\xBF"
                          "Cognome;Città\r\n\"Rossi; \"\"Mario\"\"\";\"Forlì\nFC\"\r\n")
            << ';' << CsvEncoding::Utf8 << accented;
        QTest::newRow("comma, UTF-8 without BOM")
            << QByteArray("Cognome,Città\n\"Rossi; \"\"Mario\"\"\",\"Forlì\nFC\"\n") << ','
            << CsvEncoding::Utf8 << accented;
        // The bytes E0 and EC are each followed by a line feed here, which is no valid UTF-8
        // sequence, so the encoding can be told from the bytes alone. The last line also lacks its
        // line end and must still be delivered.
        QTest::newRow("tab, Windows-1252")
            << QByteArray("Cognome\tCitt\xE0\n\"Rossi; \"\"Mario\"\"\"\t\"Forl\xEC\nFC\"") << '\t'
            << CsvEncoding::Windows1252 << accented;
        // The first line has two commas, both inside quotes, against one semicolon outside them.
        // Counting every character would pick the comma.
        QTest::newRow("a separator inside quotes on the first line does not count")
            << QByteArray("\"a,b,c\";d\n1;2\n") << ';' << CsvEncoding::Utf8
            << RowsOf({{"a,b,c", "d"}, {"1", "2"}});
        // No separator occurs at all, so this row also fixes the semicolon as the fallback. The
        // byte 80 cannot begin a UTF-8 character, and it is the euro sign in Windows-1252.
        QTest::newRow("euro sign of Windows-1252")
            << QByteArray("Quota\n\x80 50\n") << ';' << CsvEncoding::Windows1252
            << RowsOf({{"Quota"}, {"€ 50"}});
    }
    void csvIsSplitByItsSeparatorAndDecoded() {
        QFETCH(QByteArray, bytes);
        QFETCH(char, separator);
        QFETCH(CsvEncoding, encoding);
        QFETCH(Rows, rows);
        // The detected settings are the ones handed to ReadCsv below, so a wrong guess shows in
        // the rows as well.
        const CsvSettings detected = DetectCsvSettings(bytes);
        QCOMPARE(detected.separator, separator);
        QCOMPARE(detected.encoding, encoding);
        QCOMPARE(TextsOf([&](const SheetRowSink& sink) { ReadCsv(bytes, detected, sink); }), rows);
    }

    void csvReadingStopsWhenAsked() {
        QByteArray bytes;
        for (int i = 0; i < 100000; ++i)
            bytes += QByteArray::number(i) + ";x\n";
        int seen = 0;
        // The comma operator counts the row first and then decides. Rows 1 to 9 return true and
        // row 10 returns false, so exactly 10 rows are seen. This also fixes that numbering starts
        // at 1: from 0 the count would be 11.
        ReadCsv(bytes, {}, [&](int number, const SheetRow&) { return ++seen, number < 10; });
        QCOMPARE(seen, 10);
    }

    void ownSpreadsheetDocumentReadsBack() {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // The cells are single-byte text, EC being ì, while the headings are Unicode strings; both
        // must come back as the same characters. The ampersand and angle brackets would break the
        // XML if they were written unescaped.
        const QList<QByteArrayView> cells = {"Rossi & Figli <sas>", "Forl\xEC", "", "12/03/1970"};
        WriteSpreadsheetDocument(buffer,
                                 {QStringLiteral("Tiratori"),
                                  {{QStringLiteral("Cognome e nome"), 90},
                                   {QString::fromUtf8("Città"), 60},
                                   {QStringLiteral("Note"), 60},
                                   {QStringLiteral("Data di nascita"), 60}}},
                                 2, [&](int, int column) { return cells[column]; });
        // The headings come back as the first row, while the title "Tiratori" is no row. The
        // callback ignores the row index, hence two equal rows, and the empty third cell must keep
        // its place.
        const Rows expected = RowsOf({{"Cognome e nome", "Città", "Note", "Data di nascita"},
                                      {"Rossi & Figli <sas>", "Forlì", "", "12/03/1970"},
                                      {"Rossi & Figli <sas>", "Forlì", "", "12/03/1970"}});
        QCOMPARE(TextsOf([&](const SheetRowSink& sink) { ReadOwnDocument(buffer.data(), sink); }), expected);
    }

    void ownWorkbookReadsBackWithTypedCells() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("tiratori.xlsx"));
        // One cell per column, in the order of the columns below. Dates are day first and money
        // has a decimal comma. "000123" goes to a column without a kind, where it must keep its
        // leading zeros.
        const QList<QByteArrayView> cells = {"Bianchi Anna", "01/02/1985", "1250,50", "000123", "31/02/1985"};
        WriteXlsxWorkbook(path,
                          {QStringLiteral("Tiratori"),
                           {{QStringLiteral("Cognome e nome")},
                            {QStringLiteral("Data di nascita"), XlsxCellKind::Date},
                            {QStringLiteral("Quota"), XlsxCellKind::Money},
                            {QStringLiteral("Tessera")},
                            {QStringLiteral("Scadenza"), XlsxCellKind::Date}}},
                          1, [&](int, int column) { return cells[column]; });
        QCOMPARE(DetectSheetFormat(path), SheetFormat::Xlsx);
        QList<SheetRow> rows;
        // The append gives no value, so the comma operator supplies the true that keeps the
        // reading going.
        ReadXlsx(path, [&](int, const SheetRow& row) { return rows.append(row), true; });
        // One row of headings and one of data. A mismatch ends the test here, before rows[1] is
        // reached.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][3].text, QStringLiteral("Tessera"));
        const SheetRow& card = rows[1];
        QCOMPARE(card[0].text, QStringLiteral("Bianchi Anna"));
        QCOMPARE(card[1].kind, SheetCell::Kind::Date);
        // "01/02/1985" is the first of February, not the second of January.
        QCOMPARE(card[1].date, QDate(1985, 2, 1));
        QCOMPARE(card[2].kind, SheetCell::Kind::Number);
        QCOMPARE(card[2].number, 1250.5);
        QCOMPARE(card[3].text, QStringLiteral("000123"));
        QCOMPARE(card[4].text, QStringLiteral("31/02/1985")); // no date: kept as the text it was
    }

    void handWrittenXlsxCells_data() {
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<QByteArray>("cells");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("kinds");
        const int text = int(SheetCell::Kind::Text), number = int(SheetCell::Kind::Number),
                  date = int(SheetCell::Kind::Date), empty = int(SheetCell::Kind::Empty);
        // The shared texts are those written by handWrittenXlsxCells: index 1 is "Rossi Mario",
        // joined from two runs without its phonetic reading, and index 0 is "Nome". The formula
        // cell must give its stored result "x", not the formula "A1".
        QTest::newRow("shared, rich with phonetic, inline, formula text")
            << QByteArray()
            << QByteArray("<c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c>"
                          "<c r=\"C1\" t=\"inlineStr\"><is><t>Città</t></is></c>"
                          "<c r=\"D1\" t=\"str\"><f>A1</f><v>x</v></c>")
            << Texts({"Rossi Mario", "Nome", "Città", "x"}) << QList<int>{text, text, text, text};
        // Only C1 is written, so its position comes from the reference, and A and B are filled in
        // as empty cells.
        QTest::newRow("skipped columns stay empty")
            << QByteArray() << QByteArray("<c r=\"C1\"><v>7</v></c>") << Texts({"", "", "7"})
            << QList<int>{empty, empty, number};
        // Days count from 1 = 01/01/1900, but this system also counts a 29 February 1900 that
        // never existed. So 61 is 1 March, and 60 has no real date and stays a number. The style
        // [h]:mm:ss is a length of time and the money style an amount, so 1.5 and 35.5 stay
        // numbers too.
        QTest::newRow("date styles, time style, money style")
            << QByteArray()
            << QByteArray("<c r=\"A1\" s=\"1\"><v>25569</v></c><c r=\"B1\" s=\"2\"><v>1</v></c>"
                          "<c r=\"C1\" s=\"2\"><v>61</v></c><c r=\"D1\" s=\"3\"><v>1.5</v></c>"
                          "<c r=\"E1\" s=\"4\"><v>35.5</v></c><c r=\"F1\" s=\"2\"><v>60</v></c>")
            << Texts({"01/01/1970", "01/01/1900", "01/03/1900", "1.5", "35.5", "60"})
            << QList<int>{date, date, date, number, number, number};
        // In this system day 0 is already a date, 01/01/1904, and 1 is the day after. The flag
        // begins with the space that kWorkbook needs.
        QTest::newRow("1904 date system")
            << QByteArray(" date1904=\"1\"")
            << QByteArray("<c r=\"A1\" s=\"1\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>1</v></c>")
            << Texts({"01/01/1904", "02/01/1904"}) << QList<int>{date, date};
        // A cell of type d holds the date as text, not as a count of days. The time part is
        // dropped, and the leap day must survive.
        QTest::newRow("ISO date cell")
            << QByteArray() << QByteArray("<c r=\"A1\" t=\"d\"><v>2024-02-29T00:00:00</v></c>")
            << Texts({"29/02/2024"}) << QList<int>{date};
    }
    void handWrittenXlsxCells() {
        QFETCH(QByteArray, flag);
        QFETCH(QByteArray, cells);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, kinds);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("a.xlsx"));
        WriteHandXlsx(
            path, "<row r=\"4\">" + cells + "</row>",
            "<si><t>Nome</t></si><si><r><t>Rossi </t></r><r><t>Mario</t></r><rPh><t>ロッシ</t></rPh></si>",
            flag);
        QList<SheetRow> rows;
        QList<int> numbers;
        ReadXlsx(path, [&](int number, const SheetRow& row) {
            return rows.append(row), numbers.append(number), true;
        });
        // The row number comes from the r attribute: the only row in the sheet says 4, so 4 is
        // reported and not 1. The check also proves that there is one row before rows[0] is used.
        QCOMPARE(numbers, QList<int>{4});
        QStringList seenTexts;
        QList<int> seenKinds;
        for (const SheetCell& cell : rows[0])
            seenTexts.append(cell.text), seenKinds.append(int(cell.kind));
        QCOMPARE(seenTexts, texts);
        QCOMPARE(seenKinds, kinds);
    }

    void odsRowsWithRepeatsDatesAndSpaces() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("a.ods"));
        // The first row holds one text, three repeated empty cells, a date and a number, then
        // 16,000 empty cells. Two text:s spaces stand between the names, the annotation is not
        // part of the cell's text, and the second table must not be read.
        const QByteArray content =
            "<?xml version=\"1.0\"?><office:document-content xmlns:office=\"o\" xmlns:table=\"t\" "
            "xmlns:text=\"x\">"
            "<office:body><office:spreadsheet><table:table table:name=\"Soci\">"
            "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Rossi<text:s "
            "text:c=\"2\"/>Mario</text:p><office:annotation><text:p>nota</text:p></office:annotation>"
            "</table:table-cell><table:table-cell table:number-columns-repeated=\"3\"/>"
            "<table:table-cell office:value-type=\"date\" office:date-value=\"1970-03-12\"><text:p>12 mar "
            "1970</text:p></table:table-cell><table:table-cell office:value-type=\"float\" "
            "office:value=\"35.5\">"
            "<text:p>35,50</text:p></table:table-cell>"
            "<table:table-cell table:number-columns-repeated=\"16000\"/></table:table-row>"
            "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell "
            "table:number-columns-repeated=\"1024\"/></table:table-row>"
            "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell "
            "office:value-type=\"string\">"
            "<text:p>a</text:p><text:p>b</text:p></table:table-cell></table:table-row>"
            "</table:table><table:table><table:table-row><table:table-cell><text:p>secondo foglio</text:p>"
            "</table:table-cell></table:table-row></table:table></office:spreadsheet></office:body>"
            "</office:document-content>";
        WriteZip(path,
                 {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
        QCOMPARE(DetectSheetFormat(path), SheetFormat::Ods);
        QList<int> numbers;
        QList<SheetRow> rows;
        ReadOds(path, [&](int number, const SheetRow& row) {
            return numbers.append(number), rows.append(row), true;
        });
        // Row 1 is followed by 1,048,000 empty rows, 2 to 1048001, which are counted but not
        // delivered. The row repeated twice then arrives as 1048002 and 1048003.
        QCOMPARE(numbers, (QList<int>{1, 1048002, 1048003}));
        // 1 + 3 + 1 + 1 cells. The 16,000 empty ones at the end are dropped, while the three in
        // the middle stay and put the date at index 4.
        QCOMPARE(rows[0].size(), 6);
        QCOMPARE(rows[0][0].text, QStringLiteral("Rossi  Mario"));
        QCOMPARE(rows[0][4].kind, SheetCell::Kind::Date);
        QCOMPARE(rows[0][4].date, QDate(1970, 3, 12));
        QCOMPARE(rows[0][5].number, 35.5);
        // Two paragraphs in one cell become two lines of one text, and a repeated row carries its
        // content each time.
        QCOMPARE(rows[2][0].text, QStringLiteral("a\nb"));
    }

    void hostileAndDamagedFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("message");
        // 64 MiB of spaces pack to roughly a thousandth of that, because this test writes its
        // parts with the default compression. Stored parts would not trigger this refusal.
        QTest::newRow("zip bomb") << QByteArray(64 << 20, ' ') << QStringLiteral("compresso in modo anomalo");
        // The reference would grow to only 10 × 10 = 100 characters, so the file is refused for
        // using entities and not for its size.
        QTest::newRow("entities")
            << QByteArray(
                   "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                   "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><worksheet><sheetData><row><c t=\"inlineStr\">"
                   "<is><t>&b;</t></is></c></row></sheetData></worksheet>")
            << QStringLiteral("entità XML");
        // The workbook of this test has no shared texts part at all, so every index is out of
        // range; the message must name the one asked for.
        QTest::newRow("shared text that does not exist")
            << HandSheet("<row><c t=\"s\"><v>99</v></c></row>") << QStringLiteral("testo condiviso 99");
        // ZZZZ is column 475,254, far beyond XFD, the last column of a worksheet (16,384).
        QTest::newRow("cell outside the sheet")
            << HandSheet("<row><c r=\"ZZZZ1\"><v>1</v></c></row>") << QStringLiteral("fuori dal foglio");
        // Of the 24 bytes of closing tags only "</sh" is left. The row itself is complete, so the
        // fault appears only after a row that could be read.
        QTest::newRow("cut XML") << HandSheet("<row><c><v>1</v></c></row>").chopped(20)
                                 << QStringLiteral("XML incompleto");
    }
    void hostileAndDamagedFilesAreRefused() {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("a.xlsx"));
        WriteZip(path, {{"xl/workbook.xml", QByteArray(kWorkbook).replace("%1", "")},
                        {"xl/_rels/workbook.xml.rels", kRelations},
                        {"xl/worksheets/foglio.xml", sheet}});
        const QString error = ErrorOf([&] { ReadXlsx(path, kTakeAll); });
        // Only the telling part of the message is compared, and the whole of it is printed on
        // failure. An empty error, meaning that the file was accepted, fails here as well.
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // The guards of a workbook's parts at their edges: the shared texts' count, and a sheet whose
    // zip entry holds more than its directory says it unpacks to.
    void workbookPartsAtTheirLimits_data() {
        QTest::addColumn<int>("sharedTexts");
        QTest::addColumn<int>("claimedSheetSize"); // 0: told truly
        QTest::addColumn<QString>("message");      // empty: read
        // The limit itself must still pass: 4,000,000 texts are read and 4,000,001 are refused, so
        // a change of the limit has to move both rows.
        QTest::newRow("as many shared texts as allowed") << 4'000'000 << 0 << QString();
        QTest::newRow("one shared text too many")
            << 4'000'001 << 0 << QStringLiteral("una tabella di testi troppo grande");
        // The first 60 bytes of the sheet end right after "<row r=", so a reader that trusted the
        // claimed size would be cut off inside the first row's tag.
        QTest::newRow("sheet longer than it claims")
            << 1 << 60 << QStringLiteral("Il file è danneggiato e non si può leggere");
    }
    void workbookPartsAtTheirLimits() {
        QFETCH(int, sharedTexts);
        QFETCH(int, claimedSheetSize);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("a.xlsx"));
        // The first row needs the shared table, index 0 being "primo", and the second does not.
        // Both arriving shows that the table was read and that the sheet was followed to its end.
        const QByteArray sheet =
            HandSheet("<row r=\"1\"><c t=\"s\"><v>0</v></c></row><row r=\"2\"><c t=\"inlineStr\"><is>"
                      "<t>oltre</t></is></c></row>");
        WriteWorkbookParts(path, SharedTexts(sharedTexts), sheet, claimedSheetSize);
        Rows rows;
        const QString error =
            ErrorOf([&] { rows = TextsOf([&](const SheetRowSink& sink) { ReadXlsx(path, sink); }); });
        // The cases with no message must also deliver the right rows, since a reader that returned
        // nothing would raise no error either.
        if (message.isEmpty()) {
            QCOMPARE(error, QString());
            QCOMPARE(rows, RowsOf({{"primo"}, {"oltre"}}));
        } else {
            QVERIFY2(error.contains(message), qPrintable(error));
        }
    }

    void aFileThatIsNoWorkbookIsRefused() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("a.xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The bytes begin with the signature of a zip entry but no directory follows, so looking
        // at the first bytes alone would take this for a workbook.
        file.write("PK\x03\x04 not really a zip");
        // Closing flushes the bytes to the disk; until then the reader, which opens the path on
        // its own, could find an empty file.
        file.close();
        QCOMPARE(ErrorOf([&] { ReadXlsx(path, kTakeAll); }),
                 QStringLiteral("Il file non è un foglio di calcolo leggibile."));
        // The reader of the program's own documents takes bytes instead of a path, yet plain text
        // must give the very same message.
        QCOMPARE(ErrorOf([&] { ReadOwnDocument("just text", kTakeAll); }),
                 QStringLiteral("Il file non è un foglio di calcolo leggibile."));
    }
};

// Runs the tests with a core application and no GUI, so no display is needed. The moc file is
// included because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSheetReaders)
#include "test_sheetreaders.moc"
