/*
 * Drives the shooter and weapon search screens through their named widgets against small archives
 * written by the tests. A search turns the filter panel into a sorted list of lines; choosing a
 * line reads the archive again, and the recall callbacks get the matching cards, with the screen's
 * tag deciding which callback, if any, is called. Each test gets a fresh TestEnvironment from
 * init, and an archive has to be written before the search is clicked. Message boxes, printing and
 * modal dialogs go through test hooks, so no user is needed.
 */
#include "archive/archives.h"
#include "common/programfolder.h"
#include "common/textrules.h"
#include "core/lists/listlines.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "lists/trovaarmi.h"
#include "lists/trovatiratori.h"
#include "output/reportrenderer.h"
#include "tests/lists/listfixtures.h"
#include "tests/output/reportpdftext.h"
#include "tests/support/testenvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

// The two searches driven as a user does: filters, "Cerca", find, double click, "Stampa".
class TestSearchScreens : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void blankFiltersListEverything();
    void filtersAsTyped();
    void weaponCountLineEndsWithFullStop();
    void missingArchiveGivesAnEmptyList();
    void archiveOutOfReach();
    void enterOrderAndHighlightFrames();
    void busyTextShowsOnMouseDown();
    void shooterRecallByTag_data();
    void shooterRecallByTag();
    void weaponRecallByTag_data();
    void weaponRecallByTag();
    void recallFailuresJustClose();
    void findInTheList();
    void longListInLineOrder();
    void printTheList();
    void openedThroughModal();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

using S = TSchedaTiratore;
using W = TSchedaArma;

namespace {
// Filled by the callbacks the tests pass in: numbers and names grow together, one entry for each
// card recalled by number, while owners takes the callback that gets the card alone.
struct Recalled {
    QList<int> numbers;
    QStringList names;
    QStringList owners;
};

// Looks a widget up by object name and type. It gives null when either does not match, and callers
// use the result at once, so a widget renamed on the screen has to be renamed here as well.
template <class T> T* child(QWidget& screen, const char* name) {
    return screen.findChild<T*>(QString::fromLatin1(name));
}

// A caption belongs to a field by its buddy link, not by position or text; null means that no
// label on the screen names the field.
QLabel* labelFor(QWidget& screen, QWidget* field) {
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        if (label->buddy() == field)
            return label;
    }
    return nullptr;
}

// Waits for the window to be exposed, not for it to be active: tests that compare the
// application's focus widget activate it themselves.
void showScreen(QDialog& screen) {
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
}

void clickCerca(QDialog& screen) {
    QTest::mouseClick(child<QPushButton>(screen, "btnCerca"), Qt::LeftButton);
}

// The order is the archive order and gives the card numbers: Rossi Mario 1, Mario Rossi 2, Bianchi
// Anna 3. The screen sorts by line, which turns it round.
QList<S> threeShooters() {
    return {
        Shooter({{S::Tiratore, QStringLiteral("Rossi Mario")},
                 {S::DataNasc, QStringLiteral("12/05/1970")},
                 {S::Cel, QStringLiteral("333 1")},
                 {S::CodFisc, QStringLiteral("RSSMRA70E12L378X")}}),
        Shooter({{S::Tiratore, QStringLiteral("Mario Rossi")}, {S::DataNasc, QStringLiteral("01/01/1980")}}),
        Shooter(
            {{S::Tiratore, QStringLiteral("Bianchi Anna")}, {S::DataNasc, QStringLiteral("03/07/1970")}})};
}
} // namespace

void TestSearchScreens::init() {
    m_env = std::make_unique<TestEnvironment>();
}

void TestSearchScreens::cleanup() {
    // The PDF path lies in the environment's folder and would outlive the test, so it is cleared
    // before the environment goes.
    ReportOutput::setTestPdf(QString());
    m_env.reset();
}

void TestSearchScreens::blankFiltersListEverything() {
    QVERIFY(WriteArchive(threeShooters()));
    TfrmTrovaTiratori screen(nullptr, QStringLiteral("tiratori"), {}, {});
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Trova schede tiratori in archivio"));
    showScreen(screen);
    QWidget* panAvvio = child<QWidget>(screen, "panAvvio");
    QWidget* panContainer = child<QWidget>(screen, "panContainer");
    QVERIFY(panAvvio->isVisible() && !panContainer->isVisible());
    // The dialog's own focus widget is asked, which does not need the window to be active.
    QCOMPARE(screen.focusWidget(), child<QLineEdit>(screen, "txtTiratore"));
    QCOMPARE(child<QLabel>(screen, "lblConta")->text(), QStringLiteral("0"));

    clickCerca(screen);
    QVERIFY(!panAvvio->isVisible() && panContainer->isVisible());
    // This label counts the filters filled in, not the cards found: it stays at 0 with three cards
    // listed.
    QCOMPARE(child<QLabel>(screen, "lblConta")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>(screen, "lblTrovate")->text(),
             QStringLiteral("Il presente riepilogo contiene 3 schede"));
    QCOMPARE(screen.focusWidget(), child<QLineEdit>(screen, "txtTrova"));
    const QList<S> cards = threeShooters();
    QCOMPARE(ShownLines(screen),
             QStringList({ShooterListLine(cards[2]), ShooterListLine(cards[1]), ShooterListLine(cards[0])}));
}

void TestSearchScreens::filtersAsTyped() {
    QVERIFY(WriteArchive(threeShooters()));
    TfrmTrovaTiratori screen(nullptr, QStringLiteral("tiratori"), {}, {});
    showScreen(screen);
    // The leading blank is part of the filter: it is found in Mario Rossi but not in Rossi Mario,
    // and the case does not matter.
    QTest::keyClicks(child<QLineEdit>(screen, "txtTiratore"), QStringLiteral(" ROSSI"));
    // Blanks alone do not count as a filter, so the count below is 1.
    QTest::keyClicks(child<QLineEdit>(screen, "txtNote"), QStringLiteral("   "));
    clickCerca(screen);
    QCOMPARE(child<QLabel>(screen, "lblConta")->text(), QStringLiteral("1"));
    QCOMPARE(ShownLines(screen), QStringList({ShooterListLine(threeShooters()[1])}));
    QCOMPARE(child<QLabel>(screen, "lblTrovate")->text(),
             QStringLiteral("Il presente riepilogo contiene 1 schede"));

    TfrmTrovaTiratori byYear(nullptr, QStringLiteral("tiratori"), {}, {});
    showScreen(byYear);
    // The filters have to match together: 1970 fits cards 1 and 3, rss only card 1, so one line is
    // left while the count shows 2 filters.
    QTest::keyClicks(child<QLineEdit>(byYear, "txtDataNasc"), QStringLiteral("1970"));
    QTest::keyClicks(child<QLineEdit>(byYear, "txtCodFisc"), QStringLiteral("rss"));
    clickCerca(byYear);
    QCOMPARE(child<QLabel>(byYear, "lblConta")->text(), QStringLiteral("2"));
    QCOMPARE(ShownLines(byYear), QStringList({ShooterListLine(threeShooters()[0])}));
}

void TestSearchScreens::weaponCountLineEndsWithFullStop() {
    QVERIFY(WriteArchive<W>(
        {Weapon({{W::Arma, QStringLiteral("Beretta 92")}, {W::Calibro, QStringLiteral("9x21")}}),
         Weapon({{W::Arma, QStringLiteral("Benelli M2")}, {W::Calibro, QStringLiteral("12")}}),
         Weapon({{W::Arma, QStringLiteral("Glock 17")}, {W::Calibro, QStringLiteral("9 mm")}})}));
    TfrmTrovaArmi screen(nullptr, QStringLiteral("armi"), {});
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Trova armi in schedario"));
    showScreen(screen);
    QCOMPARE(screen.focusWidget(), child<QLineEdit>(screen, "txtMunizioni"));
    clickCerca(screen);
    QCOMPARE(child<QLabel>(screen, "lblTrovate")->text(),
             QStringLiteral("Il presente riepilogo contiene 3 schede."));

    TfrmTrovaArmi byCalibre(nullptr, QStringLiteral("armi"), {});
    showScreen(byCalibre);
    // A bare 9 finds both 9x21 and 9 mm and leaves out calibre 12.
    QTest::keyClicks(child<QLineEdit>(byCalibre, "txtCalibro"), QStringLiteral("9"));
    clickCerca(byCalibre);
    QCOMPARE(ShownLines(byCalibre).size(), 2);
    QVERIFY(ShownLines(byCalibre).first().startsWith(QStringLiteral("Beretta 92")));
}

void TestSearchScreens::missingArchiveGivesAnEmptyList() {
    // No archive has been written here. The search makes the file itself and shows an empty list
    // without any message.
    TfrmTrovaTiratori screen(nullptr, QStringLiteral("tiratori"), {}, {});
    showScreen(screen);
    clickCerca(screen);
    QVERIFY(child<QWidget>(screen, "panContainer")->isVisible());
    QVERIFY(ShownLines(screen).isEmpty());
    QCOMPARE(child<QLabel>(screen, "lblTrovate")->text(),
             QStringLiteral("Il presente riepilogo contiene 0 schede"));
    QVERIFY(QFile::exists(m_env->file(QStringLiteral("Archivio_Tiratori.pro"))));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestSearchScreens::archiveOutOfReach() {
    // A path below an ordinary file cannot exist, so the archive is out of reach whatever rights
    // the user running the test has.
    QFile blocker(m_env->file(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ProgramFolder::setOverride(blocker.fileName() + QStringLiteral("/below"));
    TfrmTrovaArmi screen(nullptr, QStringLiteral("armi"), {});
    showScreen(screen);
    clickCerca(screen);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Plain);
    QCOMPARE(
        MessageBox::shown().first().text,
        QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                       "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                       "programma."));
    QVERIFY(child<QWidget>(screen, "panAvvio")->isVisible());
    QVERIFY(!child<QWidget>(screen, "panContainer")->isVisible());
    QVERIFY(!child<QLabel>(screen, "lblAttendere")->isVisible());
}

void TestSearchScreens::enterOrderAndHighlightFrames() {
    TfrmTrovaTiratori screen(nullptr, QStringLiteral("tiratori"), {}, {});
    showScreen(screen);
    // The checks below read the application's focus widget, which is set only while one of its
    // windows is active.
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // The fields in Enter order, each with its frame. The frame numbers do not follow this order,
    // so the pairs matter.
    const QList<QPair<const char*, const char*>> order = {
        {"txtTiratore", "effCampo01"},  {"txtDataNasc", "effCampo02"}, {"txtCittadinanza", "effCampo09"},
        {"txtLuogoNasc", "effCampo10"}, {"txtCodFisc", "effCampo05"},  {"txtGruppo", "effCampo06"},
        {"txtTessera", "effCampo07"},   {"txtPorto", "effCampo08"},    {"txtEnte", "effCampo03"},
        {"txtNote", "effCampo04"}};
    QLineEdit* first = child<QLineEdit>(screen, order.first().first);
    first->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), first);
    for (qsizetype i = 0; i < order.size(); ++i) {
        auto* field = child<QLineEdit>(screen, order[i].first);
        QCOMPARE(QApplication::focusWidget(), field);
        // Only the frame of the field with the focus shows.
        for (const auto& [otherField, frame] : order)
            QCOMPARE(child<QWidget>(screen, frame)->isVisible(), qstrcmp(otherField, order[i].first) == 0);
        QVERIFY(labelFor(screen, field) != nullptr); // named by its caption
        QTest::keyClick(field, Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), first);             // from the last back to the first
    QVERIFY(child<QWidget>(screen, "panAvvio")->isVisible()); // Enter never searches
}

void TestSearchScreens::busyTextShowsOnMouseDown() {
    TfrmTrovaTiratori screen(nullptr, QStringLiteral("tiratori"), {}, {});
    showScreen(screen);
    auto* busy = child<QLabel>(screen, "lblAttendere");
    QCOMPARE(busy->text(), QStringLiteral("Ricerca schede in corso. Attendere..."));
    QVERIFY(!busy->isVisible());
    // Press and release are split to look in between: the busy text is already up while the button
    // is down, and the list shows after the release.
    QTest::mousePress(child<QPushButton>(screen, "btnCerca"), Qt::LeftButton);
    QVERIFY(busy->isVisible());
    QTest::mouseRelease(child<QPushButton>(screen, "btnCerca"), Qt::LeftButton);
    QVERIFY(child<QWidget>(screen, "panContainer")->isVisible());
    screen.reject();
    // Once the dialog is closed isVisible would be false for any child, so isHidden is asked: it
    // tells whether the label itself was hidden.
    QVERIFY(busy->isHidden());
}

void TestSearchScreens::shooterRecallByTag_data() {
    QTest::addColumn<QString>("tag");
    QTest::newRow("tiratori") << QStringLiteral("tiratori");
    QTest::newRow("armi") << QStringLiteral("armi");
    QTest::newRow("trimmed tag") << QStringLiteral(" armi ");
    QTest::newRow("unknown tag") << QStringLiteral("euro_01");
}

void TestSearchScreens::shooterRecallByTag() {
    QFETCH(QString, tag);
    // Cards 1 and 3 give the same line: their names agree in the first 30 characters.
    const QString common = QStringLiteral("Verdi Giuseppe Fortunino Franc");
    // Cards 1 and 3 still differ in full name and CodFisc, which is how the checks below tell
    // which card was recalled last.
    QVERIFY(WriteArchive<S>(
        {Shooter({{S::Tiratore, common + QStringLiteral("esco")}, {S::Cel, QStringLiteral("111")}}),
         Shooter({{S::Tiratore, QStringLiteral("Bianchi Anna")}}),
         Shooter({{S::Tiratore, common + QStringLiteral("o")},
                  {S::Cel, QStringLiteral("111")},
                  {S::CodFisc, QStringLiteral("VRDGPP13")}})}));
    Recalled recalled;
    // Both callbacks are passed in every row, so the test sees which one the tag picks as well as
    // which one it leaves alone.
    TfrmTrovaTiratori screen(
        nullptr, tag,
        [&](int number, const S& card) {
            recalled.numbers.append(number);
            recalled.names.append(card.text(S::Tiratore));
        },
        [&](const S& card) {
            recalled.owners.append(card.text(S::Tiratore) + u'|' + card.text(S::CodFisc) + u'|' +
                                   card.text(S::Cel));
        });
    // The label keeps the tag as given, blanks included; the choice of callback ignores them.
    QCOMPARE(child<QLabel>(screen, "lblMemory")->text(), tag);
    showScreen(screen);
    clickCerca(screen);
    QCOMPARE(ShownLines(screen).size(), 3);
    // Row 2 is the second of the two equal lines, yet both cards that give this line are recalled,
    // in archive order.
    DoubleClickLine(screen, 2); // sorted: Bianchi, Verdi, Verdi
    QVERIFY(!screen.isVisible());

    if (tag == QLatin1String("tiratori")) {
        QCOMPARE(recalled.numbers, QList<int>({1, 3})); // the editor ends on the later card
        QCOMPARE(recalled.names.last(), common + QStringLiteral("o"));
        QVERIFY(recalled.owners.isEmpty());
    } else if (Trim(tag) == QLatin1String("armi")) {
        QVERIFY(recalled.numbers.isEmpty());
        QCOMPARE(recalled.owners.size(), 2);
        QCOMPARE(recalled.owners.last(), common + QStringLiteral("o|VRDGPP13|111"));
    } else {
        // A tag of neither kind closes the screen like the others but calls nobody.
        QVERIFY(recalled.numbers.isEmpty() && recalled.owners.isEmpty());
    }
    QVERIFY(ShownLines(screen).isEmpty()); // the list is emptied on closing
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestSearchScreens::weaponRecallByTag_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("armi") << QStringLiteral("armi") << QList<int>({2, 3});
    QTest::newRow("tiratori") << QStringLiteral("tiratori") << QList<int>();
}

void TestSearchScreens::weaponRecallByTag() {
    QFETCH(QString, tag);
    QFETCH(QList<int>, numbers);
    const W beretta =
        Weapon({{W::Arma, QStringLiteral("Beretta 92")}, {W::Prezzo, QStringLiteral("500,00")}});
    // Cards 2 and 3 are the same card twice. The first Beretta line is on row 1, after Armi Sport,
    // and recalls both numbers.
    QVERIFY(WriteArchive<W>({Weapon({{W::Arma, QStringLiteral("Armi Sport")}}), beretta, beretta}));
    QList<int> recalled;
    TfrmTrovaArmi screen(nullptr, tag, [&](int number, const W& card) {
        // QCOMPARE returns from the lambda when it fails, so a wrong card also leaves its number
        // out of the list.
        QCOMPARE(card.text(W::Prezzo), QStringLiteral("500,00"));
        recalled.append(number);
    });
    showScreen(screen);
    clickCerca(screen);
    DoubleClickLine(screen, 1);
    QVERIFY(!screen.isVisible());
    QCOMPARE(recalled, numbers);
}

void TestSearchScreens::recallFailuresJustClose() {
    QVERIFY(WriteArchive(threeShooters()));
    // One counter serves both screens and has to be 0 at the end: neither close may recall a card.
    int calls = 0;
    const ShooterRecall count = [&](int, const S&) { ++calls; };

    // A double click with no line (an empty list) closes the screen.
    TfrmTrovaTiratori empty(nullptr, QStringLiteral("tiratori"), count, {});
    showScreen(empty);
    QTest::keyClicks(child<QLineEdit>(empty, "txtTiratore"), QStringLiteral("nessuno"));
    clickCerca(empty);
    // Row -1 clicks on the empty viewport, so no line is chosen when the double click arrives.
    DoubleClickLine(empty, -1);
    QVERIFY(!empty.isVisible());

    // The archive out of reach at recall: the screen closes without a word.
    TfrmTrovaTiratori gone(nullptr, QStringLiteral("tiratori"), count, {});
    showScreen(gone);
    clickCerca(gone);
    LinesView(gone)->setCurrentIndex(LinesView(gone)->model()->index(0, 0));
    // The override comes after the search, so the list is already filled and only the second
    // reading of the archive fails. The path runs through a regular file and cannot be opened.
    ProgramFolder::setOverride(m_env->file(QStringLiteral("Archivio_Tiratori.pro")) + QStringLiteral("/x"));
    QTest::keyClick(LinesView(gone), Qt::Key_Return); // Enter on the list recalls like a double click
    QVERIFY(!gone.isVisible());
    QCOMPARE(calls, 0);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestSearchScreens::findInTheList() {
    QVERIFY(WriteArchive(threeShooters()));
    TfrmTrovaTiratori screen(nullptr, QStringLiteral("tiratori"), {}, {});
    showScreen(screen);
    clickCerca(screen); // Bianchi Anna, Mario Rossi, Rossi Mario
    auto* find = child<QLineEdit>(screen, "txtTrova");
    auto* button = child<QPushButton>(screen, "btnTrova");
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    find->setFocus();
    QTest::keyClicks(find, QStringLiteral("ROSSI"));
    QTest::keyClick(find, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), button); // Enter only moves on
    QCOMPARE(SelectedLine(screen), -1);
    QTest::keyClick(button, Qt::Key_Return);
    // Each press of the button moves on to the next match: Mario Rossi on row 1, then Rossi Mario
    // on row 2, then past the end and back to row 1.
    QCOMPARE(SelectedLine(screen), 1);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(SelectedLine(screen), 2);
    find->setText(QStringLiteral("rossi")); // only the case changed: the next one, wrapping
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(SelectedLine(screen), 1);
    find->setText(QStringLiteral("anna"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(SelectedLine(screen), 0);
    QVERIFY(MessageBox::shown().isEmpty());

    TfrmTrovaTiratori empty(nullptr, QStringLiteral("tiratori"), {}, {});
    showScreen(empty);
    QTest::keyClicks(child<QLineEdit>(empty, "txtTiratore"), QStringLiteral("nessuno"));
    clickCerca(empty);
    QTest::mouseClick(child<QPushButton>(empty, "btnTrova"), Qt::LeftButton);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Plain);
    QCOMPARE(MessageBox::shown().first().text,
             QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

void TestSearchScreens::longListInLineOrder() {
    // Hundreds of cards whose names differ in case, accents and spaces, in no order in the file: the
    // window shows every line in the list's order, and a line far down, found and double-clicked,
    // brings back its own card.
    const QStringList names = {QStringLiteral("rossi"),   QStringLiteral("Rossi"),
                               QStringLiteral("ROSSI A"), QStringLiteral("\u00C0lberti"),
                               QStringLiteral("de luca"), QStringLiteral("De  Luca")};
    QList<S> cards;
    // The factors scatter the cards but keep them apart: 7919 shares no factor with 600, so the
    // 600 telephone values are all different, and i * 7 modulo 6 steps through the six names in
    // turn.
    for (int i = 0; i < 600; ++i)
        cards.append(Shooter({{S::Tiratore, names.at((i * 7) % names.size())},
                              {S::Tel, QString::number((i * 7919) % 600)},
                              {S::Tessera, QStringLiteral("T%1").arg(i)}}));
    QVERIFY(WriteArchive(cards));
    QStringList expected;
    for (const S& card : cards)
        expected.append(ShooterListLine(card));
    // The expected order uses ListLineLess on the finished lines, and the sort is stable, so lines
    // it ranks equal keep their archive order.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return ListLineLess(a, b); });

    Recalled recalled;
    TfrmTrovaTiratori screen(nullptr, QStringLiteral("tiratori"),
                             [&](int number, const S& card) {
                                 recalled.numbers.append(number);
                                 // Here names holds the Tessera text, which is different on each
                                 // card, since the names repeat.
                                 recalled.names.append(card.text(S::Tessera));
                             },
                             {});
    showScreen(screen);
    clickCerca(screen);
    QCOMPARE(ShownLines(screen), expected);
    // The text in lower case still finds Tessera n. T577, the card made at i = 577; card numbers
    // start at 1, so the recall gives 578.
    child<QLineEdit>(screen, "txtTrova")->setText(QStringLiteral("n. t577 "));
    QTest::mouseClick(child<QPushButton>(screen, "btnTrova"), Qt::LeftButton);
    const int found = SelectedLine(screen);
    QVERIFY(expected.at(found).contains(QStringLiteral("Tessera n. T577 ")));
    DoubleClickLine(screen, found);
    QCOMPARE(recalled.numbers, QList<int>({578}));
    QCOMPARE(recalled.names, QStringList({QStringLiteral("T577")}));
}

void TestSearchScreens::printTheList() {
    QVERIFY(WriteArchive(threeShooters()));
    const QString pdf = m_env->file(QStringLiteral("lista.pdf"));
    ReportOutput::setTestPdf(pdf);
    TfrmTrovaTiratori screen(nullptr, QStringLiteral("tiratori"), {}, {});
    showScreen(screen);
    clickCerca(screen);
    // This refusal holds for the next print only: the first click makes no file, and the second
    // goes through with no further setting.
    ReportOutput::setNextPrintConfirmed(false);
    QTest::mouseClick(child<QPushButton>(screen, "btnStampa"), Qt::LeftButton);
    QVERIFY(!QFile::exists(pdf)); // cancelled: nothing printed
    QTest::mouseClick(child<QPushButton>(screen, "btnStampa"), Qt::LeftButton);
    const PdfText text = ReadPdfText(pdf);
    QVERIFY(text.find(QStringLiteral("Riepilogo schede tiratori in archivio")));
    QVERIFY(text.find(QStringLiteral("Bianchi Anna Tel.")));
    QVERIFY(screen.isVisible()); // printing leaves the screen open
}

void TestSearchScreens::openedThroughModal() {
    QVERIFY(WriteArchive(threeShooters()));
    QList<int> numbers;
    QWidget opener;
    TfrmTrovaTiratori screen(&opener, QStringLiteral("tiratori"),
                             [&](int number, const S&) { numbers.append(number); }, {});
    // The handler has to be in place before exec, where it stands in for the user; it gets the
    // dialog and works it with the same helpers as the other tests.
    Modal::pushHandler([](QDialog& dialog) {
        clickCerca(dialog);
        DoubleClickLine(dialog, 0);
    });
    QCOMPARE(Modal::exec(screen), int(QDialog::Accepted));
    QCOMPARE(numbers, QList<int>({3})); // Bianchi Anna is the third card
}

QTEST_MAIN(TestSearchScreens)
#include "test_searchscreens.moc"
