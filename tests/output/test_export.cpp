// The two export screens: the grid they show and the document they write, byte for byte.

#include "archive/archives.h"
#include "kit/desktop.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "output/frmexparmi.h"
#include "output/frmexptiratori.h"
#include "tests/support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>

namespace {
using S = TSchedaTiratore;
using A = TSchedaArma;

// The document's fragments, in writing order, as the spreadsheet programs expect them.
QByteArray documentHead(const QByteArray& sheetName) {
    // Only the sheet name varies. The other fragments are fixed text, so a changed blank or a
    // changed order in the written document makes the byte comparison fail.
    const QList<QByteArray> fragments = {
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
        "<!--[if gte mso 9]><xml>",
        "<x:ExcelWorkbook>",
        "<x:ExcelWorksheets>",
        "<x:ExcelWorksheet>",
        "<x:Name>" + sheetName + "</x:Name>",
        "<x:WorksheetOptions>",
        "<x:Selected/>",
        "<x:Panes>",
        "<x:Pane>",
        "<x:Number>1</x:Number>",
        "<x:ActiveRow>3</x:ActiveRow>",
        "</x:Pane>",
        "</x:Panes>",
        "<x:ProtectContents>False</x:ProtectContents>",
        "<x:ProtectObjects>False</x:ProtectObjects>",
        "<x:ProtectScenarios>False</x:ProtectScenarios>",
        "</x:WorksheetOptions>",
        "</x:ExcelWorksheet>",
        "</x:ExcelWorksheets>",
        "</x:ExcelWorkbook>",
        "</xml><![endif]-->",
        "</head>",
        "<body>",
        "<table x:str>",
    };
    // The pieces are joined with nothing between them, because the document is one long line
    // without breaks.
    return fragments.join();
}

// One column title of the document. The title is inserted as it stands, so it must already be in
// the document's character set.
struct Header {
    QByteArray title; // Windows-1252
    int width;
};

// The grid's leading number column is not exported, so document cell i is grid column i + 1: the
// postcode is cell 6 here and column 7 in the grid. "Data rilascio" and "Data scadenza" appear
// twice, first for the membership card and then for the licence, so the tests go by position and
// not by title.
const QList<Header> kShooterHeaders = {
    {"Cognome e nome", 250},
    {"Data nascita", 200},
    {"Cittadinanza", 250},
    {"Luogo nascita", 250},
    {"Indirizzo residenza", 300},
    {"Citt\xE0", 250},
    {"CAP", 150},
    {"Nazione", 250},
    {"Codice fiscale", 250},
    {"Gruppo sanguigno", 200},
    {"Professione", 250},
    {"Scad. certificato medico", 250},
    {"Ente sportivo di affiliazione", 300},
    {"E-mail", 250},
    {"Tel. casa", 200},
    {"Tel. cellulare", 200},
    {"Tessera n.", 250},
    {"Quota", 200},
    {"Data rilascio", 200},
    {"Data scadenza", 200},
    {"Armi utilizzate", 400},
    {"Porto d'armi", 300},
    {"Data rilascio", 200},
    {"Data scadenza", 200},
    {"Note", 400},
};

// Sixteen columns, again without the grid's number. The price is cell 14 and the for-sale mark
// cell 15, the last one.
const QList<Header> kWeaponHeaders = {
    {"Tipo arma", 250},      {"Marca e modello", 300},
    {"Accessori", 400},      {"Calibro", 200},
    {"Anno", 200},           {"Matricola n.", 250},
    {"Peso in kg", 250},     {"Componenti", 400},
    {"Dimensioni", 300},     {"Luogo conservazione", 250},
    {"Proprietario", 250},   {"Codice fiscale", 250},
    {"Tel. cellulare", 250}, {"Note", 400},
    {"Valore", 200},         {"In vendita", 180},
};

// Builds the complete file that a test expects. Cells go in unchanged, so callers must give them
// already escaped and in Windows-1252: "<" as "&lt;" and "à" as the single byte E0.
QByteArray expectedDocument(const QByteArray& sheetName, const QList<Header>& headers,
                            const QList<QList<QByteArray>>& rows) {
    // The titles form the first row of the same table that holds the cards.
    QByteArray out = documentHead(sheetName) + "<tr>";
    for (const Header& header : headers)
        out +=
            "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(header.width) +
            ">" + header.title + "</td>";
    out += "</tr>";
    for (const QList<QByteArray>& row : rows) {
        out += "<tr>";
        for (const QByteArray& cell : row)
            out += "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + cell + "</td>";
        out += "</tr>";
    }
    // The closing tags follow directly, with no line break at the end of the file.
    return out + "</table>" + "</body>" + "</html>";
}

// The tests start from a table of empty cells and fill in those they set on the cards. Whatever is
// left must be exported empty, so a value in the wrong column fails twice.
QList<QList<QByteArray>> emptyRows(int rows, int cells) {
    return QList<QList<QByteArray>>(rows, QList<QByteArray>(cells));
}

// A file that cannot be opened gives an empty array. That never equals an expected document, so
// the caller's comparison reports it.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The field type follows from the card type, so a call such as appendCard<S> can take a plain list
// of field and text pairs.
template <class Card, class Field = typename Card::Field>
void appendCard(const QList<std::pair<Field, QString>>& fields) {
    // Fields that are not listed stay as a new card has them.
    Card card;
    for (const auto& [field, text] : fields)
        card.setText(field, text);
    // The archive is opened and closed for a single card, so nothing holds it when a screen reads
    // it later. Cards are stored in the order of the calls.
    CardArchive<Card> archive;
    archive.Open();
    archive.Append(card);
    archive.Close();
}

QString fileUrl(const QString& path) {
    // The encoded form writes a blank as %20, and it is the form in which the opened file is
    // recorded.
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// The grid is filled some time after the screen is shown, so the helper waits for it while events
// keep running. It returns a value, and QVERIFY needs a function returning nothing, so a timeout
// gives a warning here and the caller's own checks fail.
template <class Screen> std::unique_ptr<Screen> openScreen() {
    auto screen = std::make_unique<Screen>(nullptr);
    screen->show();
    if (!QTest::qWaitFor([&screen] { return screen->gridFilled(); }))
        qWarning("the grid was not filled in time");
    return screen;
}

// In this model column 0 is the row number, and the exported cells start at column 1.
QAbstractItemModel* gridModel(QWidget* screen) {
    return screen->findChild<QTableView*>(QStringLiteral("grdRecords"))->model();
}

// The grid of an active screen, ready for the keyboard.
QTableView* activeGrid(QWidget* screen) {
    // typeInCell asks the application for its focused widget, and there is none while no window is
    // active. The screen is therefore activated and waited for before the grid takes the focus.
    screen->activateWindow();
    if (!QTest::qWaitForWindowActive(screen))
        qWarning("the screen did not become active");
    auto* grid = screen->findChild<QTableView*>(QStringLiteral("grdRecords"));
    grid->setFocus();
    return grid;
}

// Opens the cell's editor with F2 and types over its text; false when the cell refuses editing.
bool typeInCell(QTableView* grid, int row, int column, const QString& text) {
    // F2 edits the current cell, so the cell has to be made current first.
    grid->setCurrentIndex(grid->model()->index(row, column));
    QTest::keyClick(grid, Qt::Key_F2);
    // An editor that opens takes the focus. If the focus is still on the grid, or nowhere, the
    // cell refused to be edited.
    QWidget* editor = QApplication::focusWidget();
    if (editor == nullptr || editor == grid)
        return false;
    // Everything is selected first, so the typed text replaces the old value and is not added to
    // it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // The editor is left open on purpose. The caller decides how the edit ends: with Return or
    // with a click on the export command.
    typeText(editor, text);
    return true;
}

void clickExport(QWidget* screen) {
    // Sends a press and a release as a mouse would, so a disabled or covered command is not set
    // off by other means.
    QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("cmdEsporta")), Qt::LeftButton);
}

// Reduces the boxes shown so far to their kinds, in the order of appearance, so that one
// comparison checks the whole dialogue with the user.
QList<MessageBox::Kind> shownKinds() {
    QList<MessageBox::Kind> kinds;
    for (const MessageBox::Shown& box : MessageBox::shown())
        kinds.append(box.kind);
    return kinds;
}

const QString kAskExport = QStringLiteral(
    "L'esportazione dei dati in Excel pu\u00F2 richiedere diversi minuti a seconda del numero di schede "
    "presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kAskOpen = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
// The questions above break their lines with \r\n and this message with \n\r. The texts are
// compared character by character, so the difference has to stay.
const QString kFailed = QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                       "Accertarsi che il file di Excel non sia gi\u00E0 aperto.");
} // namespace

// The tests store cards through the archive, open a screen on them, press its export command and
// compare the written file with one built by expectedDocument. The message boxes and the recorded
// openings show what the user was asked and what followed.
class TestExport : public QObject {
    Q_OBJECT

private slots:
    // The tests count message boxes and archive rows from the start, so they need a fresh
    // environment in place before they run.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void screensShowTheirCaptionAndStatusLine();
    void shooterArchiveIsExportedCellByCell();
    void emptyArchivesExportTenEmptyRows_data();
    void emptyArchivesExportTenEmptyRows();
    void weaponFileIsExportedWithItsOwnColumns();
    void gridEditsAreExportedButNeverStored();
    void readOnlyColumnsRefuseEdits();
    void answeringNoStopsTheExportOrTheOpening();
    void anUnwritableFileIsReportedAndTheScreenStaysUsable();
    void exportingAgainReplacesTheFile();
    void statusLineExplainsTheCommands();
    void helpOpensOnTheScreensTopic();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestExport::screensShowTheirCaptionAndStatusLine() {
    // The screens are not shown here. Captions, sizes and columns must be in place as soon as they
    // are built.
    TfrmExpTiratori shooters(nullptr);
    TfrmExpArmi weapons(nullptr);
    QCOMPARE(shooters.windowTitle(), QStringLiteral(" Esportazione archivio tiratori in Microsoft Excel"));
    QCOMPARE(weapons.windowTitle(), QStringLiteral(" Esporta schedario armi in Microsoft Excel"));
    for (QDialog* screen : {static_cast<QDialog*>(&shooters), static_cast<QDialog*>(&weapons)}) {
        QCOMPARE(screen->size(), QSize(862, 560));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("panInfo"))->text(),
                 QStringLiteral("Esportazione archivio in Microsoft Excel."));
        auto* grid = screen->findChild<QTableView*>(QStringLiteral("grdRecords"));
        QCOMPARE(grid->size(), QSize(821, 409));
        // Ten empty rows stand in the grid before it is filled, and they remain when the archive
        // holds no cards.
        QCOMPARE(grid->model()->rowCount(), 10);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N."));
        QCOMPARE(grid->columnWidth(0), 60);
        QVERIFY(!grid->accessibleName().isEmpty());
    }
    // One more than the document's 25 columns, because of the row number. The same goes for 17
    // against 16 below.
    QCOMPARE(gridModel(&shooters)->columnCount(), 26);
    QCOMPARE(gridModel(&weapons)->columnCount(), 17);
}

void TestExport::shooterArchiveIsExportedCellByCell() {
    // The values are picked for what an export can spoil: leading zeros in the postcode, phone and
    // card number, an accented letter, a decimal comma, and characters with a meaning in HTML. The
    // sex and the attachment have no column and must not appear.
    appendCard<S>({{S::Tiratore, QStringLiteral("Rossi Mario")},
                   {S::Sesso, QStringLiteral("M")},
                   {S::DataNasc, QStringLiteral("05/03/1970")},
                   {S::Citta, QStringLiteral("Citt\u00E0 di Castello")},
                   {S::Cap, QStringLiteral("00184")},
                   {S::Tel, QStringLiteral("0612345678")},
                   {S::Tessera, QStringLiteral("000123")},
                   {S::Quota, QStringLiteral("1250,50")},
                   {S::InizioTes, QStringLiteral("05/03/2024")},
                   {S::Note, QStringLiteral("calibro <9mm> & ottica")},
                   {S::File01, QStringLiteral("porto.pdf")}});
    appendCard<S>({{S::Tiratore, QStringLiteral("Bianchi Anna")}});
    // This card has no name, yet it must get its own row and number like the others.
    appendCard<S>({{S::Email, QStringLiteral("c@d.it")}, {S::FinePor, QStringLiteral("31/12/2030")}});

    auto screen = openScreen<TfrmExpTiratori>();
    QAbstractItemModel* model = gridModel(screen.get());
    // Three cards make three rows, so the ten empty ones are replaced and not added to. Rossi
    // comes before Bianchi, which shows that the order of storing is kept.
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("3"));
    // Grid column 6 is the town, which is cell 5 in the exported row below.
    QCOMPARE(model->index(0, 6).data().toString(), QStringLiteral("Citt\u00E0 di Castello"));
    QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("Bianchi Anna"));

    clickExport(screen.get());
    const QString path = m_env->file(QStringLiteral("Archivio_Tiratori.xls"));
    QList<QList<QByteArray>> rows = emptyRows(3, 25);
    rows[0][0] = "Rossi Mario";
    rows[0][1] = "05/03/1970";
    // The accented letter becomes one byte. The blank after it also ends the \xE0 escape, which
    // would otherwise swallow following letters that are hexadecimal digits.
    rows[0][5] = "Citt\xE0 di Castello";
    rows[0][6] = "00184";
    rows[0][14] = "0612345678";
    rows[0][16] = "000123";
    rows[0][17] = "1250,50";
    rows[0][18] = "05/03/2024";
    // The three special characters are written as entities, so the table is not broken by a card's
    // text.
    rows[0][24] = "calibro &lt;9mm&gt; &amp; ottica";
    rows[1][0] = "Bianchi Anna";
    rows[2][13] = "c@d.it";
    // Cell 23 is the second "Data scadenza", that of the licence. Cell 19, the one of the
    // membership card, has to stay empty.
    rows[2][23] = "31/12/2030";
    QCOMPARE(readFile(path), expectedDocument("Riepilogo Tiratori", kShooterHeaders, rows));

    // Two questions and no other box: one before the export and one after it, offering to open the
    // file.
    QCOMPARE(shownKinds(),
             (QList<MessageBox::Kind>{MessageBox::Kind::Confirmation, MessageBox::Kind::Confirmation}));
    QCOMPARE(MessageBox::shown()[0].text, kAskExport);
    QCOMPARE(MessageBox::shown()[1].text, kAskOpen);
    // The second question was answered with yes, so the file just written is opened exactly once.
    QCOMPARE(TMisc::recorded(), QStringList{fileUrl(path)});
}

void TestExport::emptyArchivesExportTenEmptyRows_data() {
    QTest::addColumn<bool>("weapons");
    QTest::newRow("shooters") << false;
    QTest::newRow("weapons") << true;
}

void TestExport::emptyArchivesExportTenEmptyRows() {
    QFETCH(bool, weapons);
    // The two screens have different types, so they are held by their common base to share the
    // checks below.
    std::unique_ptr<QDialog> screen;
    if (weapons)
        screen = openScreen<TfrmExpArmi>();
    else
        screen = openScreen<TfrmExpTiratori>();
    // openScreen only warns when the filling takes too long, so it is verified here. Otherwise the
    // ten starting rows could pass for the result of reading an empty archive.
    QVERIFY(static_cast<ExportScreen*>(screen.get())->gridFilled());
    QCOMPARE(gridModel(screen.get())->rowCount(), 10);
    // Rows without a card carry no number.
    QCOMPARE(gridModel(screen.get())->index(0, 0).data().toString(), QString());

    clickExport(screen.get());
    const QByteArray written = readFile(m_env->file(weapons ? QStringLiteral("Schedario_Armi.xls")
                                                            : QStringLiteral("Archivio_Tiratori.xls")));
    const QByteArray expected =
        weapons ? expectedDocument("Schedario Armi", kWeaponHeaders, emptyRows(10, 16))
                : expectedDocument("Riepilogo Tiratori", kShooterHeaders, emptyRows(10, 25));
    QCOMPARE(written, expected);
    // The comparison above implies this, but the separate check also covers expectedDocument,
    // which would hide a line break made in both places.
    QVERIFY(!written.contains('\n') && !written.contains('\r'));
}

void TestExport::weaponFileIsExportedWithItsOwnColumns() {
    // The field Munizioni fills the column "Tipo arma", the first one. The attachment's
    // description has no column and must not be exported.
    appendCard<A>({{A::Munizioni, QStringLiteral("Pistola")},
                   {A::Arma, QStringLiteral("Beretta 92")},
                   {A::Prezzo, QStringLiteral("1250,50")},
                   {A::Segnala, ForSaleYes()},
                   {A::Desc01, QStringLiteral("fattura")}});
    appendCard<A>({{A::Arma, QStringLiteral("Benelli M4")},
                   {A::Prezzo, QStringLiteral("0,00")},
                   {A::Segnala, ForSaleNo()}});
    // Both exports, one after the other, leave two independent files.
    openScreen<TfrmExpTiratori>()->findChild<QToolButton*>(QStringLiteral("cmdEsporta"))->click();

    auto screen = openScreen<TfrmExpArmi>();
    QCOMPARE(gridModel(screen.get())->index(0, 1).data().toString(), QStringLiteral("Pistola"));
    // The same mark is checked as text in the grid here and as the single byte EC in the file
    // below.
    QCOMPARE(gridModel(screen.get())->index(0, 16).data().toString(), QStringLiteral("S\u00EC"));
    clickExport(screen.get());

    QList<QList<QByteArray>> rows = emptyRows(2, 16);
    rows[0][0] = "Pistola";
    rows[0][1] = "Beretta 92";
    rows[0][14] = "1250,50";
    rows[0][15] = "S\xEC";
    rows[1][1] = "Benelli M4";
    // A price of zero and a negative for-sale mark are written out and not treated as empty.
    rows[1][14] = "0,00";
    rows[1][15] = "No";
    QCOMPARE(readFile(m_env->file(QStringLiteral("Schedario_Armi.xls"))),
             expectedDocument("Schedario Armi", kWeaponHeaders, rows));
    // The shooter file still holds its ten empty rows, so the weapon export wrote to a file of its
    // own.
    QCOMPARE(readFile(m_env->file(QStringLiteral("Archivio_Tiratori.xls"))),
             expectedDocument("Riepilogo Tiratori", kShooterHeaders, emptyRows(10, 25)));
}

void TestExport::gridEditsAreExportedButNeverStored() {
    appendCard<S>(
        {{S::Tiratore, QStringLiteral("Rossi Mario")}, {S::Indirizzo, QStringLiteral("Via Roma 1")}});
    appendCard<S>({{S::Tiratore, QStringLiteral("Verdi Luca")}, {S::Indirizzo, QStringLiteral("Via Po 2")}});
    // Read after both cards are stored and before the screen opens, so a later difference could
    // come only from the screen.
    const QByteArray archiveBefore = readFile(m_env->file(QStringLiteral("Archivio_Tiratori.pro")));

    auto screen = openScreen<TfrmExpTiratori>();
    // Grid column 5 is the address, which is cell 4 in the document. The blanks around the new
    // text must be gone in the exported file.
    QVERIFY(typeInCell(activeGrid(screen.get()), 1, 5, QStringLiteral("  Viale Citt\u00E0 3  ")));
    // Clicking the export command while the cell is still being edited takes the edit along.
    clickExport(screen.get());

    QList<QList<QByteArray>> rows = emptyRows(2, 25);
    rows[0][0] = "Rossi Mario";
    rows[0][4] = "Via Roma 1";
    rows[1][0] = "Verdi Luca";
    rows[1][4] = "Viale Citt\xE0 3";
    QCOMPARE(readFile(m_env->file(QStringLiteral("Archivio_Tiratori.xls"))),
             expectedDocument("Riepilogo Tiratori", kShooterHeaders, rows));
    // The archive is compared byte by byte, so even rewriting it with a small difference would
    // fail.
    QCOMPARE(readFile(m_env->file(QStringLiteral("Archivio_Tiratori.pro"))), archiveBefore);
}

void TestExport::readOnlyColumnsRefuseEdits() {
    appendCard<S>({{S::Tiratore, QStringLiteral("Rossi Mario")}, {S::Cap, QStringLiteral("00100")}});
    auto screen = openScreen<TfrmExpTiratori>();
    QTableView* grid = activeGrid(screen.get());
    // The number and the name are read-only, the postcode is not.
    QVERIFY(!typeInCell(grid, 0, 0, QStringLiteral("X")));
    QVERIFY(!typeInCell(grid, 0, 1, QStringLiteral("X")));
    // This edit must succeed. It proves that the two refusals above come from their columns and
    // not from a grid that takes no keys.
    QVERIFY(typeInCell(grid, 0, 7, QStringLiteral("X")));
    // The key goes to the open editor, which has the focus, and ends the edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid takes the edit on its next turn
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("Rossi Mario"));
    QCOMPARE(grid->model()->index(0, 7).data().toString(), QStringLiteral("X"));
}

void TestExport::answeringNoStopsTheExportOrTheOpening() {
    auto screen = openScreen<TfrmExpTiratori>();
    const QString path = m_env->file(QStringLiteral("Archivio_Tiratori.xls"));

    // The answer is set beforehand because the question is asked while the click is still being
    // handled.
    MessageBox::setNextConfirmation(false);
    clickExport(screen.get());
    QVERIFY(!QFile::exists(path));
    // After a no to the first question the second one is not asked.
    QCOMPARE(MessageBox::shown().size(), 1);

    MessageBox::clearShown();
    // The answers are used in the order given: yes to the export, then no to opening the file.
    MessageBox::setNextConfirmation(true);
    MessageBox::setNextConfirmation(false);
    clickExport(screen.get());
    QVERIFY(QFile::exists(path));
    QCOMPARE(shownKinds(),
             (QList<MessageBox::Kind>{MessageBox::Kind::Confirmation, MessageBox::Kind::Confirmation}));
    // The file exists, but nothing was asked to open it.
    QVERIFY(TMisc::recorded().isEmpty());
}

void TestExport::anUnwritableFileIsReportedAndTheScreenStaysUsable() {
    appendCard<S>({{S::Tiratore, QStringLiteral("Rossi Mario")}});
    auto screen = openScreen<TfrmExpTiratori>();
    // A folder in the file's place cannot be opened for writing, even by root.
    const QString path = m_env->file(QStringLiteral("Archivio_Tiratori.xls"));
    QVERIFY(QDir().mkdir(path));

    clickExport(screen.get());
    // The failure is told in a plain box, and it takes the place of the question about opening the
    // file.
    QCOMPARE(shownKinds(),
             (QList<MessageBox::Kind>{MessageBox::Kind::Confirmation, MessageBox::Kind::Plain}));
    QCOMPARE(MessageBox::shown()[1].text, kFailed);
    QVERIFY(TMisc::recorded().isEmpty());
    QVERIFY(screen->isVisible());

    // With the folder gone the path can be written again. rmdir removes only an empty folder, so
    // this also shows that nothing was left in it.
    QVERIFY(QDir().rmdir(path));
    MessageBox::clearShown();
    clickExport(screen.get());
    // The same screen, still open with its grid, now goes through the normal two questions.
    QCOMPARE(shownKinds(),
             (QList<MessageBox::Kind>{MessageBox::Kind::Confirmation, MessageBox::Kind::Confirmation}));
    QList<QList<QByteArray>> rows = emptyRows(1, 25);
    rows[0][0] = "Rossi Mario";
    QCOMPARE(readFile(path), expectedDocument("Riepilogo Tiratori", kShooterHeaders, rows));
}

void TestExport::exportingAgainReplacesTheFile() {
    const QString path = m_env->file(QStringLiteral("Schedario_Armi.xls"));
    {
        // The inner block destroys the QFile, which flushes and closes it before the export opens
        // the same path.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old content is much longer than the new document. If the file were not shortened
        // when opened, the rest of the x's would follow the closing tag and the comparison would
        // fail.
        old.write(QByteArray(200000, 'x'));
    }
    auto screen = openScreen<TfrmExpArmi>();
    clickExport(screen.get());
    QCOMPARE(readFile(path), expectedDocument("Schedario Armi", kWeaponHeaders, emptyRows(10, 16)));
}

void TestExport::statusLineExplainsTheCommands() {
    TfrmExpArmi screen(nullptr);
    auto* panInfo = screen.findChild<QLabel*>(QStringLiteral("panInfo"));
    const QList<std::pair<const char*, QString>> hints = {
        {"cmdEsporta", QStringLiteral("Esporta l'archivio in formato Microsoft Excel.")},
        {"cmdGuida", QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
        {"cmdEsci", QStringLiteral("Esci da questo ambiente di lavoro.")},
    };
    for (const auto& [name, hint] : hints) {
        auto* button = screen.findChild<QToolButton*>(QLatin1String(name));
        // The event is sent straight to the button, so the test does not depend on a real pointer
        // or on the window being visible.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(panInfo->text(), hint);
        // The hint doubles as the name that screen readers announce, since these buttons are
        // looked up and checked without a caption.
        QCOMPARE(button->accessibleName(), hint);
        // The commands must also be within reach of the Tab key.
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
    }
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("grdRecords"));
    QTest::mouseMove(grid->viewport(), QPoint(50, 50));
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), grid->viewport()->mapToGlobal(QPointF(50, 50)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sending the move directly makes sure that the grid's viewport receives it, even where the
    // simulated pointer above has no effect. It must clear the hint left by the last button.
    QCoreApplication::sendEvent(grid->viewport(), &move);
    QCOMPARE(panInfo->text(), QString());
}

void TestExport::helpOpensOnTheScreensTopic() {
    QStringList titles;
    // Reads the title of the open help window and then presses its closing button. Without that
    // press the click that opened the window would not return.
    auto readTitle = [&titles](QDialog& help) {
        titles.append(help.findChild<QLabel*>(QStringLiteral("lblTitolo"))->text());
        help.findChild<QAbstractButton*>(QStringLiteral("btnChiudi"))->click();
    };
    // One handler is needed for each help window, and both must be waiting before the first click,
    // because the window opens and closes within it.
    Modal::pushHandler(readTitle);
    Modal::pushHandler(readTitle);
    TfrmExpTiratori shooters(nullptr);
    TfrmExpArmi weapons(nullptr);
    shooters.findChild<QToolButton*>(QStringLiteral("cmdGuida"))->click();
    weapons.findChild<QToolButton*>(QStringLiteral("cmdGuida"))->click();
    // The titles arrive in the order of the clicks, so this also proves that the two screens open
    // different topics.
    QCOMPARE(titles, (QStringList{QStringLiteral("Esportazione archivio tiratori in Microsoft Excel"),
                                  QStringLiteral("Esportazione schedario armi in Microsoft Excel")}));
}

// Supplies main() with the application object that the screens, their focus and their events need.
QTEST_MAIN(TestExport)
#include "test_export.moc"
