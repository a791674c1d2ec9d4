/*
 * Writes small card archives into a temporary folder, opens the real windows on them and compares
 * their cells, labels and messages with what the dates call for. An archive is written before the
 * window that reads it is built, and a window is shown before keys or clicks are sent to it. The
 * lists hand a chosen card back through a callback with its place in the archive, counted from 1.
 * Where a click opens a modal window, the handler that will work it is queued first. Printing goes
 * to a PDF and mail requests are recorded, so both can be read back.
 */
#include "app/frmavvio.h"
#include "app/shell.h"
#include "board/boardtable.h"
#include "board/frmarminonregola.h"
#include "board/frmscadenzario.h"
#include "common/fiscalcode.h"
#include "common/programsettings.h"
#include "core/board/boardsettings.h"
#include "kit/desktop.h"
#include "kit/listpictures.h"
#include "kit/look.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "output/reportrenderer.h"
#include "shooters/frmtiratori.h"
#include "tests/lists/listfixtures.h"
#include "tests/output/reportpdftext.h"
#include "tests/support/testenvironment.h"
#include "weapons/frmarmi.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

// The board, the lapsed-owner list and the start menu's line, driven through their widgets over
// small archives (today is 17/12/2026).
class TestBoardScreens : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void boardListsWhatIsDueFirst();
    void windowIsRememberedAndFiltersByKind();
    void enterRecallsIntoTheShooterEditor();
    void dataChecksRecallByDoubleClick();
    void dataChecksInCardOrderUntilAHeadingIsClicked();
    void printedBoardReadsBack();
    void reminderOpensTheMailProgram();
    void reminderTooLongGoesToTheClipboard();
    void lapsedOwnersRecallIntoTheWeaponEditor();
    void editorsOpenTheirListsAndTakeTheRecall();
    void startMenuLineAppearsAfterTheMenu();
    void startMenuLineOpensTheBoardOverTheShooterEditor();

private:
    // Held by pointer so that init can build a new environment for each test and cleanup can take
    // it away, rather than one serving the whole run.
    std::unique_ptr<TestEnvironment> m_env;
};

using S = TSchedaTiratore;
using W = TSchedaArma;

namespace {
// Makes a card with the three dates the board watches; the medical certificate's goes in the
// Studio field. An empty date means the shooter has no such document. The card number is "T-" and
// the first three letters of the name, so Rossi Mario gets T-Ros, and names with the same
// beginning share a number.
S shooter(const QString& name, const QString& certificate, const QString& card, const QString& licence,
          const QString& email = QString()) {
    return Shooter({{S::Tiratore, name},
                    {S::Studio, certificate},
                    {S::InizioTes, QStringLiteral("01/01/2026")},
                    {S::FineTes, card},
                    {S::FinePor, licence},
                    {S::Email, email},
                    {S::Cel, QStringLiteral("333 1234567")},
                    {S::Tessera, QStringLiteral("T-") + name.left(3)}});
}

// Rossi: certificate in 3 days and card expired; Bianchi: licence on the 30th day; Verdi: nothing
// due (the 31st day), Neri: an invalid certificate date.
QList<S> fourShooters() {
    // The order matters, since tests refer to the cards by place: Bianchi is number 2 and Neri
    // number 4 when recalled, but 1 and 3 as list indexes. Counting from 17/12/2026, there are 14
    // days to the end of the year, so 16/01/2027 is day 30 and 17/01/2027 day 31.
    return {shooter(QStringLiteral("Rossi Mario"), QStringLiteral("20/12/2026"), QStringLiteral("10/12/2026"),
                    QString(), QStringLiteral("mario@esempio.it")),
            shooter(QStringLiteral("Bianchi Anna"), QStringLiteral("01/06/2027"),
                    QStringLiteral("01/06/2027"), QStringLiteral("16/01/2027")),
            shooter(QStringLiteral("Verdi Luca"), QStringLiteral("17/01/2027"), QStringLiteral("01/06/2027"),
                    QString(), QStringLiteral("luca@esempio.it")),
            shooter(QStringLiteral("Neri Ada"), QStringLiteral("31/02/2027"), QStringLiteral("01/06/2027"),
                    QString())};
}

BoardTable* table(QWidget& screen, const char* name) {
    return screen.findChild<BoardTable*>(QLatin1String(name));
}

// Reads the cells in the order displayed, after sorting and filtering. A row too short for the
// column gives an empty text, which shows up in the comparison.
QStringList column(BoardTable* grid, int at) {
    QStringList texts;
    for (const QStringList& row : grid->shownCells())
        texts.append(row.value(at));
    return texts;
}

// Waits until the window is really on screen, because focus and column widths are not settled
// before. It returns void because QVERIFY leaves a function with a plain return.
void show(QDialog& screen) {
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
}
} // namespace

void TestBoardScreens::init() {
    m_env = std::make_unique<TestEnvironment>();
    // The PDF lies in the environment's folder, so the environment has to exist first.
    ReportOutput::setTestPdf(m_env->file(QStringLiteral("board.pdf")));
}

void TestBoardScreens::cleanup() {
    // Undone before the environment goes, so that the report code does not keep a path into a
    // folder about to be deleted.
    ReportOutput::setTestPdf(QString());
    ReportOutput::clearRequests();
    m_env.reset();
}

void TestBoardScreens::boardListsWhatIsDueFirst() {
    QVERIFY(WriteArchive(fourShooters()));
    // The empty callback is enough here, as no card is recalled.
    TfrmScadenzario board(nullptr, {});
    show(board);
    QCOMPARE(board.windowTitle(), QStringLiteral(" Scadenzario"));
    QCOMPARE(board.objectName(), QStringLiteral("TfrmScadenzario")); // every window is named after its class
    BoardTable* grid = table(board, "grdScadenze");
    // The table has the focus from the start, so that the arrows and Enter work without a click.
    QCOMPARE(board.focusWidget(), grid);
    // What falls due comes first, soonest first; what has expired follows.
    QCOMPARE(column(grid, 0), (QStringList{QStringLiteral("20/12/2026"), QStringLiteral("16/01/2027"),
                                           QStringLiteral("10/12/2026")}));
    // Gives the order of all the columns, on which the indexes passed to column() rest: 0 date, 1
    // days, 2 kind, 3 shooter, then card number, telephone and e-mail.
    QCOMPARE(grid->shownCells().last(),
             (QStringList{QStringLiteral("10/12/2026"), QStringLiteral("scaduto da 7 gg"),
                          QStringLiteral("Tessera"), QStringLiteral("Rossi Mario"), QStringLiteral("T-Ros"),
                          QStringLiteral("333 1234567"), QStringLiteral("mario@esempio.it")}));
    QCOMPARE(column(grid, 2), (QStringList{QStringLiteral("Certificato medico"),
                                           QStringLiteral("Porto d'armi"), QStringLiteral("Tessera")}));
    // Every column still sorts by its heading: by date, and by days left, descending.
    grid->sortByColumn(0, Qt::AscendingOrder);
    // Sorted as text, 16/01/2027 would fall between the other two; this order shows that the dates
    // themselves are compared.
    QCOMPARE(column(grid, 0), (QStringList{QStringLiteral("10/12/2026"), QStringLiteral("20/12/2026"),
                                           QStringLiteral("16/01/2027")}));
    grid->sortByColumn(1, Qt::DescendingOrder);
    // The expired row sorts as a number below zero. As text it would come first in descending
    // order, since letters follow digits.
    QCOMPARE(column(grid, 1),
             (QStringList{QStringLiteral("30"), QStringLiteral("3"), QStringLiteral("scaduto da 7 gg")}));
    // All columns fit the window: nothing scrolls sideways.
    int width = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        width += grid->columnWidth(c);
    QVERIFY(width <= grid->viewport()->width());
    // The window must fit a screen of 1366 by 768. The height is taken with the frame, so the
    // title bar counts too.
    QVERIFY(board.width() <= 1366 && board.frameGeometry().height() <= 768);
    QCOMPARE(board.findChild<QLabel*>(QStringLiteral("lblConteggio"))->text(), QStringLiteral("3 scadenze"));
}

void TestBoardScreens::windowIsRememberedAndFiltersByKind() {
    QVERIFY(WriteArchive(fourShooters()));
    {
        // The inner block destroys the first board before the settings are read and the second one
        // is built, as when the user closes the window and opens it later.
        TfrmScadenzario board(nullptr, {});
        show(board);
        auto* days = board.findChild<QComboBox*>(QStringLiteral("cboGiorni"));
        QCOMPARE(days->currentText(), QStringLiteral("30 giorni"));
        // The label's buddy is the box that its keyboard shortcut moves to.
        QCOMPARE(board.findChild<QLabel*>(QStringLiteral("lblGiorni"))->buddy(), days);
        days->setFocus();
        QTest::keyClick(days, Qt::Key_Up); // 15 days
        // Expired documents are listed at first, so this click takes them out. Together with 15
        // days it leaves only Rossi's certificate: his card has expired and Bianchi's licence is
        // 30 days away.
        board.findChild<QCheckBox*>(QStringLiteral("chkScaduti"))->click();
        QCOMPARE(column(table(board, "grdScadenze"), 3), QStringList{QStringLiteral("Rossi Mario")});
    }
    QCOMPARE(ProgramSettings::value(QStringLiteral("Scadenzario/Giorni")).toInt(), 15);
    TfrmScadenzario again(nullptr, {});
    show(again);
    QCOMPARE(again.findChild<QComboBox*>(QStringLiteral("cboGiorni"))->currentText(),
             QStringLiteral("15 giorni"));
    QVERIFY(!again.findChild<QCheckBox*>(QStringLiteral("chkScaduti"))->isChecked());
    again.findChild<QComboBox*>(QStringLiteral("cboGiorni"))->setCurrentIndex(4); // 90 days
    again.findChild<QComboBox*>(QStringLiteral("cboTipo"))
        ->setCurrentText(QStringLiteral("Certificato medico"));
    // Verdi's certificate, 31 days off, comes in with the window of 90 days. Bianchi's, due on
    // 01/06/2027, is 166 days away and stays out, and Neri's date is not a real one, so no days
    // can be counted for it.
    QCOMPARE(column(table(again, "grdScadenze"), 3),
             (QStringList{QStringLiteral("Rossi Mario"), QStringLiteral("Verdi Luca")}));
}

void TestBoardScreens::enterRecallsIntoTheShooterEditor() {
    QVERIFY(WriteArchive(fourShooters()));
    QList<QPair<int, QString>> recalled;
    TfrmScadenzario board(nullptr, [&](int number, const S& card) {
        recalled.append({number, card.text(S::Tiratore)});
    });
    show(board);
    BoardTable* grid = table(board, "grdScadenze");
    // The first row is current when the board opens, so one step down reaches Bianchi's licence.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    // The whole list is compared, so a second call of the callback for the same Enter would fail
    // too.
    QCOMPARE(recalled, (QList<QPair<int, QString>>{{2, QStringLiteral("Bianchi Anna")}}));
    QCOMPARE(board.result(), int(QDialog::Accepted));
    QVERIFY(!board.isVisible());
}

void TestBoardScreens::dataChecksRecallByDoubleClick() {
    // Fifteen characters of an Italian fiscal code; the sixteenth is computed from them, so that
    // the code is valid and only the sex is at odds. The day of birth reads 52, that is 12 + 40,
    // and the added 40 marks a woman, whereas the card is set to M.
    const QString good = QStringLiteral("BNCNNA75T52L378");
    QList<S> cards = fourShooters();
    cards[1].setText(S::CodFisc, good + FiscalCodeCheckCharacter(good));
    cards[1].setText(S::Sesso, QStringLiteral("M"));
    QVERIFY(WriteArchive(cards));
    QList<int> recalled;
    TfrmScadenzario board(nullptr, [&](int number, const S&) { recalled.append(number); });
    show(board);
    auto* tabs = board.findChild<QTabWidget*>(QStringLiteral("tabScadenzario"));
    tabs->setCurrentIndex(1);
    // Reminders concern expiry dates, so the button is disabled while the data checks are in
    // front.
    QVERIFY(!board.findChild<QPushButton*>(QStringLiteral("btnPromemoria"))->isEnabled());
    BoardTable* grid = table(board, "grdControlli");
    QCOMPARE(column(grid, 3), (QStringList{QStringLiteral("Sesso diverso da quello del codice fiscale (F)"),
                                           QStringLiteral("Data non valida in Scadenza certificato medico: "
                                                          "«31/02/2027»")}));
    // Row 1 is the second finding, on card 4: the recall must give the card's number and not the
    // row's. The rectangle is in the viewport's coordinates, which is also where the view takes
    // its mouse events.
    const QRect second = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QCOMPARE(recalled, QList<int>{4});
}

void TestBoardScreens::dataChecksInCardOrderUntilAHeadingIsClicked() {
    QList<S> cards = fourShooters();
    for (int i = 0; i < 3; ++i)
        cards[i].setText(S::CodFisc, QStringLiteral("ABC")); // too short, and on three cards
    QVERIFY(WriteArchive(cards));
    TfrmScadenzario board(nullptr, {});
    show(board);
    BoardTable* grid = table(board, "grdControlli");
    // Each of the first three cards has two findings, the short code and the repeated one, and the
    // fourth has only its invalid date: 3 * 2 + 1 = 7 rows.
    const QStringList inCardOrder{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3"),
                                  QStringLiteral("4")};
    QCOMPARE(column(grid, 0), inCardOrder);
    QHeaderView* heading = grid->horizontalHeader();
    QCOMPARE(heading->sortIndicatorSection(), 0);
    QCOMPARE(heading->sortIndicatorOrder(), Qt::AscendingOrder);
    // A click on the number's heading turns the order round; one on the name's sorts by name.
    const auto click = [heading](int section) {
        // Aims at the middle of the heading, away from its edges, where a press would start
        // resizing the column. The position is the one inside the viewport, so it allows for
        // scrolling.
        const int middle = heading->sectionViewportPosition(section) + heading->sectionSize(section) / 2;
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(middle, heading->height() / 2));
    };
    // The table is already sorted by this column in ascending order, so the first click on it
    // gives descending: 4, 3, 3, 2, 2, 1, 1.
    click(0);
    QStringList reversed = inCardOrder;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(column(grid, 0), reversed);
    // A heading that was not the sorted one starts in ascending order, even though the previous
    // column was left descending.
    click(1);
    QCOMPARE(column(grid, 1), (QStringList{QStringLiteral("Bianchi Anna"), QStringLiteral("Bianchi Anna"),
                                           QStringLiteral("Neri Ada"), QStringLiteral("Rossi Mario"),
                                           QStringLiteral("Rossi Mario"), QStringLiteral("Verdi Luca"),
                                           QStringLiteral("Verdi Luca")}));
}

void TestBoardScreens::printedBoardReadsBack() {
    QVERIFY(WriteArchive(fourShooters()));
    TfrmScadenzario board(nullptr, {});
    show(board);
    // The report goes to the file named in init, with no printer involved.
    board.findChild<QPushButton*>(QStringLiteral("btnStampa"))->click();
    const PdfText pdf = ReadPdfText(m_env->file(QStringLiteral("board.pdf")));
    QCOMPARE(pdf.pages, 1);
    const PdfLine* title = pdf.find(
        QStringLiteral("Scadenzario: scadenze entro 30 giorni, comprese quelle già scadute, al 17/12/2026"));
    QVERIFY(title);
    // A4 landscape: the title band is centred across 297 mm.
    QVERIFY(qAbs(title->box.center().x() - (10 + 2 + 273 / 2.0)) < 1.5);
    QVERIFY(pdf.find(QStringLiteral("Scadenza Giorni Tipo Tiratore Tessera n. Tel. cellulare E-mail")));
    const PdfLine* bianchi = pdf.find(QStringLiteral("16/01/2027 30 Porto d'armi Bianchi Anna"));
    const PdfLine* rossi = pdf.find(QStringLiteral("10/12/2026 scaduto da 7 gg Tessera Rossi Mario"));
    QVERIFY(rossi && bianchi);
    // A smaller top means higher on the page. Bianchi's licence is still to fall due, so it
    // precedes Rossi's expired card although its date is later.
    QVERIFY(bianchi->box.top() < rossi->box.top()); // printed in the order shown
    QVERIFY(pdf.find(QStringLiteral("Stampa eseguita in data 17/12/2026")));
}

void TestBoardScreens::reminderOpensTheMailProgram() {
    QVERIFY(WriteArchive(fourShooters()));
    TfrmScadenzario board(nullptr, {});
    show(board);
    board.findChild<QPushButton*>(QStringLiteral("btnPromemoria"))->click();
    // No row chosen: all of them. Bianchi has no address and is named.
    QCOMPARE(TMisc::recorded().size(), 1);
    // Rossi has two rows on the board, yet his address appears once, with the @ written as %40 as
    // an address in a link requires. Verdi has an address too but nothing due, so he is not
    // written to.
    QVERIFY(TMisc::recorded().first().startsWith(QStringLiteral("mailto:?bcc=mario%40esempio.it&subject=")));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(
        MessageBox::shown().first().text,
        QStringLiteral("1 tiratore non ha un indirizzo e-mail e non riceverà il promemoria: Bianchi Anna."));
}

void TestBoardScreens::reminderTooLongGoesToTheClipboard() {
    QList<S> cards;
    // Every certificate falls due in 3 days, so all 150 are on the board. Their addresses alone
    // come to 10 * 20 + 90 * 21 + 50 * 22 = 3,190 characters, too many for the mail link.
    for (int i = 0; i < 150; ++i)
        cards.append(shooter(QStringLiteral("Tiratore %1").arg(i), QStringLiteral("20/12/2026"),
                             QStringLiteral("01/06/2027"), QString(),
                             QStringLiteral("tiratore%1@esempio.it").arg(i)));
    QVERIFY(WriteArchive(cards));
    TfrmScadenzario board(nullptr, {});
    show(board);
    board.findChild<QPushButton*>(QStringLiteral("btnPromemoria"))->click();
    // The mail program is still opened, but without recipients; the user pastes them from the
    // clipboard, where they are separated by semicolons.
    QCOMPARE(TMisc::recorded().size(), 1);
    QVERIFY(!TMisc::recorded().first().contains(QStringLiteral("bcc")));
    QVERIFY(
        QGuiApplication::clipboard()->text().startsWith(QStringLiteral("tiratore0@esempio.it; tiratore1@")));
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("copiati negli appunti")));
}

void TestBoardScreens::lapsedOwnersRecallIntoTheWeaponEditor() {
    QVERIFY(WriteArchive(fourShooters()));
    // The owners cover three cases. ROSSI MARIO, in capitals, must match the card written Rossi
    // Mario, whose membership has expired; Verdi is in order and is not listed; Gialli Pia has no
    // card at all, so her row carries a reason but no date.
    QVERIFY(WriteArchive(QList<W>{
        Weapon({{W::Arma, QStringLiteral("Beretta 92")}, {W::Proprietario, QStringLiteral("ROSSI MARIO")}}),
        Weapon({{W::Arma, QStringLiteral("Sako 85")}, {W::Proprietario, QStringLiteral("Verdi Luca")}}),
        Weapon({{W::Arma, QStringLiteral("Glock 17")},
                {W::Matricola, QStringLiteral("X1")},
                {W::Proprietario, QStringLiteral("Gialli Pia")}}),
    }));
    QList<int> recalled;
    TfrmArmiNonInRegola screen(nullptr, [&](int number, const W&) { recalled.append(number); });
    show(screen);
    QCOMPARE(screen.objectName(), QStringLiteral("TfrmArmiNonInRegola"));
    BoardTable* grid = table(screen, "grdArmi");
    QCOMPARE(grid->shownCells(),
             (QList<QStringList>{
                 {QStringLiteral("Beretta 92"), QString(), QStringLiteral("ROSSI MARIO"),
                  QStringLiteral("Tessera scaduta"), QStringLiteral("10/12/2026")},
                 {QStringLiteral("Glock 17"), QStringLiteral("X1"), QStringLiteral("Gialli Pia"),
                  QStringLiteral("Proprietario non presente nell'archivio tiratori"), QString()}}));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    // Key_Enter is the one on the numeric keypad; the other tests use Key_Return, and both must
    // recall.
    QTest::keyClick(grid, Qt::Key_Enter);
    // The Glock is the second row but the third weapon in the archive, because the Sako in between
    // is not listed.
    QCOMPARE(recalled, QList<int>{3});
}

// The new toolbar buttons open the lists over the editors, and a recalled card lands in the editor.
void TestBoardScreens::editorsOpenTheirListsAndTakeTheRecall() {
    QVERIFY(WriteArchive(fourShooters()));
    QVERIFY(WriteArchive(QList<W>{
        Weapon({{W::Arma, QStringLiteral("Sako 85")}, {W::Proprietario, QStringLiteral("Verdi Luca")}}),
        Weapon({{W::Arma, QStringLiteral("Glock 17")}, {W::Proprietario, QStringLiteral("Gialli Pia")}})}));
    // Makes a handler that presses Enter in the named table of whatever dialog opens. The inner
    // lambda copies the pointer, which stays valid because the names passed are string literals.
    const auto pressEnterOn = [](const char* grid) {
        return [grid](QDialog& dialog) { QTest::keyClick(table(dialog, grid), Qt::Key_Return); };
    };

    TfrmTiratori shooters;
    auto* cmdScadenzario = shooters.findChild<QToolButton*>(QStringLiteral("cmdScadenzario"));
    QCOMPARE(cmdScadenzario->accessibleName(),
             QStringLiteral("Visualizza lo scadenzario di certificati medici, tessere e porti d'armi."));
    // Queued before the click, which does not return until the dialog has closed.
    Modal::pushHandler(pressEnterOn("grdScadenze")); // the first row: Rossi's certificate, due in 3 days
    cmdScadenzario->click();
    // No handler left means that the list did open and was worked; otherwise the checks on the
    // editor would not tell why they failed.
    QCOMPARE(Modal::pendingHandlers(), 0);
    QCOMPARE(shooters.findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("1"));
    QCOMPARE(shooters.cardOnScreen().text(S::Tiratore), QStringLiteral("Rossi Mario"));

    TfrmArmi weapons;
    auto* cmdProprietari = weapons.findChild<QToolButton*>(QStringLiteral("cmdProprietari"));
    QVERIFY(!cmdProprietari->accessibleName().isEmpty());
    Modal::pushHandler(pressEnterOn("grdArmi")); // Gialli Pia is nobody in the archive
    cmdProprietari->click();
    QCOMPARE(Modal::pendingHandlers(), 0);
    // The Sako's owner is in order, so the only row listed is the second weapon.
    QCOMPARE(weapons.findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("2"));
    QCOMPARE(weapons.cardOnScreen().text(W::Arma), QStringLiteral("Glock 17"));
}

void TestBoardScreens::startMenuLineAppearsAfterTheMenu() {
    QVERIFY(WriteArchive(fourShooters()));
    // The board's own choices (7 days, the expired left out) do not change what the line counts.
    StoreExpiryWindow({7, false});
    TfrmAvvio menu;
    menu.show();
    auto* line = menu.findChild<QLabel*>(QStringLiteral("lblScadenze"));
    QVERIFY(line);
    QVERIFY(!line->isVisible()); // the archive is read once the menu is on screen
    QTRY_VERIFY(line->isVisible());
    QCOMPARE(
        line->accessibleName(),
        QStringLiteral("In scadenza entro 30 giorni: 1 certificato medico, 1 porto d'armi. Già scaduti: 1."));
    // The label holds rich text, so the colour can be looked for in it by its code.
    QVERIFY(line->text().contains(Look::Crimson.name()));
    QVERIFY(line->focusPolicy() & Qt::TabFocus);
    QSignalSpy opened(&menu, &TfrmAvvio::scadenzeRequested);
    // The signal is emitted directly, which spares finding the link's place within the text.
    emit line->linkActivated(QStringLiteral("scadenzario"));
    QCOMPARE(opened.size(), 1);

    // Nothing due and nothing expired: said plainly, and not in red.
    QVERIFY(WriteArchive(QList<S>{fourShooters().at(2)}));
    // The count is made again when the menu is shown, so the new archive is noticed only after
    // hiding and showing it. The result arrives a little later, hence the check that waits.
    menu.hide();
    menu.show();
    QTRY_COMPARE(line->accessibleName(),
                 QStringLiteral("Nessuna scadenza entro 30 giorni e nessun documento già scaduto."));
    QVERIFY(line->isVisible());
    QVERIFY(line->text().contains(Look::DarkCyan.name()));

    // No card at all: no line.
    QVERIFY(WriteArchive(QList<S>{}));
    menu.hide();
    menu.show();
    QTRY_VERIFY(!line->isVisible());
}

void TestBoardScreens::startMenuLineOpensTheBoardOverTheShooterEditor() {
    QVERIFY(WriteArchive(fourShooters()));
    Shell shell;
    shell.startMenu().show();
    auto* line = shell.startMenu().findChild<QLabel*>(QStringLiteral("lblScadenze"));
    QTRY_VERIFY(line->isVisible());
    bool boardOpened = false;
    // Works the board while it is open: first it checks that the shooter editor is already showing
    // beneath, then it moves to the second row and recalls it. It is queued before the link is
    // followed, and the flag it sets by reference proves that it ran.
    Modal::pushHandler([&](QDialog& dialog) {
        boardOpened = dialog.objectName() == QStringLiteral("TfrmScadenzario");
        QVERIFY(shell.shooters().isVisible());
        QTest::keyClick(table(dialog, "grdScadenze"), Qt::Key_Down);
        QTest::keyClick(table(dialog, "grdScadenze"), Qt::Key_Return);
    });
    emit line->linkActivated(QStringLiteral("scadenzario"));
    // Waits, because the board need not have opened by the time the signal returns.
    QTRY_VERIFY(boardOpened);
    QCOMPARE(shell.shooters().cardOnScreen().text(S::Tiratore), QStringLiteral("Bianchi Anna"));
    QCOMPARE(shell.shooters().findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(),
             QStringLiteral("2"));
    // Following the link has left the start menu for the editor, so the menu must not remain on
    // screen behind the recalled card.
    QVERIFY(!shell.startMenu().isVisible());
}

// As the class is declared in this source file, its moc output is included right after it; the
// macro supplies main and the application object that widgets need.
QTEST_MAIN(TestBoardScreens)
#include "test_boardscreens.moc"
