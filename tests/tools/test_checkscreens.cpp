// The fiscal-code and VAT-number check screens driven as the user does: typing, Enter, the check
// button, the boxes they show and whether they close.

#include "kit/messagebox.h"
#include "tests/support/testenvironment.h"
#include "tools/frmcodfisc.h"
#include "tools/frmpartitaiva.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// Lets a test table column and QFETCH carry the enum. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(MessageBox::Kind)

namespace {
// The messages are compared whole, so a change of wording, accents or line breaks in the screens
// must be repeated here.
const QString kCodeLength =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kCodeValid = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString kCodeWrong = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
const QString kVatLength =
    QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
// Ends in two line breaks because a sentence about the issuing office follows it in every valid
// case.
const QString kVatValid = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n");
const QString kVatWrong =
    QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                   "Non è quindi possibile fornire informazioni relative all'Ufficio IVA "
                   "che lo ha rilasciato.");

// Shows the screen and waits until its field has the focus, as the user finds it.
QLineEdit* showScreen(QDialog& screen, const char* fieldName) {
    // Returns null when the field is missing or the focus does not arrive before the wait times
    // out. The tests check the returned field before they type, so a failure stops there instead
    // of in a later step.
    screen.show();
    // Without an active window the field cannot report the focus, and the wait below would run
    // out.
    QApplication::setActiveWindow(&screen);
    auto* field = screen.findChild<QLineEdit*>(QString::fromLatin1(fieldName));
    if (field && !QTest::qWaitFor([field] { return field->hasFocus(); }))
        return nullptr;
    return field;
}

// One of the two screens, as the editors open it with the code on screen.
struct Opened {
    // Any name other than "fiscal" opens the VAT screen. The cast gives both branches of the
    // conditional one common type, since the two screen classes are otherwise unrelated pointers.
    Opened(const QString& which, const QString& code)
        : screen(which == u"fiscal" ? static_cast<QDialog*>(new TfrmCodFisc(nullptr, code))
                                    : new TfrmPartitaIva(nullptr, code)),
          field(showScreen(*screen, which == u"fiscal" ? "txtCodFisc" : "txtPartitaIva")) {}
    // Gives null for an unknown object name; the callers use the result unchecked.
    QPushButton* button(const char* name) {
        return screen->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Must stay declared before the field: members are initialised in declaration order, and the
    // field's initialiser shows and searches this dialog.
    std::unique_ptr<QDialog> screen;
    // Not owned here. It is a child of the dialog and dies with it.
    QLineEdit* field;
};
} // namespace

class TestCheckScreens : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void fiscalTyping_data();
    void fiscalTyping();
    void vatTypingKeepsOnlyDigits();
    void enterMovesToTheCheckButtonWithoutChecking();
    void closeButtonClosesWithoutABox();
    void check_data();
    void check();
};

// The two screens differ in width, 478 against 480, and in the longest input, 16 characters
// against 11.
void TestCheckScreens::layout_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("fiscal code") << u"fiscal"_qs << u"RSSMRA85T10A562S"_qs << u" Controllo codice fiscale"_qs
                                 << QSize(478, 254) << 16
                                 << u"Immettere il codice fiscale e premere il pulsante di controllo."_qs;
    // The editor hands over an empty field as it is.
    QTest::newRow("empty fiscal code")
        << u"fiscal"_qs << QString() << u" Controllo codice fiscale"_qs << QSize(478, 254) << 16
        << u"Immettere il codice fiscale e premere il pulsante di controllo."_qs;
    QTest::newRow("VAT number")
        << u"vat"_qs << u"00000000588"_qs << u" Controllo partita IVA"_qs << QSize(480, 254) << 11
        << u"Immettere il numero di partita IVA e premere il pulsante di controllo."_qs;
}

void TestCheckScreens::layout() {
    QFETCH(QString, which);
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(int, maxLength);
    QFETCH(QString, prompt);
    TestEnvironment env;
    Opened opened(which, code);
    QVERIFY(opened.field); // and it has the focus
    QCOMPARE(opened.screen->windowTitle(), caption);
    QCOMPARE(opened.screen->size(), size);
    // The code handed to the constructor must appear unchanged, and an empty one must leave the
    // field empty.
    QCOMPARE(opened.field->text(), code);
    QCOMPARE(opened.field->maxLength(), maxLength);
    QCOMPARE(opened.field->font().family(), QStringLiteral("Courier New"));
    QVERIFY(opened.field->font().bold());
    QVERIFY(!opened.field->accessibleName().isEmpty());
    QCOMPARE(opened.screen->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(), prompt);
    QCOMPARE(opened.button("btnControlla")->text(), QStringLiteral("Controlla"));
    QCOMPARE(opened.button("btnChiudi")->text(), QStringLiteral("Chiudi"));
}

void TestCheckScreens::fiscalTyping_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Capitals appear as the user types, without leaving the field or pressing a button.
    QTest::newRow("lower case") << u"rssmra85t10a562s"_qs << u"RSSMRA85T10A562S"_qs;
    QTest::newRow("blanks at the ends") << u"  abc "_qs << u"ABC"_qs;
    // A blank typed at the end is trimmed away at once, before the next letter comes.
    QTest::newRow("blank typed at the end") << u"ab cd"_qs << u"ABCD"_qs;
    // The b is raised but the accented letter keeps its case, so a plain upper-casing of the whole
    // text would fail this row.
    QTest::newRow("accented letter stays") << u"àb"_qs << u"àB"_qs;
    // Letters past the sixteenth are dropped without a message.
    QTest::newRow("at most sixteen") << u"aaaaaaaaaaaaaaaaaaaa"_qs << u"AAAAAAAAAAAAAAAA"_qs;
}

void TestCheckScreens::fiscalTyping() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestEnvironment env;
    Opened opened(u"fiscal"_qs, QString());
    QVERIFY(opened.field);
    typeText(opened.field, typed);
    QCOMPARE(opened.field->text(), shown);
    // Typing alone must not bring up a box; correcting the text is silent.
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestCheckScreens::vatTypingKeepsOnlyDigits() {
    TestEnvironment env;
    Opened opened(u"vat"_qs, QString());
    QLineEdit* field = opened.field;
    QVERIFY(field);
    // The letters, the blank, the hyphen and the full stop are dropped one by one, leaving 1234.
    QTest::keyClicks(field, QStringLiteral("12a b-3.4"));
    QCOMPARE(field->text(), QStringLiteral("1234"));
    // Home, Up and Tab are discarded: the cursor stays at the end and the focus in the field.
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(field->hasFocus());
    // The digit typed now shows where the cursor is: had Home worked, the text would read 51234.
    QTest::keyClicks(field, QStringLiteral("5"));
    QCOMPARE(field->text(), QStringLiteral("12345"));
    // Left, Backspace and Delete work as usual.
    QTest::keyClick(field, Qt::Key_Left);
    // After Left the cursor stands between 4 and 5 of 12345, so Backspace removes the 4. Delete
    // then removes the 5.
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("1235"));
    QTest::keyClick(field, Qt::Key_Delete);
    QCOMPARE(field->text(), QStringLiteral("123"));
    // A shortcut is a key like the others.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // Had Ctrl+A selected the text, the 9 would have replaced it all. Getting 1239 shows that the
    // shortcut was discarded.
    QTest::keyClicks(field, QStringLiteral("9"));
    QCOMPARE(field->text(), QStringLiteral("1239"));
    // Enter is let through, unlike Tab: it moves the focus to the check button and runs no check.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(opened.button("btnControlla")->hasFocus());
    QVERIFY(MessageBox::shown().isEmpty());
}

// Enter means two things here: in the field it only moves the focus, and on the button it runs the
// check. A single press therefore must leave the screen open with no box shown.
void TestCheckScreens::enterMovesToTheCheckButtonWithoutChecking() {
    TestEnvironment env;
    Opened opened(u"fiscal"_qs, u"RSSMRA85T10A562S"_qs);
    QVERIFY(opened.field);
    QTest::keyClick(opened.field, Qt::Key_Return);
    QVERIFY(opened.button("btnControlla")->hasFocus());
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(opened.screen->isVisible());
    // From the button, Enter runs the check.
    QTest::keyClick(opened.button("btnControlla"), Qt::Key_Return);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().constFirst().text, kCodeValid);
    QVERIFY(!opened.screen->isVisible());
}

// The number in the field is a valid one, so a check run by mistake would show up as a box.
void TestCheckScreens::closeButtonClosesWithoutABox() {
    TestEnvironment env;
    Opened opened(u"vat"_qs, u"00000000588"_qs);
    QVERIFY(opened.field);
    QTest::mouseClick(opened.button("btnChiudi"), Qt::LeftButton);
    QVERIFY(!opened.screen->isVisible());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestCheckScreens::check_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<MessageBox::Kind>("kind");
    QTest::addColumn<QString>("message");
    // True only for input of the wrong length. A verdict, whether valid or wrong, closes the
    // screen.
    QTest::addColumn<bool>("staysOpen");
    const auto info = MessageBox::Kind::Information;
    const auto warning = MessageBox::Kind::Warning;
    QTest::newRow("fiscal: valid") << u"fiscal"_qs << u"rssmra85t10a562s"_qs << info << kCodeValid << false;
    // Not shaped like a real code, yet accepted, because only the check letter is tested. An A
    // counts 1 in each of the eight odd places and 0 in the even ones; the sum 8 stands for I,
    // counting from A as 0.
    QTest::newRow("fiscal: fifteen A then I")
        << u"fiscal"_qs << u"AAAAAAAAAAAAAAAI"_qs << info << kCodeValid << false;
    // The valid code of the first row with only its check letter changed, from S to T.
    QTest::newRow("fiscal: wrong") << u"fiscal"_qs << u"RSSMRA85T10A562T"_qs << warning << kCodeWrong
                                   << false;
    // The H would be right if the colon counted as nothing: the seven A's in odd places add up to
    // 7, which is H. The code must still be refused because of the character itself.
    QTest::newRow("fiscal: punctuation")
        << u"fiscal"_qs << u"AAAAAAAAAAAAAA:H"_qs << warning << kCodeWrong << false;
    QTest::newRow("fiscal: fifteen characters")
        << u"fiscal"_qs << u"RSSMRA85T10A562"_qs << warning << kCodeLength << true;
    QTest::newRow("fiscal: empty") << u"fiscal"_qs << QString() << warning << kCodeLength << true;

    // Builds the full text for a number whose office is known, from the shared opening and the
    // name of the office.
    const auto issued = [](const QString& office) -> QString {
        return kVatValid + QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di ") + office +
               QStringLiteral(".");
    };
    // The eighth to tenth digits, 058, name the office and the last is the check digit. The 5
    // counts as it is and the 8 doubles to 16, that is 7; 5 and 7 make 12, and 8 more reaches the
    // next ten.
    QTest::newRow("VAT: Roma 1") << u"vat"_qs << u"00000000588"_qs << info << issued(u"Roma 1"_qs) << false;
    QTest::newRow("VAT: wrong") << u"vat"_qs << u"00000000587"_qs << warning << kVatWrong << false;
    // Two office codes, 101 and 120, lead to the same office name. In both numbers the weighted
    // digits add up to 4, hence the check digit 6.
    QTest::newRow("VAT: Bologna 2 as 101")
        << u"vat"_qs << u"00000001016"_qs << info << issued(u"Bologna 2"_qs) << false;
    QTest::newRow("VAT: Bologna 2 as 120")
        << u"vat"_qs << u"00000001206"_qs << info << issued(u"Bologna 2"_qs) << false;
    // All zeros pass the check digit, since the sum is 0, but office 000 has no name. The number
    // is still reported as valid, with a different closing sentence.
    QTest::newRow("VAT: office not listed")
        << u"vat"_qs << u"00000000000"_qs << info
        << kVatValid + u"L'Ufficio IVA che lo ha rilasciato non è presente nell'elenco del programma."_qs
        << false;
    // One digit short, so the length message comes before any verdict.
    QTest::newRow("VAT: ten digits") << u"vat"_qs << u"0000000058"_qs << warning << kVatLength << true;
}

void TestCheckScreens::check() {
    QFETCH(QString, which);
    QFETCH(QString, typed);
    QFETCH(MessageBox::Kind, kind);
    QFETCH(QString, message);
    QFETCH(bool, staysOpen);
    TestEnvironment env;
    Opened opened(which, QString());
    QVERIFY(opened.field);
    QTest::keyClicks(opened.field, typed);
    QTest::mouseClick(opened.button("btnControlla"), Qt::LeftButton);

    // Exactly one box per check, so a length error must not be followed by a verdict.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().constFirst().kind, kind);
    QCOMPARE(MessageBox::shown().constFirst().text, message);
    QCOMPARE(opened.screen->isVisible(), staysOpen);
    // The focus comes back to the field through the event loop after the click, so the test waits
    // for it instead of checking once.
    if (staysOpen)
        QTRY_VERIFY(opened.field->hasFocus());
}

QTEST_MAIN(TestCheckScreens)
#include "test_checkscreens.moc"
