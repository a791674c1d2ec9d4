// "Esporta in .xlsx" on both export screens: the workbook read back from its zip (cell types, the
// date and amount styles, the frozen bold header, the autofilter, escaped texts), the grid's edits,
// and failures that must leave nothing under the chosen name.

#include "archive/archives.h"
#include "core/output/xlsxworkbook.h"
#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "output/frmexparmi.h"
#include "output/frmexptiratori.h"
#include "tests/output/sheetxml.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testenvironment.h"
#include "tests/support/zipreadback.h"

#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {
using S = TSchedaTiratore;
using A = TSchedaArma;

// A braced list gives the compiler nothing to deduce from, so Field falls back to the card's own
// enum and a call names only the card type: appendCard<S>({...}). One call adds one card, and the
// order of the calls decides the rows: the first card lands in sheet row 2, under the header, the
// second in row 3.
template <class Card, class Field = typename Card::Field>
void appendCard(const QList<std::pair<Field, QString>>& fields) {
    Card card;
    for (const auto& [field, text] : fields)
        card.setText(field, text);
    // The archive is closed before the function returns, so a screen opened afterwards reads
    // finished records and finds no other handle on the file.
    CardArchive<Card> archive;
    archive.Open();
    archive.Append(card);
    archive.Close();
}

// Clicking before the grid holds its records would export too few rows, so the helper runs the
// event loop until gridFilled() answers true. QVERIFY cannot stand in a function that returns a
// value: a timeout gives only a warning, and the caller goes on with the screen as it is.
template <class Screen> std::unique_ptr<Screen> openScreen() {
    auto screen = std::make_unique<Screen>(nullptr);
    screen->show();
    if (!QTest::qWaitFor([&screen] { return screen->gridFilled(); }))
        qWarning("the grid was not filled in time");
    return screen;
}

// Both export screens give the button the same object name, so one helper serves them. The export
// runs inside the click, dialogs included: the file name and the answer to the confirmation must
// be queued before this call.
void clickXlsx(QWidget* screen) {
    QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("cmdEsportaXlsx")), Qt::LeftButton);
}

// A missing file and an empty one both come back as an empty array, so compare the result with a
// text that is not empty.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file names in a folder, hidden ones included.
QStringList filesIn(const QString& folder) {
    // Without QDir::Hidden a leftover whose name starts with a dot would go unseen. The list comes
    // sorted by name, so two listings of an unchanged folder compare equal.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// A workbook of one text cell under its heading.
void writeOneText(const QString& path, QByteArrayView text) {
    // One column and one row give two cells: the heading in A1 and the text in A2. The callback
    // can ignore its row and column because there is one cell to ask for. It holds a view, so the
    // caller's bytes must live until the workbook is written.
    WriteXlsxWorkbook(path, {QStringLiteral("Foglio"), {{QStringLiteral("Testo"), XlsxCellKind::Text}}}, 1,
                      [text](int, int) { return text; });
}

// The texts of a row's first `count` cells, as a spreadsheet shows them.
QStringList rowTexts(const QHash<QString, SheetCell>& cells, int row, int count) {
    QStringList texts;
    for (int column = 0; column < count; ++column) {
        // Column 0 is A and 25 is Z; from 26 on there are two letters: 26 / 26 - 1 = 0 and 26 % 26
        // = 0 give AA, 27 gives AB. The formula holds up to column 701, ZZ.
        const QString letters = column < 26
                                    ? QString(QChar(u'A' + column))
                                    : QString(QChar(u'A' + column / 26 - 1)) + QChar(u'A' + column % 26);
        // A cell absent from the sheet gives an empty text here, the same as a cell that holds
        // one. Where the difference matters, the tests ask cells.contains() instead.
        texts.append(cells.value(letters + QString::number(row)).text);
    }
    return texts;
}

} // namespace

// QtTest calls init() and cleanup() around each test and each data row, so every case works in a
// TestEnvironment of its own. Several tests count message boxes, dialog requests and opened
// documents from zero, so nothing recorded by an earlier case may still be there when a new one
// starts.
class TestXlsxExport : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> env;

private slots:
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void datesAreRecognisedOnlyWhenValid_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QDate>("date");
        // Day and month differ, so a reader that swapped them would give 3 May and fail.
        QTest::newRow("valid") << QByteArray("05/03/2024") << QDate(2024, 3, 5);
        QTest::newRow("leap day") << QByteArray("29/02/2024") << QDate(2024, 2, 29);
        // 2023 is not a leap year: the day must be checked against its own month and year, not
        // just against 31.
        QTest::newRow("no leap day") << QByteArray("29/02/2023") << QDate();
        // Read month first this would be 13 January; the day always comes first, so it is no date.
        QTest::newRow("month 13") << QByteArray("01/13/2024") << QDate();
        QTest::newRow("one-digit day") << QByteArray("5/03/2024") << QDate();
        QTest::newRow("dashes") << QByteArray("05-03-2024") << QDate();
        QTest::newRow("iso") << QByteArray("2024-03-05") << QDate();
        // The last day before 1900: the spreadsheet's day numbers start with that year, so earlier
        // dates have none.
        QTest::newRow("before 1900") << QByteArray("31/12/1899") << QDate();
        QTest::newRow("letters") << QByteArray("aa/bb/cccc") << QDate();
    }
    void datesAreRecognisedOnlyWhenValid() {
        QFETCH(QByteArray, text);
        QFETCH(QDate, date);
        // No result becomes a null QDate, which equals the null date of the rows that must be
        // refused.
        QCOMPARE(ParseDateText(text).value_or(QDate()), date);
    }

    void amountsAreRecognisedOnlyAsMoneyTexts_data() {
        QTest::addColumn<QByteArray>("text");
        // -1 can stand for "no amount" because a text with a sign is refused, so no accepted text
        // yields it.
        QTest::addColumn<double>("amount"); // -1: stays text
        QTest::newRow("two decimals") << QByteArray("1250,50") << 1250.5;
        QTest::newRow("zero") << QByteArray("0,00") << 0.0;
        QTest::newRow("cents") << QByteArray("0,07") << 0.07;
        QTest::newRow("one decimal") << QByteArray("12,5") << 12.5;
        QTest::newRow("whole") << QByteArray("80") << 80.0;
        QTest::newRow("point") << QByteArray("12.50") << -1.0;
        // Either reading, 1.25 or 1250 with a thousands mark, would be a guess, so three digits
        // after the comma leave the cell a text.
        QTest::newRow("three decimals") << QByteArray("1,250") << -1.0;
        QTest::newRow("trailing comma") << QByteArray("12,") << -1.0;
        QTest::newRow("sign") << QByteArray("-5,00") << -1.0;
        QTest::newRow("formula") << QByteArray("=1+1") << -1.0;
        QTest::newRow("empty") << QByteArray("") << -1.0;
    }
    void amountsAreRecognisedOnlyAsMoneyTexts() {
        QFETCH(QByteArray, text);
        QFETCH(double, amount);
        // QCOMPARE allows doubles a tiny relative difference, which 0.07 needs since it has no
        // exact binary form. Against 0.0 that tolerance vanishes: the "zero" row passes on an
        // exact zero alone.
        QCOMPARE(ParseMoneyText(text).value_or(-1.0), amount);
    }

    // A spreadsheet reads "_xHHHH_" as the character it encodes: texts holding one come back as typed.
    void textsComeBackAsTyped_data() {
        QTest::addColumn<QByteArray>("text"); // Windows-1252, as stored
        QTest::addColumn<QString>("read");
        QTest::newRow("sequence in a text")
            << QByteArray("riga_x000D_due") << QStringLiteral("riga_x000D_due");
        QTest::newRow("sequence alone") << QByteArray("_x000D_") << QStringLiteral("_x000D_");
        // 005F is the underscore itself: written unescaped, this text would be read back as a
        // single "_".
        QTest::newRow("the escape itself") << QByteArray("_x005F_") << QStringLiteral("_x005F_");
        QTest::newRow("capital X") << QByteArray("_X0041_") << QStringLiteral("_X0041_");
        // Unescaped, these would read as "AB". Two adjacent sequences check that escaping the
        // first does not make the second one slip through.
        QTest::newRow("two in a row") << QByteArray("_x0041__x0042_") << QStringLiteral("_x0041__x0042_");
        // Byte E0 is "à" in Windows-1252: the change of encoding and the escaping must both work
        // on one text.
        QTest::newRow("with an accent")
            << QByteArray("Citt\xE0 _x0020_") << QStringLiteral("Citt\u00E0 _x0020_");
        // Three digits, a G that is no hexadecimal digit, and a sequence cut short: none of them
        // encodes a character, so they must not gain a visible escape.
        QTest::newRow("not a sequence")
            << QByteArray("_x00D_ _x00G0_ _x") << QStringLiteral("_x00D_ _x00G0_ _x");
        // An XML parser turns a bare carriage return into a line feed, so the character comes back
        // only if it is written in an encoded form.
        QTest::newRow("a real carriage return") << QByteArray("a\rb") << QStringLiteral("a\rb");
    }
    void textsComeBackAsTyped() {
        QFETCH(QByteArray, text);
        const QString path = env->file(QStringLiteral("testi.xlsx"));
        writeOneText(path, text);
        // A missing entry gives empty bytes and then an empty cell text. Every row expects some
        // text, so a workbook that was not written fails here too.
        const QByteArray sheetXml = ZipEntries(path).value(QStringLiteral("xl/worksheets/sheet1.xml"));
        QTEST(SheetCells(sheetXml).value(QStringLiteral("A2")).text, "read");
    }

#ifndef _WIN32
    // The workbook is the user's document: others may read it as the umask allows, as the .xls.
    void theWorkbookFollowsTheUmask_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        // The bits of the mask are taken away from 0666: 0666 without 022 leaves 0644, without 002
        // leaves 0664, without 077 leaves 0600.
        QTest::newRow("022") << 0022 << 0644;
        QTest::newRow("002") << 0002 << 0664;
        QTest::newRow("077") << 0077 << 0600;
    }
    void theWorkbookFollowsTheUmask() {
        QFETCH(int, mask);
        const QString path = env->file(QStringLiteral("modo.xlsx"));
        const mode_t saved = ::umask(static_cast<mode_t>(mask));
        // The mask belongs to the whole process and a failed check returns early: the guard puts
        // the old one back on every way out, so later tests do not create files with this one.
        const auto restore = qScopeGuard([saved] { ::umask(saved); });
        writeOneText(path, "testo");
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // st_mode also carries the file type; 0777 keeps the permission bits alone.
        QTEST(static_cast<int>(info.st_mode & 0777), "mode");
        // The finished workbook must stand alone: a file with ".part" in its name, hidden or not,
        // would be a remnant of the writing.
        QCOMPARE(filesIn(env->folder()).filter(QStringLiteral(".part")), QStringList());
    }
#endif

    void shootersWorkbookHoldsTypedCells() {
        // The values are picked to tempt a writer into the wrong cell type: a day that does not
        // exist, codes with leading zeros, a text that starts like a formula, and characters that
        // XML reserves. The fee and the issue date are the two fields here that must become
        // numbers.
        appendCard<S>({{S::Tiratore, QStringLiteral("Rossi Mario")},
                       {S::Sesso, QStringLiteral("M")},
                       {S::DataNasc, QStringLiteral("31/02/1970")},
                       {S::Citta, QStringLiteral("Citt\u00E0 di Castello")},
                       {S::Cap, QStringLiteral("00184")},
                       {S::Tel, QStringLiteral("0612345678")},
                       {S::Tessera, QStringLiteral("000123")},
                       {S::Quota, QStringLiteral("1250,50")},
                       {S::InizioTes, QStringLiteral("05/03/2024")},
                       {S::FineTes, QStringLiteral("1/2")},
                       {S::Armi, QStringLiteral("calibro <9mm> & \"ottica\"")},
                       {S::Note, QStringLiteral("=SOMMA(A1:A2)")}});
        // Just a name and a fee, so row 3 also shows what becomes of fields that are empty.
        appendCard<S>({{S::Tiratore, QStringLiteral("Bianchi Anna")}, {S::Quota, QStringLiteral("80,00")}});
        auto screen = openScreen<TfrmExpTiratori>();
        // An edit in the grid goes into the workbook as it does into the document.
        auto* grid = screen->findChild<QTableView*>(QStringLiteral("grdRecords"));
        // Model indexes start at 0: row 1 is the second card and comes out in sheet row 3, below
        // the header. Column 5 is the residence address, which the sheet holds in G, so the edit
        // is looked for in G3.
        QVERIFY(grid->model()->setData(grid->model()->index(1, 5), QStringLiteral("Via Nuova 2")));

        const QString path = env->file(QStringLiteral("uscita.xlsx"));
        FileDialog::setNextFileName(path);
        // The yes makes the export hand the workbook over to be opened, which TMisc records below;
        // the weapons test answers no and expects nothing recorded.
        MessageBox::setNextConfirmation(true);
        clickXlsx(screen.get());

        // value(0) gives a default request when no dialog was asked for, so the checks below fail
        // instead of reading past the end of the list.
        const FileDialogRequest request = FileDialog::requests().value(0);
        QVERIFY(request.save);
        QCOMPARE(request.proposedName, env->file(QStringLiteral("Archivio_Tiratori.xlsx")));
        QCOMPARE(request.defaultSuffix, QStringLiteral("xlsx"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Confirmation);
        QCOMPARE(TMisc::recorded().size(), 1);
        QVERIFY(TMisc::recorded().first().endsWith(QStringLiteral("uscita.xlsx")));
        // The button for .xlsx must not write the .xls document as well.
        QVERIFY(!QFile::exists(env->file(QStringLiteral("Archivio_Tiratori.xls"))));

        const QMap<QString, QByteArray> zip = ZipEntries(path);
        QVERIFY(zip.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
        QVERIFY(zip.value(QStringLiteral("xl/workbook.xml")).contains("name=\"Anagrafica Tiratori\""));
        const QByteArray sheetXml = zip.value(QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(sheetXml.contains("state=\"frozen\""));
        QVERIFY(sheetXml.contains("ySplit=\"1\""));
        // 27 columns reach AA, and the header with two cards makes three rows: the filter covers
        // all of them.
        QVERIFY(sheetXml.contains("<autoFilter ref=\"A1:AA3\""));
        QVERIFY(sheetXml.contains("<cols>"));
        // Looked for in the raw XML because SheetCells gives the text already decoded. The search
        // stops before the quotes, which XML lets a writer leave plain or escape inside a text.
        QVERIFY(sheetXml.contains("calibro &lt;9mm&gt; &amp; "));

        const QHash<QString, SheetCell> cells = SheetCells(sheetXml);
        // Both lists are indexed by a cell's style number, which is how the checks below get from
        // a cell to its format and weight.
        const QList<QString> formats = StyleFormats(zip.value(QStringLiteral("xl/styles.xml")));
        const QList<bool> bold = StyleBold(zip.value(QStringLiteral("xl/styles.xml")));
        // The header: bold text, the card's number and the sex first, each date named by its document.
        QCOMPARE(rowTexts(cells, 1, 27), (QStringList{QStringLiteral("N."),
                                                      QStringLiteral("Cognome e nome"),
                                                      QStringLiteral("Sesso"),
                                                      QStringLiteral("Data nascita"),
                                                      QStringLiteral("Cittadinanza"),
                                                      QStringLiteral("Luogo nascita"),
                                                      QStringLiteral("Indirizzo residenza"),
                                                      QStringLiteral("Citt\u00E0"),
                                                      QStringLiteral("CAP"),
                                                      QStringLiteral("Nazione"),
                                                      QStringLiteral("Codice fiscale"),
                                                      QStringLiteral("Gruppo sanguigno"),
                                                      QStringLiteral("Professione"),
                                                      QStringLiteral("Certificato medico: data scadenza"),
                                                      QStringLiteral("Ente sportivo di affiliazione"),
                                                      QStringLiteral("E-mail"),
                                                      QStringLiteral("Tel. casa"),
                                                      QStringLiteral("Tel. cellulare"),
                                                      QStringLiteral("Tessera n."),
                                                      QStringLiteral("Quota"),
                                                      QStringLiteral("Tessera: data rilascio"),
                                                      QStringLiteral("Tessera: data scadenza"),
                                                      QStringLiteral("Armi utilizzate"),
                                                      QStringLiteral("Porto d'armi"),
                                                      QStringLiteral("Porto d'armi: data rilascio"),
                                                      QStringLiteral("Porto d'armi: data scadenza"),
                                                      QStringLiteral("Note")}));
        QVERIFY(bold.value(cells.value(QStringLiteral("A1")).style));
        QVERIFY(!bold.value(cells.value(QStringLiteral("B2")).style));
        // The card's number: a whole number.
        for (const auto& [ref, number] : {std::pair{"A2", "1"}, std::pair{"A3", "2"}}) {
            // A cell without a type is a number in the sheet's XML, so an empty type here means
            // "stored as a number".
            QCOMPARE(cells.value(QLatin1String(ref)).type, QString());
            QCOMPARE(cells.value(QLatin1String(ref)).value, QLatin1String(number));
        }
        // The fee: a number with two decimals.
        const SheetCell fee = cells.value(QStringLiteral("T2"));
        QCOMPARE(fee.type, QString());
        // Compared as a number, since 1250.5 and 1250.50 are equally good in the file; the two
        // decimals on screen come from the format.
        QCOMPARE(fee.value.toDouble(), 1250.5);
        QCOMPARE(formats.value(fee.style), QStringLiteral("0.00"));
        QCOMPARE(cells.value(QStringLiteral("T3")).value.toDouble(), 80.0);
        // A valid date: the day's serial number, shown dd/mm/yyyy; invalid ones stay text.
        const SheetCell issued = cells.value(QStringLiteral("U2"));
        QCOMPARE(issued.type, QString());
        // Day 1 is 1 January 1900, which makes 1 January 2024 day 45292. Add 31 days for January,
        // 29 for February and 4 more to reach 5 March: 45356.
        QCOMPARE(issued.value, QStringLiteral("45356"));
        QCOMPARE(formats.value(issued.style), QStringLiteral("dd/mm/yyyy"));
        // 31/02/1970 has the right shape but no such day exists, and 1/2 lacks the shape: both
        // fall back to text.
        for (const char* ref : {"D2", "V2"})
            QCOMPARE(cells.value(QLatin1String(ref)).type, QStringLiteral("inlineStr"));
        QCOMPARE(cells.value(QStringLiteral("V2")).text, QStringLiteral("1/2"));
        // Texts that look like numbers or formulas stay text, leading zeros and all.
        const QList<std::pair<const char*, QString>> texts = {
            {"C2", QStringLiteral("M")},
            {"I2", QStringLiteral("00184")},
            {"Q2", QStringLiteral("0612345678")},
            {"S2", QStringLiteral("000123")},
            {"AA2", QStringLiteral("=SOMMA(A1:A2)")},
            {"H2", QStringLiteral("Citt\u00E0 di Castello")},
            {"W2", QStringLiteral("calibro <9mm> & \"ottica\"")},
            {"G3", QStringLiteral("Via Nuova 2")}};
        for (const auto& [ref, text] : texts) {
            const SheetCell cell = cells.value(QLatin1String(ref));
            QCOMPARE(cell.type, QStringLiteral("inlineStr"));
            QCOMPARE(cell.text, text);
            QVERIFY(!cell.formula);
            // "@" is the spreadsheet's text format: a user who edits 00184 in place keeps its
            // zeros, which a general format would drop.
            QCOMPARE(formats.value(cell.style), QStringLiteral("@"));
        }
        QVERIFY(!sheetXml.contains("<f>"));
        // The first card has no citizenship and the second no sex: no cell may be written for
        // them, not even an empty one.
        QVERIFY(!cells.contains(QStringLiteral("E2"))); // an empty field leaves its cell empty
        QVERIFY(!cells.contains(QStringLiteral("C3")));
    }

    void weaponsWorkbookHasItsSheetAndTypedPrice() {
        // The note is a valid date on purpose, to show that the column decides the type and not
        // the look of the text.
        appendCard<A>({{A::Munizioni, QStringLiteral("Pistola")},
                       {A::Matricola, QStringLiteral("000123")},
                       {A::Note, QStringLiteral("05/03/2024")},
                       {A::Prezzo, QStringLiteral("1250,50")},
                       {A::Segnala, QStringLiteral("S\u00EC")}});
        auto screen = openScreen<TfrmExpArmi>();
        // The name has no extension, yet the workbook is read back as armi.xlsx: the suffix must
        // be added on the way.
        FileDialog::setNextFileName(env->file(QStringLiteral("armi")));
        MessageBox::setNextConfirmation(false);
        clickXlsx(screen.get());

        QCOMPARE(FileDialog::requests().value(0).proposedName,
                 env->file(QStringLiteral("Schedario_Armi.xlsx")));
        QVERIFY(TMisc::recorded().isEmpty());
        const QMap<QString, QByteArray> zip = ZipEntries(env->file(QStringLiteral("armi.xlsx")));
        QVERIFY(zip.value(QStringLiteral("xl/workbook.xml")).contains("name=\"Schedario Armi\""));
        const QHash<QString, SheetCell> cells =
            SheetCells(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
        QCOMPARE(rowTexts(cells, 1, 3), (QStringList{QStringLiteral("N."), QStringLiteral("Tipo arma"),
                                                     QStringLiteral("Marca e modello")}));
        QCOMPARE(cells.value(QStringLiteral("Q1")).text, QStringLiteral("In vendita"));
        QCOMPARE(cells.value(QStringLiteral("A2")).value, QStringLiteral("1"));
        // The price is column P here, while the shooters' fee is in T: each screen must mark its
        // own amount column.
        QCOMPARE(cells.value(QStringLiteral("P2")).value.toDouble(), 1250.5);
        QCOMPARE(cells.value(QStringLiteral("Q2")).text, QStringLiteral("S\u00EC"));
        QCOMPARE(cells.value(QStringLiteral("G2")).text, QStringLiteral("000123"));
        // Notes are text even when they hold a date.
        QCOMPARE(cells.value(QStringLiteral("O2")).type, QStringLiteral("inlineStr"));
        QCOMPARE(cells.value(QStringLiteral("O2")).text, QStringLiteral("05/03/2024"));
    }

    void anEmptyArchiveGivesTheHeaderAlone() {
        auto screen = openScreen<TfrmExpTiratori>();
        FileDialog::setNextFileName(env->file(QStringLiteral("vuoto.xlsx")));
        MessageBox::setNextConfirmation(false);
        clickXlsx(screen.get());
        const QHash<QString, SheetCell> cells =
            SheetCells(ZipEntries(env->file(QStringLiteral("vuoto.xlsx")))
                           .value(QStringLiteral("xl/worksheets/sheet1.xml")));
        // One cell for each of the 27 headings. A number written for a blank grid row would raise
        // the count.
        QCOMPARE(cells.size(), 27); // the grid's empty rows have no number
        QCOMPARE(cells.value(QStringLiteral("AA1")).text, QStringLiteral("Note"));
    }

    void cancellingTheDialogWritesNothing() {
        auto screen = openScreen<TfrmExpTiratori>();
        // An empty name stands for a dialog closed without a choice. No answer is queued for a
        // message box, as none may appear.
        FileDialog::setNextFileName(QString());
        clickXlsx(screen.get());
        QVERIFY(MessageBox::shown().isEmpty());
        // filter() matches anywhere in a name, so a partial file such as "x.xlsx.part" would be
        // caught as well.
        QVERIFY(filesIn(env->folder()).filter(QStringLiteral(".xlsx")).isEmpty());
    }

    void aFailedWriteKeepsTheOldFileAndLeavesNoPart_data() {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("full disk") << true;
        QTest::newRow("missing folder") << false;
    }
    void aFailedWriteKeepsTheOldFileAndLeavesNoPart() {
        QFETCH(bool, fullDisk);
        // Just this row needs the file size limit; the missing folder is tested even where the
        // limit is not to be had.
        if (fullDisk)
            SKIP_WITHOUT_FILE_SIZE_LIMIT();
        // The limit below is 4096 bytes, so the workbook must be larger than that once compressed:
        // many cards with different names see to it.
        for (int n = 0; n < 200; ++n)
            appendCard<S>(
                {{S::Tiratore, QStringLiteral("Tiratore %1").arg(n)}, {S::Note, QString(200, u'x')}});
        auto screen = openScreen<TfrmExpTiratori>();
        const QString path = fullDisk ? env->file(QStringLiteral("vecchio.xlsx"))
                                      : env->file(QStringLiteral("manca/vecchio.xlsx"));
        if (fullDisk) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old workbook");
        }
        // Taken after the old workbook and the archive exist, so any name added by the failed
        // export makes the two lists differ.
        const QStringList before = filesIn(env->folder());
        FileDialog::setNextFileName(path);
        {
            // The limit starts after the archive is written, because 200 cards would not fit under
            // it either, and ends with this block, so the checks run without it. The optional
            // leaves it out for the missing folder.
            std::optional<FileSizeLimit> limit;
            if (fullDisk)
                limit.emplace(4096);
            clickXlsx(screen.get());
        }
        // One box and of the error kind: a failed export must not go on to offer the workbook for
        // opening.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Error);
        QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral(".xlsx")));
        QVERIFY(TMisc::recorded().isEmpty());
        QCOMPARE(filesIn(env->folder()), before);
        if (fullDisk)
            QCOMPARE(readFile(path), QByteArray("old workbook"));
        else
            QVERIFY(!QFile::exists(path));
    }

    void theButtonIsNamedAndReachable() {
        auto screen = openScreen<TfrmExpTiratori>();
        auto* button = screen->findChild<QToolButton*>(QStringLiteral("cmdEsportaXlsx"));
        QVERIFY(button->accessibleName().startsWith(QStringLiteral("Esporta in .xlsx")));
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        QVERIFY(!button->icon().isNull());
        auto* existing = screen->findChild<QToolButton*>(QStringLiteral("cmdEsporta"));
        // The older button must keep its exact place and size; the new one has to fit around it
        // without overlapping.
        QCOMPARE(existing->geometry(), QRect(682, 13, 49, 50));
        QVERIFY(!button->geometry().intersects(existing->geometry()));
    }
};

QTEST_MAIN(TestXlsxExport)
#include "test_xlsxexport.moc"
