/*
 * Drives the shooter record form through simulated keys, clicks and mouse moves, then compares
 * what its widgets show. One table of fields gives the Enter order, the rest colours and the date
 * tags, and several tests walk it instead of keeping lists of their own. Where an action opens a
 * modal screen, the test first queues a handler, which reads or operates that screen while the
 * click or key press is still running and hands its findings back through captured variables. The
 * tests share no form: a new environment and a new editor are built for each run, the environment
 * first.
 */
#include "kit/desktop.h"
#include "kit/fieldkit.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "tests/shooters/editorfixture.h"
#include "tests/support/testenvironment.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QPushButton>
#include <QUrl>

namespace {
// The fields in their Enter order, with their rest colour and date tag.
struct FieldRow {
    // Object name of the line edit, used both to find the widget and to compare with the visited
    // names.
    const char* name;
    // True expects fill F5F5DC without the focus, false expects F0F8FF.
    bool beige;
    // Null for ordinary fields. A tag marks a date field: it must be read-only, and the picker
    // opened from it must show this text in lblMemory.
    const char* tag;
};
// Row order matters, because the Enter test compares it with the order in which the focus moves.
// The table has 26 rows, and that test repeats the number as its step count, so a new row must
// change both.
const FieldRow Fields[] = {
    {"txtTiratore", true, nullptr},
    {"txtSesso", false, nullptr},
    {"txtDataNasc", false, nullptr},
    {"txtCittadinanza", false, nullptr},
    {"txtLuogoNasc", false, nullptr},
    {"txtIndirizzo", false, nullptr},
    {"txtCitta", false, nullptr},
    {"txtCap", false, nullptr},
    {"txtNazione", false, nullptr},
    {"txtCodFisc", false, nullptr},
    {"txtGruppo", false, nullptr},
    {"txtProfessione", false, nullptr},
    {"txtStudio", true, "tiratori_studio"},
    {"txtEnte", false, nullptr},
    {"txtEmail", false, nullptr},
    {"txtTel", false, nullptr},
    {"txtCel", false, nullptr},
    {"txtTessera", true, nullptr},
    {"txtQuota", true, nullptr},
    {"txtInizioTes", true, "tiratori_iniziotes"},
    {"txtFineTes", true, "tiratori_finetes"},
    {"txtArmi", false, nullptr},
    {"txtPorto", false, nullptr},
    {"txtInizioPor", false, "tiratori_iniziopor"},
    {"txtFinePor", false, "tiratori_finepor"},
    {"txtNote", false, nullptr},
};

// Renders the widget and samples a pixel four columns in from the right edge at half height, which
// lies inside the border, so the result is the background and not the frame.
QColor fillOf(QLineEdit* field) {
    const QImage image = field->grab().toImage();
    return image.pixelColor(image.width() - 4, image.height() / 2);
}

// Samples column 0 at half height, the outermost pixel of the left edge, where the frame is drawn.
QColor borderOf(QLineEdit* field) {
    const QImage image = field->grab().toImage();
    return image.pixelColor(0, image.height() / 2);
}

// Finds the caption through the buddy link rather than by position or name, so it also proves that
// the label is tied to its field.
QString labelOf(QWidget* field) {
    for (QLabel* label : field->window()->findChildren<QLabel*>())
        if (label->buddy() == field)
            return label->text();
    // Without a buddy label the result is a null string, which fails the comparison against a
    // non-empty caption.
    return QString();
}
} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data fills the table for the
// slot of the same name without the suffix, which then runs once per row, so the two names must
// stay in step.
class TestTiratoriFields : public QObject {
    Q_OBJECT
private slots:
    void screenAsDesigned();
    void coloursAtRestAndWithTheFocus();
    void enterWalksEveryFieldAndComesBack();
    void dateFieldsOpenThePicker_data();
    void dateFieldsOpenThePicker();
    void textsRewriteThemselvesWhileTyped();
    void feeBecomesAMoneyTextWhenLeft_data();
    void feeBecomesAMoneyTextWhenLeft();
    void feeTakesDigitsAndACommaOnly();
    void statusLineExplainsTheButtons();
    void buttonsOpenTheirScreens_data();
    void buttonsOpenTheirScreens();
    void fiscalCodeOrVatNumberCheck_data();
    void fiscalCodeOrVatNumberCheck();
    void feeKeepsTypingAcrossWindowsAndReplacesZero();
    void feeClickThatActivatesTheWindowReplacesZero_data();
    void feeClickThatActivatesTheWindowReplacesZero();
    void overLongVatNumberGetsTheLengthWarning_data();
    void overLongVatNumberGetsTheLengthWarning();
    void attachmentsGoAndComeBack();
    void emailOpensTheMailProgram_data();
    void emailOpensTheMailProgram();
};

// Checks the static design on a freshly shown form: captions, capacities, alignment, read-only
// state and the parts that start hidden.
void TestTiratoriFields::screenAsDesigned() {
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    QCOMPARE(editor.form.windowTitle(), QStringLiteral(" Radavadi - Anagrafica Tiratori"));
    // Asked of a second form that is never shown, so the maximized flag must come from
    // construction and not from the way the fixture shows its own form.
    QVERIFY(TfrmTiratori().windowState() & Qt::WindowMaximized);
    QCOMPARE(editor.label("panInfo")->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));

    // The captions hold characters outside ASCII, such as the euro sign, so they are converted
    // with fromUtf8 before the comparison.
    const std::pair<const char*, const char*> labels[] = {
        {"txtTiratore", "Cognome e nome:"},
        {"txtCitta", "Città:"},
        {"txtQuota", "Quota: €"},
        {"txtTessera", "Tessera n."},
        {"txtStudio", "Scadenza certificato medico:"},
        {"txtNote", "Note:"},
        {"txtPorto", "Porto d'armi:"},
        {"txtFinePor", "Data scadenza:"},
    };
    for (const auto& [name, text] : labels)
        QCOMPARE(labelOf(editor.field(name)), QString::fromUtf8(text));
    int brown = 0;
    // Each match adds one, since the condition converts to 0 or 1. Labels without a buddy are left
    // out, so other brown texts do not count. The expected 6 equals the number of beige rows in
    // the table.
    for (QLabel* label : editor.form.findChildren<QLabel*>())
        brown += label->buddy() && label->styleSheet().contains(QLatin1String("#A52A2A"));
    QCOMPARE(brown, 6);

    // The 16 characters of txtCodFisc matter elsewhere too: they leave room for the 12 and 16
    // digit numbers that the length warning test types.
    const std::pair<const char*, int> capacities[] = {{"txtTiratore", 50}, {"txtSesso", 1},
                                                      {"txtCodFisc", 16},  {"txtIndirizzo", 120},
                                                      {"txtNote", 250},    {"txtFineTes", 10}};
    for (const auto& [name, capacity] : capacities)
        QCOMPARE(editor.field(name)->maxLength(), capacity);
    QVERIFY(editor.field("txtQuota")->alignment() & Qt::AlignRight);
    QVERIFY(editor.field("txtSesso")->alignment() & Qt::AlignHCenter);
    QCOMPARE(editor.text("txtQuota"), QStringLiteral("0,00"));
    // Read-only and tagged must go together in both directions: a date field accepts no typing,
    // and a field without a tag must accept it.
    for (const FieldRow& row : Fields)
        QCOMPARE(editor.field(row.name)->isReadOnly(), row.tag != nullptr);
    // These labels hold the attachment names and descriptions out of sight. isHidden asks for the
    // label's own hidden state, so a label that is merely covered or inside a hidden parent would
    // not pass by accident.
    for (const char* name : {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"})
        QVERIFY(editor.label(name) && editor.label(name)->isHidden());
    QVERIFY(editor.form.findChild<QWidget*>(QStringLiteral("imgFoto"))->size() == QSize(307, 394));
    QVERIFY(editor.form.findChild<QPushButton*>(QStringLiteral("btnFocus")));
}

// Gives the focus to the fields in turn, samples fill and border, then takes the focus away and
// samples again. The border must be the same in both states; the fill is what changes.
void TestTiratoriFields::coloursAtRestAndWithTheFocus() {
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    // Starts from the last field, so that the first row gains the focus through a real change even
    // if the form opened with it there.
    editor.field("txtNote")->setFocus();
    for (const FieldRow& row : Fields) {
        QLineEdit* field = editor.field(row.name);
        field->setFocus();
        QVERIFY(field->hasFocus());
        // The values are in ARGB order with full opacity: FFFF00 is yellow for the focused fill,
        // and 87CEEB is the sky blue of the border.
        QCOMPARE(fillOf(field).rgba(), 0xFFFFFF00u);
        QCOMPARE(borderOf(field).rgba(), 0xFF87CEEBu);
        // The focus has to go to a different field. That is txtTiratore, except for the first row,
        // which is txtTiratore itself and uses txtSesso. Comparing the name pointers works because
        // row refers to the element inside the same array.
        editor.field(row.name == Fields[0].name ? "txtSesso" : "txtTiratore")->setFocus();
        QCOMPARE(fillOf(field).rgba(), row.beige ? 0xFFF5F5DCu : 0xFFF0F8FFu);
        QCOMPARE(borderOf(field).rgba(), 0xFF87CEEBu);
    }
}

// Presses Return in whichever widget has the focus and notes its name beforehand, so the list
// records where the focus really went rather than where it was sent.
void TestTiratoriFields::enterWalksEveryFieldAndComesBack() {
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    editor.field("txtTiratore")->setFocus();
    QStringList visited;
    // One step per table row: the 26th Return is pressed in txtNote and must bring the focus back
    // to txtTiratore.
    for (int step = 0; step < 26; ++step) {
        QWidget* current = QApplication::focusWidget();
        visited.append(current->objectName());
        QTest::keyClick(current, Qt::Key_Return);
    }
    QStringList expected;
    for (const FieldRow& row : Fields)
        expected.append(QLatin1String(row.name));
    QCOMPARE(visited, expected);
    QCOMPARE(QApplication::focusWidget(), editor.field("txtTiratore"));
    QCOMPARE(Modal::pendingHandlers(), 0); // Enter in a date field opens no picker
    QCOMPARE(editor.text("txtTiratore"), QString());
}

// Makes one test row per tagged field, so a date field added to the table is covered without a
// change here.
void TestTiratoriFields::dateFieldsOpenThePicker_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    for (const FieldRow& row : Fields)
        if (row.tag)
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.tag);
}

// Opens the picker twice from the same field, first cancelling and then importing a date, and
// afterwards empties the field with the two erase keys.
void TestTiratoriFields::dateFieldsOpenThePicker() {
    QFETCH(QString, name);
    QFETCH(QString, tag);
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    QLineEdit* field = editor.field(name.toLatin1().constData());
    // setText works on a read-only field, which refuses typed characters. The known text lets the
    // cancel step show that nothing was overwritten.
    field->setText(QStringLiteral("01/01/2025"));
    field->setFocus();

    QString seenTag;
    QDate seenDate;
    // Queued before the key press, because the picker opens and closes inside keyClick: the
    // captured values are already filled when that call returns.
    Modal::pushHandler([&](QDialog& picker) {
        seenTag = picker.findChild<QLabel*>(QStringLiteral("lblMemory"))->text();
        seenDate = picker.findChild<QCalendarWidget*>()->selectedDate();
        picker.findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->click();
    });
    QTest::keyClick(field, Qt::Key_X);
    QCOMPARE(seenTag, tag);
    // The field holds 01/01/2025 and the picker still starts on another day, so the starting date
    // is not read from the field.
    QCOMPARE(seenDate, QDate(2026, 12, 17));
    QCOMPARE(field->text(), QStringLiteral("01/01/2025"));
    QVERIFY(field->hasFocus());

    // The second handler chooses 5 March 2024. Day and month differ, so the expected 05/03/2024
    // would expose a swapped order.
    Modal::pushHandler([](QDialog& picker) {
        picker.findChild<QCalendarWidget*>()->setSelectedDate(QDate(2024, 3, 5));
        picker.findChild<QPushButton*>(QStringLiteral("btnImportaData"))->click();
    });
    // Tab opens the picker here instead of moving on, and the field still has the focus after the
    // import.
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(field->text(), QStringLiteral("05/03/2024"));
    QVERIFY(field->hasFocus());
    // The remaining date fields start empty and must stay so, which shows that the chosen date
    // went to the field that asked for it.
    for (const FieldRow& row : Fields)
        if (row.tag && name != QLatin1String(row.name))
            QCOMPARE(editor.text(row.name), QString());

    // One press of Delete or Backspace clears the whole date, not a single character, although the
    // field is read-only. The text is put back in between so that Backspace has something to
    // remove.
    QTest::keyClick(field, Qt::Key_Delete);
    QCOMPARE(field->text(), QString());
    field->setText(QStringLiteral("05/03/2024"));
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QString());
    // Two handlers were queued and none may be left, so both openings really took place.
    QCOMPARE(Modal::pendingHandlers(), 0);
}

// Covers the fields that correct their text during typing: txtSesso and txtCodFisc turn letters to
// capitals, txtCodFisc and txtEmail drop outer blanks, and txtTiratore changes nothing.
void TestTiratoriFields::textsRewriteThemselvesWhileTyped() {
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    editor.field("txtSesso")->setFocus();
    typeText(editor.field("txtSesso"), QStringLiteral("m"));
    QCOMPARE(editor.text("txtSesso"), QStringLiteral("M"));
    editor.field("txtSesso")->clear();
    // An accented letter is not raised to a capital: "m" becomes "M", but "è" stays as typed.
    typeText(editor.field("txtSesso"), QStringLiteral("è"));
    QCOMPARE(editor.text("txtSesso"), QStringLiteral("è"));

    // A blank typed at the end goes at once; one typed between two characters stays.
    editor.type("txtCodFisc", QStringLiteral("rss "));
    QCOMPARE(editor.text("txtCodFisc"), QStringLiteral("RSS"));
    // These keys continue the existing text, giving "RSSMR". With the cursor at 3 the blank then
    // lands between the second S and the M, where trimming the ends cannot reach it.
    QTest::keyClicks(editor.field("txtCodFisc"), QStringLiteral("mr"));
    editor.field("txtCodFisc")->setCursorPosition(3);
    QTest::keyClicks(editor.field("txtCodFisc"), QStringLiteral(" "));
    QCOMPARE(editor.text("txtCodFisc"), QStringLiteral("RSS MR"));

    // Both outer blanks go, while the mixed case is kept, unlike in txtCodFisc.
    editor.type("txtEmail", QStringLiteral(" Mario.Rossi@Example.it "));
    QCOMPARE(editor.text("txtEmail"), QStringLiteral("Mario.Rossi@Example.it"));
    // Other fields keep what is typed.
    editor.type("txtTiratore", QStringLiteral(" rossi "));
    QCOMPARE(editor.text("txtTiratore"), QStringLiteral(" rossi "));
}

void TestTiratoriFields::feeBecomesAMoneyTextWhenLeft_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The rounding rows agree with rounding a binary double. 7,125 is stored exactly and its tie
    // goes up to 7,13, whereas 0,015 and 2,675 are stored slightly below the tie and give 0,01 and
    // 2,67. Text that is no number, such as "1,2,3", and empty text both become 0,00. Thousands
    // get no separator.
    const char* const rows[][2] = {
        {"7", "7,00"},
        {"7,5", "7,50"},
        {"7,125", "7,13"},
        {"0,015", "0,01"},
        {"2,675", "2,67"},
        {"12,999", "13,00"},
        {"0,004", "0,00"},
        {"1000", "1000,00"},
        {"007", "7,00"},
        {"", "0,00"},
        {"1,2,3", "0,00"},
        {",5", "0,50"},
        {"10000000000000000", "10000000000000000,00"},
    };
    // The typed text names the row; the empty input has no first character, so it is named "empty"
    // to stay readable in the test output.
    for (const auto& row : rows)
        QTest::newRow(row[0][0] ? row[0] : "empty")
            << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestTiratoriFields::feeBecomesAMoneyTextWhenLeft() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    editor.type("txtQuota", typed);
    // Still the raw text at this point: formatting waits until the field is left, so "7,5" must
    // not turn into "7,50" under the user's hands.
    QCOMPARE(editor.text("txtQuota"), typed);
    QTest::keyClick(editor.field("txtQuota"), Qt::Key_Return);
    QVERIFY(editor.field("txtInizioTes")->hasFocus());
    QCOMPARE(editor.text("txtQuota"), shown);
}

// Mixes allowed and refused characters in one input: from "1a2-. 3,x4" the letters, minus, point
// and blank vanish and "123,4" remains.
void TestTiratoriFields::feeTakesDigitsAndACommaOnly() {
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    editor.type("txtQuota", QStringLiteral("1a2-. 3,x4"));
    QCOMPARE(editor.text("txtQuota"), QStringLiteral("123,4"));
    QTest::keyClick(editor.field("txtQuota"), Qt::Key_Backspace);
    QCOMPARE(editor.text("txtQuota"), QStringLiteral("123,"));
    // Left puts the cursor between the 3 and the comma, so Delete removes the comma. Editing and
    // cursor keys must therefore pass the filter that stops letters.
    QTest::keyClick(editor.field("txtQuota"), Qt::Key_Left);
    QTest::keyClick(editor.field("txtQuota"), Qt::Key_Delete);
    QCOMPARE(editor.text("txtQuota"), QStringLiteral("123"));
    // Tab does not leave the fee, in contrast to Return, which moves on to the next field.
    QTest::keyClick(editor.field("txtQuota"), Qt::Key_Tab);
    QVERIFY(editor.field("txtQuota")->hasFocus());
}

// Moves the mouse over the buttons and expects the hint in panInfo. The same sentence must be the
// button's accessible name, so changing one text means changing the other.
void TestTiratoriFields::statusLineExplainsTheButtons() {
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    QLabel* status = editor.label("panInfo");
    const std::pair<const char*, const char*> hints[] = {
        {"cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda."},
        {"cmdDuplica",
         "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", "Salva la scheda in archivio."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdFile", "Allega file alla scheda."},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa della scheda."},
        {"cmdStampa", "Stampa la scheda."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"cmdScadCert", "Visualizza il riepilogo dei certificati medici scaduti."},
        {"cmdScadute", "Visualizza il riepilogo delle tessere scadute."},
        {"cmdEsporta", "Esporta l'archivio in un file di Microsoft Excel."},
        {"cmdGuida", "Visualizza la guida in linea."},
        {"cmdEsci", "Esci da questa schermata di lavoro."},
        {"btnCaricaFoto", "Carica una foto esistente."},
        {"btnWebcam", "Cattura la foto con una webcam."},
        {"btnSalvaFoto", "Salva la foto su disco."},
        {"btnCancFoto", "Cancella la foto."},
        {"btnZoomFoto", "Visualizza la foto nelle sue dimensioni reali."},
        {"btnCodFisc", "Controlla il codice fiscale."},
        {"btnEmail", "Invia una e-mail all'indirizzo indicato."},
    };
    for (const auto& [name, hint] : hints) {
        QToolButton* button = editor.button(name);
        QTest::mouseMove(button);
        // Retried for a while, since the hint may arrive only after the event loop has handled the
        // mouse move.
        QTRY_COMPARE(status->text(), QString::fromUtf8(hint));
        QCOMPARE(button->accessibleName(), QString::fromUtf8(hint));
    }

    // An edit box or a field label keeps the last hint; the panels' own background empties it.
    QTest::mouseMove(editor.field("txtNote"));
    // The second move stays inside the same edit box. The expected text is the hint of btnEmail,
    // the last row of the table above, so reordering that table changes what is expected here.
    QTest::mouseMove(editor.field("txtNote"), QPoint(30, 5));
    QCOMPARE(status->text(), QStringLiteral("Invia una e-mail all'indirizzo indicato."));
    // Translates the corner of txtNote through global coordinates into the panel's own, then goes
    // 5 pixels right and 40 down to reach bare background. The childAt check fails first if a
    // layout change ever puts a widget on that spot.
    auto* panel = editor.form.findChild<QWidget*>(QStringLiteral("panScheda"));
    const QPoint empty =
        panel->mapFromGlobal(editor.field("txtNote")->mapToGlobal(QPoint(0, 0))) + QPoint(5, 40);
    QVERIFY(panel->childAt(empty) == nullptr);
    QTest::mouseMove(panel, empty);
    QTRY_COMPARE(status->text(), QString());

    // The commands themselves never write to it.
    QTest::mouseMove(editor.button("cmdSalva"));
    QTRY_COMPARE(status->text(), QStringLiteral("Salva la scheda in archivio."));
    editor.click("cmdSalva");
    QCOMPARE(status->text(), QStringLiteral("Salva la scheda in archivio."));
}

void TestTiratoriFields::buttonsOpenTheirScreens_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("tag"); // its lblMemory, where it has one
    const char* const rows[][3] = {
        {"cmdTrova", "TfrmTrovaTiratori", "tiratori"},
        {"cmdScadCert", "TfrmCertScaduti", ""},
        {"cmdScadute", "TfrmTessereScadute", ""},
        {"cmdEsporta", "TfrmExpTiratori", ""},
        {"cmdStampa", "TfrmStampaTiratori", ""},
        {"cmdAnteprima", "TfrmAnteprimaTiratori", ""},
        {"cmdFile", "TfrmAllegaCartella", "tiratori"},
        {"btnWebcam", "TfrmWebCam", "euro_01"},
        {"cmdGuida", "TfrmGuida", ""},
        {"btnZoomFoto", "TfrmZoom", ""},
    };
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1])
                              << QString::fromLatin1(row[2]);
}

// Identifies the opened screen by class name, checks that the form is its parent, and rejects it
// at once so that the click can return.
void TestTiratoriFields::buttonsOpenTheirScreens() {
    QFETCH(QString, button);
    QFETCH(QString, screen);
    QFETCH(QString, tag);
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    QString opened;
    QString memory;
    QWidget* owner = nullptr;
    Modal::pushHandler([&](QDialog& dialog) {
        opened = QString::fromLatin1(dialog.metaObject()->className());
        owner = dialog.parentWidget();
        // A screen without lblMemory leaves memory as a null string, which compares equal to the
        // empty tag in the table.
        if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblMemory")))
            memory = label->text();
        dialog.reject();
    });
    editor.click(button.toLatin1().constData());
    QCOMPARE(opened, screen);
    QCOMPARE(owner, &editor.form);
    QCOMPARE(memory, tag);
}

// The typed text decides the screen: digits alone lead to TfrmPartitaIva, letters to TfrmCodFisc.
// Empty text must count as a fiscal code, although a plain "no character is a non-digit" test
// would be true for it as well.
void TestTiratoriFields::fiscalCodeOrVatNumberCheck_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("passed");
    QTest::newRow("digits") << "01234567890"
                            << "TfrmPartitaIva"
                            << "txtPartitaIva"
                            << "01234567890";
    QTest::newRow("letters") << "rssmra80a01h501u"
                             << "TfrmCodFisc"
                             << "txtCodFisc"
                             << "RSSMRA80A01H501U";
    QTest::newRow("empty") << ""
                           << "TfrmCodFisc"
                           << "txtCodFisc"
                           << "";
}

void TestTiratoriFields::fiscalCodeOrVatNumberCheck() {
    QFETCH(QString, typed);
    QFETCH(QString, screen);
    QFETCH(QString, field);
    QFETCH(QString, passed);
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    editor.type("txtCodFisc", typed);
    QString opened;
    QString received;
    Modal::pushHandler([&](QDialog& dialog) {
        opened = QString::fromLatin1(dialog.metaObject()->className());
        // The receiving edit has a different name on each screen, so the table supplies it along
        // with the class.
        received = dialog.findChild<QLineEdit*>(field)->text();
        dialog.reject();
    });
    editor.click("btnCodFisc");
    QCOMPARE(opened, screen);
    QCOMPARE(received, passed);
}

// The fee is formatted when the user leaves the field, not when another window takes the
// activation for a moment; "0,00" is replaced by what is typed.
void TestTiratoriFields::feeKeepsTypingAcrossWindowsAndReplacesZero() {
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    QLineEdit* fee = editor.field("txtQuota");
    QCOMPARE(fee->text(), QStringLiteral("0,00"));
    QTest::mouseClick(fee, Qt::LeftButton, {}, QPoint(4, fee->height() / 2));
    QTRY_VERIFY(fee->hasFocus());
    QTest::keyClicks(fee, QStringLiteral("1"));
    QCOMPARE(fee->text(), QStringLiteral("1"));

    // A second top-level window takes the activation and gives it back, so the fee loses and
    // regains the focus without the user having left it. The text must still be "1" and not
    // "1,00".
    QWidget other;
    other.resize(100, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(&editor.form);
    QVERIFY(QTest::qWaitForWindowActive(&editor.form));
    QTRY_VERIFY(fee->hasFocus());
    QCOMPARE(fee->text(), QStringLiteral("1"));

    // Moves the cursor to the end and drops any selection, so the 5 is appended to give "15"
    // instead of replacing the "1".
    fee->end(false);
    QTest::keyClicks(fee, QStringLiteral("5"));
    QTest::keyClick(fee, Qt::Key_Return);
    QTRY_VERIFY(!fee->hasFocus());
    QCOMPARE(fee->text(), QStringLiteral("15,00"));
}

void TestTiratoriFields::feeClickThatActivatesTheWindowReplacesZero_data() {
    QTest::addColumn<Activation>("order");
    QTest::newRow("window manager: activation, then the press") << Activation::BeforePress;
    QTest::newRow("no window manager: the press, then the activation") << Activation::AfterPress;
}

// A click into the fee while another window is active brings the focus with the window's
// activation: "0,00" is still replaced by what is typed, wherever in it the click lands.
void TestTiratoriFields::feeClickThatActivatesTheWindowReplacesZero() {
    QFETCH(Activation, order);
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    QLineEdit* fee = editor.field("txtQuota");
    QCOMPARE(fee->text(), QStringLiteral("0,00"));
    // Clicks near the left edge and near the right edge. The text is right-aligned, so the two
    // clicks fall on different sides of it or on the text itself.
    for (const QPoint at : {QPoint(4, fee->height() / 2), QPoint(fee->width() - 4, fee->height() / 2)}) {
        // The previous pass leaves "1250,50" behind, so the zero text is restored. The focus is
        // parked in txtTiratore so that the click is what brings it to the fee.
        fee->setText(QStringLiteral("0,00"));
        editor.field("txtTiratore")->setFocus();
        QVERIFY(clickActivatingTheWindow(fee, order, at));
        // The whole text has to be selected after the click, which is why the typed digits replace
        // it instead of being inserted into it.
        QCOMPARE(fee->selectedText(), QStringLiteral("0,00"));
        QTest::keyClicks(fee, QStringLiteral("1250,5"));
        QTest::keyClick(fee, Qt::Key_Return);
        QVERIFY(editor.field("txtInizioTes")->hasFocus());
        QCOMPARE(fee->text(), QStringLiteral("1250,50"));
    }
}

void TestTiratoriFields::overLongVatNumberGetsTheLengthWarning_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("12 digits") << "000000005880";
    QTest::newRow("16 digits") << "0000000058800000";
}

// Sends a number of digits other than 11 to the VAT screen, presses its check button, and expects
// one warning with the screen left open.
void TestTiratoriFields::overLongVatNumberGetsTheLengthWarning() {
    QFETCH(QString, code);
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    editor.type("txtCodFisc", code);
    QCOMPARE(editor.text("txtCodFisc"), code);
    QString checked;
    bool stayedOpen = false;
    Modal::pushHandler([&](QDialog& dialog) {
        checked = dialog.findChild<QLineEdit*>(QStringLiteral("txtPartitaIva"))->text();
        dialog.findChild<QPushButton*>(QStringLiteral("btnControlla"))->click();
        // Read before reject(), which sets the result itself and would make this true whatever the
        // check button did.
        stayedOpen = dialog.result() != QDialog::Accepted;
        dialog.reject();
    });
    editor.click("btnCodFisc");
    QCOMPARE(checked, code);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(MessageBox::shown().constFirst().text,
             QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
    QVERIFY(stayedOpen);
}

// Follows the attachment data on its round trip: from the form's hidden labels into the dialog's
// edits, and through btnApplica back to the labels and the card.
void TestTiratoriFields::attachmentsGoAndComeBack() {
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    // The outer blanks are there to be removed: the dialog must show "patente.pdf", and the label
    // must hold the trimmed name after the return.
    editor.label("lblFile01")->setText(QStringLiteral(" patente.pdf "));
    editor.label("lblDesc01")->setText(QStringLiteral("Patente"));
    QString shownFile;
    Modal::pushHandler([&](QDialog& dialog) {
        shownFile = dialog.findChild<QLineEdit*>(QStringLiteral("txtFile01"))->text();
        // Changes a slot that was empty and leaves the first one alone, so the test sees both a
        // new value coming back and an old one surviving.
        dialog.findChild<QLineEdit*>(QStringLiteral("txtDesc02"))->setText(QStringLiteral("Certificato"));
        dialog.findChild<QPushButton*>(QStringLiteral("btnApplica"))->click();
    });
    editor.click("cmdFile");
    QCOMPARE(shownFile, QStringLiteral("patente.pdf"));
    QCOMPARE(editor.label("lblFile01")->text(), QStringLiteral("patente.pdf"));
    QCOMPARE(editor.label("lblDesc01")->text(), QStringLiteral("Patente"));
    QCOMPARE(editor.label("lblDesc02")->text(), QStringLiteral("Certificato"));
    QCOMPARE(editor.form.cardOnScreen().text(TSchedaTiratore::Desc02), QStringLiteral("Certificato"));
}

void TestTiratoriFields::emailOpensTheMailProgram_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("link");
    QTest::newRow("plain") << QStringLiteral("mario.rossi@example.it")
                           << QStringLiteral("mailto:mario.rossi@example.it");
    QTest::newRow("empty") << QString() << QStringLiteral("mailto:");
    // Whatever a stored address holds stays part of the address: never a header of the message.
    QTest::newRow("attachment") << QStringLiteral("a@b.it?attach=/etc/passwd")
                                << QStringLiteral("mailto:a@b.it%3Fattach%3D%2Fetc%2Fpasswd");
    QTest::newRow("second header") << QStringLiteral("a@b.it&cc=x@y.it")
                                   << QStringLiteral("mailto:a@b.it%26cc%3Dx@y.it");
    QTest::newRow("fragment") << QStringLiteral("a@b.it#x") << QStringLiteral("mailto:a@b.it%23x");
    QTest::newRow("line breaks") << QStringLiteral("a@b.it\r\nBcc: x@y.it")
                                 << QStringLiteral("mailto:a@b.it%0D%0ABcc%3A%20x@y.it");
    // The percent sign itself is encoded, giving %253F. Left as it was, "%3F" would be decoded to
    // a question mark and the address would change.
    QTest::newRow("percent") << QStringLiteral("a%3F@b.it") << QStringLiteral("mailto:a%253F@b.it");
}

void TestTiratoriFields::emailOpensTheMailProgram() {
    QFETCH(QString, address);
    QFETCH(QString, link);
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    // Blanks are added around the address and must not reach the link; for the empty address only
    // blanks remain and the link is a bare "mailto:".
    editor.field("txtEmail")->setText(QStringLiteral("  ") + address + QStringLiteral(" "));
    editor.click("btnEmail");
    QCOMPARE(TMisc::recorded(), QStringList{link});
    // Parses the link again as a check from the other side: with no query and no fragment, the
    // decoded path must give back the address character for character.
    const QUrl opened(TMisc::recorded().value(0));
    QVERIFY(!opened.hasQuery());
    QVERIFY(!opened.hasFragment());
    QCOMPARE(opened.path(QUrl::FullyDecoded), address);
}

// Supplies main() with the application object that widgets need. The include after it brings in
// the moc output, required here because the Q_OBJECT class is declared in a source file and not in
// a header.
QTEST_MAIN(TestTiratoriFields)
#include "test_tiratori_fields.moc"
