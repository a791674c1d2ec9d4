/*
 * Drives the attendance desk as a user would, by typing, clicking and pressing keys, and then
 * checks the outcome in two places: the screen's own widgets and the register file, read through a
 * second AttendanceRegister. Before a test runs, a new environment is set up and three shooters
 * and three weapons are written to the archives. Answers to dialogs and confirmations must be
 * queued before the action that opens them, because that action does not return until they are
 * closed. What the desk does by itself after opening, such as reporting damage or noticing another
 * desk's entries, is awaited with the QTRY macros.
 */
#include "app/frmavvio.h"
#include "common/programfolder.h"
#include "common/programsettings.h"
#include "core/desk/attendanceregister.h"
#include "core/desk/registerfields.h"
#include "desk/frmregistro.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "tests/lists/listfixtures.h"
#include "tests/support/testenvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

namespace F = RegisterFields;
using S = TSchedaTiratore;
using W = TSchedaArma;
using Fields = QMap<QString, QString>;

// The desk's screen driven through its widgets over a small archive (today is 17/12/2026, 10:30):
// Rossi (card 101) in order with his licence due in 3 days, Bianchi (card 102) with an expired
// certificate and no licence, Verdi (card 1020) with no membership card.
class TestFrmRegistro : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startMenuOpensTheDeskMaximised();
    void checkInByCardNumberWithLightsAndWeapons();
    void keyboardChoosesAmongCandidates();
    void expiredCertificateAsksFirst_data();
    void expiredCertificateAsksFirst();
    void scanOfAnExactCardNumberChecksInStraightAway();
    void guestIsRecordedWithTheDocument();
    void guestWithoutDocumentIsRefused();
    void exitCorrectionAndCancellationReferToTheEntrance();
    void verifyReportsIntactThenTheDamage_data();
    void verifyReportsIntactThenTheDamage();
    void tornTailIsReportedOnceOnOpening();
    void presentNowSeesAnotherDesk();
    void registerThatCannotBeOpenedIsReported();
    void searchSeesACardAddedMeanwhile();

private:
    // Made in init and dropped in cleanup, which Qt runs around each test function and each of its
    // data rows, so entries and settings from one do not reach the next.
    std::unique_ptr<TestEnvironment> m_env;
};

namespace {
const QString kRossiCode = QStringLiteral("RSSMRA80A01H501U");

// Writes the archives the tests count on. The order matters: Rossi's card comes first, and
// rossiEntrance gives its number as "1". Verdi's 1020 begins with Bianchi's 102, which the tests
// of the search use.
void writeCards() {
    const QList<S> shooters{Shooter({{S::Tiratore, QStringLiteral("Rossi Mario")},
                                     {S::Tessera, QStringLiteral("101")},
                                     {S::CodFisc, kRossiCode},
                                     {S::Studio, QStringLiteral("01/06/2027")},
                                     {S::FineTes, QStringLiteral("01/06/2027")},
                                     {S::FinePor, QStringLiteral("20/12/2026")}}),
                            Shooter({{S::Tiratore, QStringLiteral("Bianchi Anna")},
                                     {S::Tessera, QStringLiteral("102")},
                                     {S::Studio, QStringLiteral("10/12/2026")},
                                     {S::FineTes, QStringLiteral("01/06/2027")}}),
                            Shooter({{S::Tiratore, QStringLiteral("Verdi Luca")},
                                     {S::Tessera, QStringLiteral("1020")},
                                     {S::Studio, QStringLiteral("01/06/2027")}})};
    // Rossi's by name (written another way) and by fiscal code under another name; one of Bianchi.
    const QList<W> weapons{Weapon({{W::Arma, QStringLiteral("Beretta 92")},
                                   {W::Matricola, QStringLiteral("A1")},
                                   {W::Proprietario, QStringLiteral(" rossi  MARIO ")}}),
                           Weapon({{W::Arma, QStringLiteral("Glock 17")},
                                   {W::Matricola, QStringLiteral("B2")},
                                   {W::Proprietario, QStringLiteral("M. Rossi")},
                                   {W::CodFisc, kRossiCode}}),
                           Weapon({{W::Arma, QStringLiteral("Benelli M2")},
                                   {W::Matricola, QStringLiteral("C3")},
                                   {W::Proprietario, QStringLiteral("Bianchi Anna")}})};
    // A failed check here returns from this helper and marks init as failed, and Qt then does not
    // run the test itself.
    QVERIFY(WriteArchive(shooters));
    QVERIFY(WriteArchive(weapons));
}

// Finds a control by object name and type, at whatever depth. A missing one stops the whole
// program, so callers can use the result without testing it for null.
template <class T> T* child(QWidget& screen, const char* name) {
    T* found = screen.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void show(QWidget& screen) {
    screen.show();
    // Clicks are aimed at positions inside the window, so it must be on screen before they are
    // sent.
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
}

QString registerPath() {
    return ProgramFolder::file(AttendanceRegister::fileName());
}

// Opens the register file anew, so the result is what was really written and not what the screen
// believes. The date is fixed and has to agree with the day the environment gives the desk.
QList<RegisterEntry> todaysEntries() {
    AttendanceRegister reg(registerPath());
    reg.Open();
    return reg.ReadDay(QDate(2026, 12, 17));
}

QStringList texts(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

// Reads one line of the table of those present. The tests use its columns as name, lane and time.
QStringList presentRow(QWidget& screen, int row) {
    auto* grid = child<QTableWidget>(screen, "grdPresenti");
    QStringList cells;
    // A cell without an item gives an empty text, so later cells keep their positions in the
    // result.
    for (int column = 0; column < grid->columnCount(); ++column)
        cells.append(grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return cells;
}

// Replaces the text of the search box. The old text is cleared first, because the new one would
// otherwise be added to it.
void search(QWidget& screen, const QString& typed) {
    auto* field = child<QLineEdit>(screen, "txtCerca");
    field->clear();
    typeText(field, typed);
}

// Types into a named control without clearing it, so a caller that wants to replace existing text
// must empty the control first.
void typeInto(QWidget& screen, const char* name, const QString& text) {
    QWidget* field = child<QWidget>(screen, name);
    // In a combo box the text belongs to its inner line edit. That exists only when the box is
    // editable, so this helper is not for a fixed list.
    if (auto* box = qobject_cast<QComboBox*>(field))
        field = box->lineEdit();
    typeText(field, text);
}

// A click on a check box's own box, as a user's.
void tick(QWidget& screen, const char* name) {
    auto* box = child<QCheckBox>(screen, name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

void click(QWidget& screen, const char* name) {
    // Asking for the common base class lets the helper serve both push buttons and tool buttons.
    QTest::mouseClick(child<QAbstractButton>(screen, name), Qt::LeftButton);
}

// Selects a line of those present by clicking its first cell. The numbers shift as people leave,
// so callers give the position at that moment.
void selectPresent(QWidget& screen, int row) {
    auto* grid = child<QTableWidget>(screen, "grdPresenti");
    grid->setFocus();
    // The table draws its cells on the viewport, and visualItemRect answers in the viewport's
    // coordinates, so the click has to go there and not to the table.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, 0)).center());
}

// The reason dialog's answer: typed and confirmed, or given up with Annulla.
void answerReason(const QString& reason) {
    // The handler runs later, when the dialog opens, so it holds its own copy of the reason. Call
    // this before the click that opens the dialog. An empty reason stands for giving up.
    Modal::pushHandler([reason](QDialog& dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("ReasonDialog"));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnOK"));
        QVERIFY(!ok->isEnabled()); // nothing typed yet
        if (reason.isEmpty()) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnAnnulla")), Qt::LeftButton);
            return;
        }
        typeText(dialog.findChild<QLineEdit*>(QStringLiteral("txtMotivo")), reason);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
}

// The fields of Rossi's entrance without weapons or expiry dates. Tests use it both to write
// entries directly and as the base of what they expect, adding the rest themselves.
Fields rossiEntrance(const QString& lane) {
    return {{F::Scheda, QStringLiteral("1")},
            {F::Tessera, QStringLiteral("101")},
            {F::Nominativo, QStringLiteral("Rossi Mario")},
            {F::CodiceFiscale, kRossiCode},
            {F::Postazione, lane}};
}
} // namespace

void TestFrmRegistro::init() {
    m_env = std::make_unique<TestEnvironment>();
    // Comes after the environment is in place, so that the cards are written for this test alone.
    writeCards();
}

void TestFrmRegistro::cleanup() {
    // The screens are local to the tests, so they are already destroyed when the environment goes.
    m_env.reset();
}

void TestFrmRegistro::startMenuOpensTheDeskMaximised() {
    TfrmAvvio menu;
    show(menu);
    auto* button = child<QToolButton>(menu, "btnRegistro");
    QCOMPARE(button->accessibleName(), QStringLiteral("Registro presenze"));
    // Reached with Tab between the shooters' button and the weapons' picture, pressed with Space.
    child<QWidget>(menu, "btnTiratori")->setFocus();
    // The key is sent to whatever has the focus, so the check follows the real Tab order and not
    // an assumed one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("imgArmi"));
    bool opened = false;
    // Queued before the key press below. The desk opens and closes within that key press, so the
    // locals captured by reference are still alive when the handler runs.
    Modal::pushHandler([&](QDialog& dialog) {
        opened = true;
        QCOMPARE(dialog.objectName(), QStringLiteral("TfrmRegistro"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral(" Registro presenze"));
        QVERIFY(dialog.windowState().testFlag(Qt::WindowMaximized));
        QCOMPARE(dialog.focusWidget()->objectName(), QStringLiteral("txtCerca"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
    });
    // The Tab presses above left the focus on the weapons' picture, so it is brought back first.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    // Without this check the test would pass even if no dialog had opened, since the checks inside
    // the handler would simply not run.
    QVERIFY(opened);
}

void TestFrmRegistro::checkInByCardNumberWithLightsAndWeapons() {
    {
        // Lives in its own block: this desk must be gone before a second one is opened at the end
        // to show that the lane was kept.
        TfrmRegistro desk(nullptr);
        show(desk);
        search(desk, QStringLiteral("101"));
        auto* candidates = child<QListWidget>(desk, "lstCandidati");
        QCOMPARE(texts(candidates),
                 QStringList{QStringLiteral("Rossi Mario - Tessera n. 101 - ") + kRossiCode});
        // Measured anew at each use, because the line's position is not settled until the list has
        // been laid out.
        const auto firstLine = [candidates] {
            return candidates->visualItemRect(candidates->item(0)).center();
        };
        QTRY_VERIFY(candidates->viewport()->rect().contains(firstLine())); // laid out once shown
        QTest::mouseClick(candidates->viewport(), Qt::LeftButton, {}, firstLine());
        QTest::mouseDClick(candidates->viewport(), Qt::LeftButton, {}, firstLine());
        // The double click has chosen the shooter, and the choice closes the list of candidates.
        QVERIFY(!candidates->isVisible());

        QCOMPARE(child<QLabel>(desk, "lblNominativo")->text(), QStringLiteral("Rossi Mario"));
        QCOMPARE(child<QLabel>(desk, "lblTessera")->text(), QStringLiteral("Tessera n. 101"));
        // Each light says its state in words, to the eye and to a screen reader.
        const std::pair<const char*, QString> lights[] = {
            {"lblLuceCertificato", QStringLiteral("Certificato medico: valido fino al 01/06/2027")},
            {"lblLuceTessera", QStringLiteral("Tessera: valida fino al 01/06/2027")},
            {"lblLucePorto", QStringLiteral("Porto d'armi: scade il 20/12/2026 (tra 3 giorni)")}};
        for (const auto& [name, text] : lights) {
            QCOMPARE(child<QLabel>(desk, name)->text(), text);
            QCOMPARE(child<QLabel>(desk, name)->accessibleName(), text);
        }
        QVERIFY(!child<QLabel>(desk, "imgLucePorto")->pixmap().isNull());

        // The owner's weapons as the lapsed-owner list matches them: by name, and by fiscal code.
        auto* weapons = child<QListWidget>(desk, "lstArmi");
        QCOMPARE(texts(weapons), (QStringList{QStringLiteral("Beretta 92 - matr. A1"),
                                              QStringLiteral("Glock 17 - matr. B2")}));
        // Two weapons are offered and one is ticked, so the entry must name the Glock and leave
        // out the Beretta.
        weapons->item(1)->setCheckState(Qt::Checked);
        typeInto(desk, "cboPostazione", QStringLiteral("3"));
        typeInto(desk, "cboDisciplina", QStringLiteral("Pistola"));
        typeInto(desk, "txtArmiPoligono", QStringLiteral("Carabina del poligono"));
        typeInto(desk, "txtMunizioni", QStringLiteral("50"));
        click(desk, "btnIngresso");
        // A licence that runs out in three days is announced by its light but does not raise a
        // question.
        QVERIFY(MessageBox::shown().isEmpty());

        const QList<RegisterEntry> entries = todaysEntries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].kind, EntryKind::Ingresso);
        // The maps are compared whole, so a field too many fails as well. The three expiry dates
        // seen at the desk go into the entry, and there is no AmmessoNonostante, since nothing was
        // overridden.
        Fields expected = rossiEntrance(QStringLiteral("3"));
        expected.insert({{F::Disciplina, QStringLiteral("Pistola")},
                         {F::Armi, QStringLiteral("Glock 17 - matr. B2")},
                         {F::ArmiPoligono, QStringLiteral("Carabina del poligono")},
                         {F::Munizioni, QStringLiteral("50")},
                         {F::ScadenzaCertificato, QStringLiteral("01/06/2027")},
                         {F::ScadenzaTessera, QStringLiteral("01/06/2027")},
                         {F::ScadenzaPorto, QStringLiteral("20/12/2026")}});
        QCOMPARE(entries[0].fields, expected);
        QCOMPARE(presentRow(desk, 0),
                 (QStringList{QStringLiteral("Rossi Mario"), QStringLiteral("3"), QStringLiteral("10:30")}));
        // The form is ready for the next shooter.
        QVERIFY(child<QLineEdit>(desk, "txtCerca")->text().isEmpty());
        QVERIFY(child<QLabel>(desk, "lblNominativo")->text().isEmpty());
    }
    // A new lane joins the range's list, kept in the settings.
    QCOMPARE(ProgramSettings::value(QStringLiteral("Registro/Postazioni")).toStringList(),
             QStringList{QStringLiteral("3")});
    TfrmRegistro again(nullptr);
    // Asks for more than 0, not merely for found: -1 would mean the lane is missing, and 0 is the
    // first line of the list, which is not the new lane.
    QVERIFY(child<QComboBox>(again, "cboPostazione")->findText(QStringLiteral("3")) > 0);
}

void TestFrmRegistro::keyboardChoosesAmongCandidates() {
    TfrmRegistro desk(nullptr);
    show(desk);
    auto* field = child<QLineEdit>(desk, "txtCerca");
    auto* candidates = child<QListWidget>(desk, "lstCandidati");
    // A surname, a given name, a fiscal code: each finds its card whatever the case.
    const std::pair<QString, QString> found[] = {{QStringLiteral("bianchi"), QStringLiteral("Bianchi Anna")},
                                                 {QStringLiteral("LUCA"), QStringLiteral("Verdi Luca")},
                                                 {QStringLiteral("rssmra"), QStringLiteral("Rossi Mario")}};
    for (const auto& [typed, name] : found) {
        search(desk, typed);
        QCOMPARE(candidates->count(), 1);
        QVERIFY2(candidates->item(0)->text().startsWith(name), qPrintable(typed));
    }
    search(desk, QStringLiteral("nessuno"));
    // With no candidates the list is hidden, not shown empty.
    QVERIFY(!candidates->isVisible());

    // "1" begins three card numbers: Down moves to the second, Enter chooses it.
    search(desk, QStringLiteral("1"));
    QCOMPARE(candidates->count(), 3);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(child<QLabel>(desk, "lblNominativo")->text(), QStringLiteral("Bianchi Anna"));
    // Bianchi's card has no licence date, and the light says the licence is missing instead of
    // calling it expired.
    QCOMPARE(child<QLabel>(desk, "lblLucePorto")->text(), QStringLiteral("Porto d'armi: mancante"));
    QCOMPARE(texts(child<QListWidget>(desk, "lstArmi")),
             QStringList{QStringLiteral("Benelli M2 - matr. C3")});
    // Enter again on the chosen name keeps the choice and reports nothing missing.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(child<QLabel>(desk, "lblNominativo")->text(), QStringLiteral("Bianchi Anna"));
    // The second Enter must not be taken for a new search that finds nothing, which would leave a
    // message in the status line.
    QVERIFY(child<QLabel>(desk, "lblStato")->text().isEmpty());
    QVERIFY(todaysEntries().isEmpty()); // choosing is not checking in
}

void TestFrmRegistro::expiredCertificateAsksFirst_data() {
    QTest::addColumn<bool>("admit");
    QTest::newRow("Sì: admitted anyway") << true;
    QTest::newRow("No: not recorded") << false;
}

void TestFrmRegistro::expiredCertificateAsksFirst() {
    QFETCH(bool, admit);
    TfrmRegistro desk(nullptr);
    show(desk);
    search(desk, QStringLiteral("Bianchi"));
    // Enter after a search by name chooses the single candidate but does not record the entrance.
    // An exact card number, in the next test, does both.
    QTest::keyClick(child<QLineEdit>(desk, "txtCerca"), Qt::Key_Return);
    QCOMPARE(child<QLabel>(desk, "lblLuceCertificato")->text(),
             QStringLiteral("Certificato medico: scaduto il 10/12/2026"));
    // The answer must be set before the click, because the question is asked and closed during it.
    MessageBox::setNextConfirmation(admit);
    click(desk, "btnIngresso");
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, MessageBox::Kind::Confirmation);
    // The button proposed is No, so pressing Enter without reading does not admit the shooter.
    QCOMPARE(shown[0].proposed, MessageBox::Proposed::No);
    // The question names the certificate alone. Bianchi also lacks a licence, but that is not a
    // reason to ask.
    QCOMPARE(shown[0].text, QStringLiteral("Bianchi Anna\nCertificato medico: scaduto il 10/12/2026\n\n"
                                           "Registrare comunque l'ingresso?"));
    const QList<RegisterEntry> entries = todaysEntries();
    if (!admit) {
        QVERIFY(entries.isEmpty());
        QCOMPARE(child<QLabel>(desk, "lblNominativo")->text(),
                 QStringLiteral("Bianchi Anna")); // still chosen
        return;
    }
    QCOMPARE(entries.size(), 1);
    // The entry keeps the very words of the light that was overruled, so the register shows what
    // was known at the time.
    QCOMPARE(entries[0].fields.value(F::AmmessoNonostante),
             QStringLiteral("Certificato medico: scaduto il 10/12/2026"));
    QCOMPARE(entries[0].fields.value(F::Tessera), QStringLiteral("102"));
}

void TestFrmRegistro::scanOfAnExactCardNumberChecksInStraightAway() {
    TfrmRegistro desk(nullptr);
    show(desk);
    // "102" is also the beginning of "1020": the exact number wins. Verdi has no membership card,
    // so he too is asked about.
    MessageBox::setNextConfirmation(true);
    // "102" fits both 102 and 1020 as a beginning, yet Enter picks the card whose number is equal
    // and records it without the entrance button.
    search(desk, QStringLiteral("102"));
    QTest::keyClick(child<QLineEdit>(desk, "txtCerca"), Qt::Key_Return);
    // The answer serves one question, so it is set again for Verdi.
    MessageBox::setNextConfirmation(true);
    search(desk, QStringLiteral("1020"));
    QTest::keyClick(child<QLineEdit>(desk, "txtCerca"), Qt::Key_Return);
    // A number no card carries records nothing.
    search(desk, QStringLiteral("999"));
    QTest::keyClick(child<QLineEdit>(desk, "txtCerca"), Qt::Key_Return);

    const QList<RegisterEntry> entries = todaysEntries();
    // Two entries after three scans: the unknown 999 added none.
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].fields.value(F::Nominativo), QStringLiteral("Bianchi Anna"));
    QCOMPARE(entries[1].fields.value(F::Nominativo), QStringLiteral("Verdi Luca"));
    // Verdi has neither a membership date nor a licence date, but only the first is recorded as
    // overruled.
    QCOMPARE(entries[1].fields.value(F::AmmessoNonostante), QStringLiteral("Tessera: mancante"));
    // The unknown number is reported in the status line of the desk, with the text as typed.
    QCOMPARE(child<QLabel>(desk, "lblStato")->text(), QStringLiteral("Nessun tiratore trovato per \"999\"."));
    QCOMPARE(child<QTableWidget>(desk, "grdPresenti")->rowCount(), 2);
}

void TestFrmRegistro::guestIsRecordedWithTheDocument() {
    TfrmRegistro desk(nullptr);
    show(desk);
    tick(desk, "chkOspite");
    // The guest's fields appear when the box is ticked, and they have to be visible before
    // anything is typed in them.
    QVERIFY(child<QWidget>(desk, "panOspite")->isVisible());
    typeInto(desk, "txtOspiteCognome", QStringLiteral("Ferrà"));
    typeInto(desk, "txtOspiteNome", QStringLiteral("Niccolò"));
    typeInto(desk, "txtNascita", QStringLiteral("05/03/1980"));
    // Chosen by position, counted from 0. The entry checked below shows that this line is
    // "Passaporto".
    child<QComboBox>(desk, "cboDocumento")->setCurrentIndex(2);
    typeInto(desk, "txtDocNumero", QStringLiteral("YA1234567"));
    typeInto(desk, "txtDocRilasciato", QStringLiteral("Questura di Roma"));
    typeInto(desk, "txtDocScadenza", QStringLiteral("01/01/2030"));
    typeInto(desk, "cboPostazione", QStringLiteral("5"));
    click(desk, "btnIngresso");
    QVERIFY(MessageBox::shown().isEmpty()); // a guest has no card to check
    const QList<RegisterEntry> entries = todaysEntries();
    QCOMPARE(entries.size(), 1);
    // The full name is put together from surname and given name. There is no card number or
    // membership number, and controls left empty, such as the discipline, add no field.
    const Fields expected{{F::Ospite, QStringLiteral("S\u00EC")},
                          {F::Cognome, QStringLiteral("Ferrà")},
                          {F::Nome, QStringLiteral("Niccolò")},
                          {F::Nominativo, QStringLiteral("Ferrà Niccolò")},
                          {F::Nascita, QStringLiteral("05/03/1980")},
                          {F::DocumentoTipo, QStringLiteral("Passaporto")},
                          {F::DocumentoNumero, QStringLiteral("YA1234567")},
                          {F::DocumentoRilasciato, QStringLiteral("Questura di Roma")},
                          {F::DocumentoScadenza, QStringLiteral("01/01/2030")},
                          {F::Postazione, QStringLiteral("5")}};
    QCOMPARE(entries[0].fields, expected);
    // "(ospite)" is added for the table alone: the name in the register, checked above, is stored
    // without it.
    QCOMPARE(presentRow(desk, 0).first(), QStringLiteral("Ferrà Niccolò (ospite)"));
}

void TestFrmRegistro::guestWithoutDocumentIsRefused() {
    TfrmRegistro desk(nullptr);
    show(desk);
    // Nobody chosen and no guest: a message, nothing recorded.
    click(desk, "btnIngresso");
    tick(desk, "chkOspite");
    typeInto(desk, "txtOspiteCognome", QStringLiteral("Neri"));
    typeInto(desk, "txtOspiteNome", QStringLiteral("Ada"));
    // The second refusal: the names are there but the document's number is not.
    click(desk, "btnIngresso");
    typeInto(desk, "txtDocNumero", QStringLiteral("CA123"));
    // The date has the right shape, but February has no 31st. It gets the same message as a badly
    // written date.
    typeInto(desk, "txtNascita", QStringLiteral("31/02/1980"));
    click(desk, "btnIngresso");
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    // Three clicks, three messages. The order matters below, since the messages are told apart by
    // position.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0].text, QStringLiteral("Scegliere il tiratore con la casella \"Cerca tiratore\", oppure "
                                           "indicare che si tratta di un ospite."));
    QCOMPARE(shown[1].text, QStringLiteral("Indicare il numero del documento d'identità dell'ospite."));
    QCOMPARE(shown[2].text,
             QStringLiteral("Scrivere le date nella forma gg/mm/aaaa (ad esempio 05/03/1980)."));
    for (const MessageBox::Shown& box : shown)
        QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QVERIFY(todaysEntries().isEmpty());
}

void TestFrmRegistro::exitCorrectionAndCancellationReferToTheEntrance() {
    {
        // The entrances are written straight to the file, in a block that closes the register
        // before the desk opens. That fixes their numbers as 1, 2 and 3, which the later entries
        // refer to.
        AttendanceRegister reg(registerPath());
        reg.Open();
        reg.Append(EntryKind::Ingresso, 0, rossiEntrance(QStringLiteral("1")));                // 1
        reg.Append(EntryKind::Ingresso, 0, {{F::Nominativo, QStringLiteral("Bianchi Anna")}}); // 2
        reg.Append(EntryKind::Ingresso, 0, {{F::Nominativo, QStringLiteral("Verdi Luca")}});   // 3
    }
    TfrmRegistro desk(nullptr);
    show(desk);
    auto* grid = child<QTableWidget>(desk, "grdPresenti");
    QCOMPARE(grid->rowCount(), 3);

    // Nothing chosen: the desk says what to do.
    click(desk, "btnUscita");
    // The click on the exit button with no line selected gives one message, and the count of
    // entries at the end shows that it recorded nothing.
    QCOMPARE(MessageBox::shown().size(), 1);

    selectPresent(desk, 1);
    click(desk, "btnUscita");
    QCOMPARE(grid->rowCount(), 2);

    // Rossi moves to lane 7: the correction holds the whole entrance with the new lane and the reason.
    selectPresent(desk, 0);
    click(desk, "btnCorreggi");
    // The form is filled from the entrance being corrected, and the entrance button becomes the
    // one that records the correction.
    QCOMPARE(child<QComboBox>(desk, "cboPostazione")->currentText(), QStringLiteral("1"));
    QCOMPARE(child<QPushButton>(desk, "btnIngresso")->text(), QStringLiteral("Registra correzione"));
    // Typing adds to what is there, so without emptying the box first the lane would not be a
    // plain "7".
    child<QComboBox>(desk, "cboPostazione")->setCurrentText(QString());
    typeInto(desk, "cboPostazione", QStringLiteral("7"));
    answerReason(QString()); // given up: nothing recorded
    click(desk, "btnIngresso");
    answerReason(QStringLiteral("Postazione sbagliata"));
    // Giving up the reason left the form in correction, so the same button asks again and this
    // time records.
    click(desk, "btnIngresso");
    // Both queued answers have been used, so the reason was asked once per click.
    QCOMPARE(Modal::pendingHandlers(), 0);
    QCOMPARE(child<QPushButton>(desk, "btnIngresso")->text(), QStringLiteral("Registra ingresso"));
    QCOMPARE(presentRow(desk, 0),
             (QStringList{QStringLiteral("Rossi Mario"), QStringLiteral("7"), QStringLiteral("10:30")}));

    selectPresent(desk, 1);
    answerReason(QStringLiteral("Registrato per errore"));
    click(desk, "btnAnnullaIngresso");
    QCOMPARE(grid->rowCount(), 1);

    const QList<RegisterEntry> entries = todaysEntries();
    // The three entrances, an exit, a correction and a cancellation. The correction that was given
    // up left no trace.
    QCOMPARE(entries.size(), 6);
    QCOMPARE(entries[3].kind, EntryKind::Uscita);
    // Entries are numbered from 1 while the list counts from 0: entries[3] is the fourth entry and
    // refers to the second, Bianchi's.
    QCOMPARE(entries[3].refersTo, 2u);
    QVERIFY(entries[3].fields.isEmpty());
    QCOMPARE(entries[4].kind, EntryKind::Correzione);
    QCOMPARE(entries[4].refersTo, 1u);
    // A correction repeats the whole entrance and not just what changed, so it can be read without
    // going back to the first entry.
    Fields corrected = rossiEntrance(QStringLiteral("7"));
    corrected.insert(F::Motivo, QStringLiteral("Postazione sbagliata"));
    QCOMPARE(entries[4].fields, corrected);
    QCOMPARE(entries[5].kind, EntryKind::Annullamento);
    QCOMPARE(entries[5].refersTo, 3u);
    // A cancellation, unlike a correction, carries nothing but its reason.
    QCOMPARE(entries[5].fields, (Fields{{F::Motivo, QStringLiteral("Registrato per errore")}}));
}

void TestFrmRegistro::verifyReportsIntactThenTheDamage_data() {
    QTest::addColumn<bool>("removeSecond");
    QTest::addColumn<QString>("found");
    QTest::newRow("a byte changed") << false << QStringLiteral("La registrazione n. 2 è stata modificata.");
    QTest::newRow("an entry removed") << true << QStringLiteral("La registrazione n. 2 è stata tolta.");
}

void TestFrmRegistro::verifyReportsIntactThenTheDamage() {
    QFETCH(bool, removeSecond);
    QFETCH(QString, found);
    // Overwritten at each Append, so after the loop it holds the hash of the third entry.
    QByteArray lastHash;
    {
        AttendanceRegister reg(registerPath());
        reg.Open();
        for (const QString& name :
             {QStringLiteral("Primo"), QStringLiteral("Secondo"), QStringLiteral("Terzo")})
            lastHash = reg.Append(EntryKind::Ingresso, 0, {{F::Nominativo, name}}).hash;
    }
    {
        TfrmRegistro desk(nullptr);
        show(desk);
        click(desk, "btnVerifica");
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].kind, MessageBox::Kind::Information);
        // The control value shown to the user is the hash of the last entry, in capital
        // hexadecimal digits.
        QCOMPARE(MessageBox::shown()[0].text,
                 QStringLiteral("Il registro presenze è integro: 3 registrazioni.\n\nValore di controllo: ") +
                     QString::fromLatin1(lastHash.toHex().toUpper()));
    }
    MessageBox::clearShown();
    // The second entry's name changed in place by one letter, or the whole entry cut out.
    QFile file(registerPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype at = bytes.indexOf("Secondo");
    QVERIFY(at > 0);
    if (removeSecond) {
        // An entry begins with its length in four bytes, low byte first, and that length covers
        // the whole entry, the four bytes included.
        const auto lengthAt = [&bytes](qsizetype offset) {
            return qFromLittleEndian<quint32>(bytes.constData() + offset);
        };
        // The first entry starts right after the header, and adding its length gives the start of
        // the second. If the header had 16 bytes and the first entry 100, the second would start
        // at 116.
        const qsizetype second = RegisterFormat::HeaderSize + lengthAt(RegisterFormat::HeaderSize);
        bytes.remove(second, lengthAt(second));
    } else {
        // "Secondo" becomes "Zecondo". The length is the same, so the entries can still be told
        // apart and only the content of the second is wrong.
        bytes[at] = 'Z';
    }
    // Truncating matters when an entry was cut out: the file is now shorter, and the old end would
    // otherwise stay behind the new bytes.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    TfrmRegistro desk(nullptr);
    show(desk);
    // The message on opening is checked for the changed byte alone. For the removed entry the test
    // expects nothing in particular at this point.
    if (!removeSecond) {
        // The check at the opening already saw it.
        QTRY_COMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text,
                 QStringLiteral("Attenzione: la registrazione n. 2 del registro presenze "
                                "risulta alterata. Usare \"Verifica registro\" per il "
                                "controllo completo."));
    }
    click(desk, "btnVerifica");
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QVERIFY(!shown.isEmpty());
    // The last message is the answer to the button. One from the opening may come before it, so
    // the position is not fixed.
    QCOMPARE(shown.last().kind, MessageBox::Kind::Warning);
    QCOMPARE(shown.last().text,
             QStringLiteral("Attenzione: il registro presenze è stato alterato. ") + found);
}

void TestFrmRegistro::tornTailIsReportedOnceOnOpening() {
    {
        AttendanceRegister reg(registerPath());
        reg.Open();
        reg.Append(EntryKind::Ingresso, 0, {{F::Nominativo, QStringLiteral("Intero")}});
    }
    const QByteArray torn = RegisterFormat::encode(2, EntryKind::Ingresso, 0, 0, {}, QByteArray(32, '\0'));
    QFile file(registerPath());
    QVERIFY(file.open(QIODevice::Append));
    // Half an entry at the end of the file is what an interrupted write leaves behind.
    file.write(torn.left(torn.size() / 2));
    file.close();

    TfrmRegistro desk(nullptr);
    show(desk);
    QTRY_COMPARE(MessageBox::shown().size(), 1);
    // Given as information, not as a warning: the damage is an unfinished tail, and the whole
    // entry before it is kept.
    QCOMPARE(MessageBox::shown()[0].kind, MessageBox::Kind::Information);
    // Only the beginning of the name of the file mentioned is checked, since the test does not fix
    // what follows it.
    QVERIFY2(MessageBox::shown()[0].text.contains(QStringLiteral("Registro_Presenze.dat-troncato-")),
             qPrintable(MessageBox::shown()[0].text));
    desk.hide();
    show(desk);
    // A message that must not come cannot be waited for, so the event loop is given 50 ms in which
    // a second one could appear.
    QTest::qWait(50);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(child<QTableWidget>(desk, "grdPresenti")->rowCount(), 1);
}

void TestFrmRegistro::presentNowSeesAnotherDesk() {
    TfrmRegistro desk(nullptr);
    show(desk);
    auto* grid = child<QTableWidget>(desk, "grdPresenti");
    QCOMPARE(grid->rowCount(), 0);
    // A second register open on the same file while the screen is in use, as another desk would
    // have it.
    AttendanceRegister other(registerPath());
    other.Open();
    const RegisterEntry entrance = other.Append(EntryKind::Ingresso, 0, rossiEntrance(QStringLiteral("4")));
    // No key or click comes in between: the desk has to notice the new entry by itself, and the
    // check is repeated until it does.
    QTRY_COMPARE(grid->rowCount(), 1);
    QCOMPARE(presentRow(desk, 0).at(1), QStringLiteral("4"));
    // The exit refers to the entrance by the number that Append returned with it.
    other.Append(EntryKind::Uscita, entrance.sequence, {});
    QTRY_COMPARE(grid->rowCount(), 0);
}

void TestFrmRegistro::registerThatCannotBeOpenedIsReported() {
    // A folder with the register's own name cannot be opened as a file, so opening fails without
    // touching permissions.
    QVERIFY(QDir().mkpath(registerPath())); // a folder where the register should be
    TfrmRegistro desk(nullptr);
    show(desk);
    QTRY_COMPARE(MessageBox::shown().size(), 1);
    const QString noAccess =
        QStringLiteral("Attenzione: il sistema non permette di accedere al registro presenze.\n\n"
                       "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                       "installazione del programma.");
    QCOMPARE(MessageBox::shown()[0].kind, MessageBox::Kind::Error);
    QCOMPARE(MessageBox::shown()[0].text, noAccess);
    // Every attempt to record says so again; nothing is taken for recorded.
    search(desk, QStringLiteral("101"));
    // Rossi's papers are in order and the number is exact, so the desk goes straight to recording,
    // with no question first.
    QTest::keyClick(child<QLineEdit>(desk, "txtCerca"), Qt::Key_Return);
    QCOMPARE(MessageBox::shown().size(), 2);
    QCOMPARE(MessageBox::shown()[1].text, noAccess);
    QVERIFY(child<QLabel>(desk, "lblStato")->text().isEmpty());
    // The shooter is still chosen after the failure, so the entrance can be tried again without a
    // new search.
    QCOMPARE(child<QLabel>(desk, "lblNominativo")->text(), QStringLiteral("Rossi Mario"));
}

void TestFrmRegistro::searchSeesACardAddedMeanwhile() {
    TfrmRegistro desk(nullptr);
    show(desk);
    search(desk, QStringLiteral("Gialli"));
    auto* candidates = child<QListWidget>(desk, "lstCandidati");
    QCOMPARE(candidates->count(), 0);
    // Another desk's editor adds a card to the archive.
    QVERIFY(WriteArchive(QList<S>{
        Shooter({{S::Tiratore, QStringLiteral("Rossi Mario")}}),
        Shooter({{S::Tiratore, QStringLiteral("Gialli Ugo")}, {S::Tessera, QStringLiteral("300")}})}));
    // The list of candidates is built as the text is typed, so each attempt types the name again.
    // Waiting without retyping would keep looking at the old empty list.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            search(desk, QStringLiteral("Gialli"));
            return candidates->count() == 1;
        }(),
        8000);
    // Gialli has no fiscal code, and the line ends after the membership number, with no separator
    // left over. Compare Rossi's line, which has all three parts.
    QCOMPARE(candidates->item(0)->text(), QStringLiteral("Gialli Ugo - Tessera n. 300"));
}

// The screens are widgets and need a full QApplication, which this macro creates before the tests
// run.
QTEST_MAIN(TestFrmRegistro)
#include "test_frmregistro.moc"
