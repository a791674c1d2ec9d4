// The fiscal-code and VAT-number check screens driven as the user does: typing, Enter, the check
// button, the boxes they show and whether they close.

#include "common/messagebox.h"
#include "tests/support/testenvironment.h"
#include "tools/frmcodfisc.h"
#include "tools/frmpartitaiva.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(MessageBox::Kind)

namespace {
const QString kCodeLength =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kCodeValid = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString kCodeWrong = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
const QString kVatLength =
    QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString kVatValid = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n");
const QString kVatWrong =
    QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                   "Non è quindi possibile fornire informazioni relative all'Ufficio IVA "
                   "che lo ha rilasciato.");

// Shows the screen and waits until its field has the focus, as the user finds it.
template <typename Screen> QLineEdit* showScreen(Screen& screen, const char* fieldName) {
    screen.show();
    QApplication::setActiveWindow(&screen);
    auto* field = screen.template findChild<QLineEdit*>(QString::fromLatin1(fieldName));
    if (field && !QTest::qWaitFor([field] { return field->hasFocus(); }))
        return nullptr;
    return field;
}
} // namespace

class TestCheckScreens : public QObject {
    Q_OBJECT
private slots:
    void fiscalScreenLayout();
    void fiscalTyping_data();
    void fiscalTyping();
    void fiscalCheck_data();
    void fiscalCheck();
    void enterMovesToTheCheckButtonWithoutChecking();
    void closeButtonClosesWithoutABox();
    void vatScreenLayout();
    void vatTypingKeepsOnlyDigits();
    void vatCheck_data();
    void vatCheck();
};

void TestCheckScreens::fiscalScreenLayout() {
    TestEnvironment env;
    TfrmCodFisc screen(nullptr, QStringLiteral("RSSMRA85T10A562S"));
    QLineEdit* field = showScreen(screen, "txtCodFisc");
    QVERIFY(field);
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Controllo codice fiscale"));
    QCOMPARE(screen.size(), QSize(478, 254));
    QCOMPARE(field->text(), QStringLiteral("RSSMRA85T10A562S"));
    QCOMPARE(field->maxLength(), 16);
    QCOMPARE(field->font().family(), QStringLiteral("Courier New"));
    QVERIFY(field->font().bold());
    QVERIFY(!field->accessibleName().isEmpty());
    QCOMPARE(screen.findChild<QPushButton*>(QStringLiteral("btnControlla"))->text(),
             QStringLiteral("Controlla"));
    QCOMPARE(screen.findChild<QPushButton*>(QStringLiteral("btnChiudi"))->text(), QStringLiteral("Chiudi"));
    // The editor hands over an empty field as it is.
    TfrmCodFisc empty(nullptr, QString());
    QCOMPARE(empty.findChild<QLineEdit*>(QStringLiteral("txtCodFisc"))->text(), QString());
}

void TestCheckScreens::fiscalTyping_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lower case") << u"rssmra85t10a562s"_qs << u"RSSMRA85T10A562S"_qs;
    QTest::newRow("blanks at the ends") << u"  abc "_qs << u"ABC"_qs;
    // A blank typed at the end is trimmed away at once, before the next letter comes.
    QTest::newRow("blank typed at the end") << u"ab cd"_qs << u"ABCD"_qs;
    QTest::newRow("accented letter stays") << u"àb"_qs << u"àB"_qs;
    QTest::newRow("at most sixteen") << u"aaaaaaaaaaaaaaaaaaaa"_qs << u"AAAAAAAAAAAAAAAA"_qs;
}

void TestCheckScreens::fiscalTyping() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestEnvironment env;
    TfrmCodFisc screen(nullptr, QString());
    QLineEdit* field = showScreen(screen, "txtCodFisc");
    QVERIFY(field);
    typeText(field, typed);
    QCOMPARE(field->text(), shown);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestCheckScreens::fiscalCheck_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<MessageBox::Kind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("valid") << u"rssmra85t10a562s"_qs << MessageBox::Kind::Information << kCodeValid << false;
    QTest::newRow("fifteen A then I")
        << u"AAAAAAAAAAAAAAAI"_qs << MessageBox::Kind::Information << kCodeValid << false;
    QTest::newRow("wrong") << u"RSSMRA85T10A562T"_qs << MessageBox::Kind::Warning << kCodeWrong << false;
    QTest::newRow("punctuation") << u"AAAAAAAAAAAAAA:H"_qs << MessageBox::Kind::Warning << kCodeWrong
                                 << false;
    QTest::newRow("fifteen characters")
        << u"RSSMRA85T10A562"_qs << MessageBox::Kind::Warning << kCodeLength << true;
    QTest::newRow("empty") << QString() << MessageBox::Kind::Warning << kCodeLength << true;
}

void TestCheckScreens::fiscalCheck() {
    QFETCH(QString, typed);
    QFETCH(MessageBox::Kind, kind);
    QFETCH(QString, message);
    QFETCH(bool, staysOpen);
    TestEnvironment env;
    TfrmCodFisc screen(nullptr, QString());
    QLineEdit* field = showScreen(screen, "txtCodFisc");
    QVERIFY(field);
    QTest::keyClicks(field, typed);
    auto* check = screen.findChild<QPushButton*>(QStringLiteral("btnControlla"));
    check->setFocus();
    QTest::mouseClick(check, Qt::LeftButton);

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().constFirst().kind, kind);
    QCOMPARE(MessageBox::shown().constFirst().text, message);
    QCOMPARE(screen.isVisible(), staysOpen);
    if (staysOpen)
        QTRY_VERIFY(field->hasFocus());
}

void TestCheckScreens::enterMovesToTheCheckButtonWithoutChecking() {
    TestEnvironment env;
    TfrmCodFisc screen(nullptr, QStringLiteral("RSSMRA85T10A562S"));
    QLineEdit* field = showScreen(screen, "txtCodFisc");
    QVERIFY(field);
    auto* check = screen.findChild<QPushButton*>(QStringLiteral("btnControlla"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(check->hasFocus());
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(screen.isVisible());
    // From the button, Enter runs the check.
    QTest::keyClick(check, Qt::Key_Return);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().constFirst().text, kCodeValid);
    QVERIFY(!screen.isVisible());
}

void TestCheckScreens::closeButtonClosesWithoutABox() {
    TestEnvironment env;
    TfrmPartitaIva screen(nullptr, QStringLiteral("00000000588"));
    QVERIFY(showScreen(screen, "txtPartitaIva"));
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
    QVERIFY(!screen.isVisible());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestCheckScreens::vatScreenLayout() {
    TestEnvironment env;
    TfrmPartitaIva screen(nullptr, QStringLiteral("00000000588"));
    QLineEdit* field = showScreen(screen, "txtPartitaIva");
    QVERIFY(field);
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Controllo partita IVA"));
    QCOMPARE(screen.size(), QSize(480, 254));
    QCOMPARE(field->text(), QStringLiteral("00000000588"));
    QCOMPARE(field->maxLength(), 11);
    QCOMPARE(field->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(),
             QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."));
}

void TestCheckScreens::vatTypingKeepsOnlyDigits() {
    TestEnvironment env;
    TfrmPartitaIva screen(nullptr, QString());
    QLineEdit* field = showScreen(screen, "txtPartitaIva");
    QVERIFY(field);
    QTest::keyClicks(field, QStringLiteral("12a b-3.4"));
    QCOMPARE(field->text(), QStringLiteral("1234"));
    // Home, Up and Tab are discarded: the cursor stays at the end and the focus in the field.
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("5"));
    QCOMPARE(field->text(), QStringLiteral("12345"));
    // Left, Backspace and Delete work as usual.
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("1235"));
    QTest::keyClick(field, Qt::Key_Delete);
    QCOMPARE(field->text(), QStringLiteral("123"));
    // A shortcut is a key like the others.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("9"));
    QCOMPARE(field->text(), QStringLiteral("1239"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(screen.findChild<QPushButton*>(QStringLiteral("btnControlla"))->hasFocus());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestCheckScreens::vatCheck_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<MessageBox::Kind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("staysOpen");
    const auto issued = [](const QString& office) -> QString {
        return kVatValid + QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di ") + office +
               QStringLiteral(".");
    };
    QTest::newRow("Roma 1") << u"00000000588"_qs << MessageBox::Kind::Information << issued(u"Roma 1"_qs)
                            << false;
    QTest::newRow("wrong") << u"00000000587"_qs << MessageBox::Kind::Warning << kVatWrong << false;
    QTest::newRow("Bologna 2 as 101")
        << u"00000001016"_qs << MessageBox::Kind::Information << issued(u"Bologna 2"_qs) << false;
    QTest::newRow("Bologna 2 as 120")
        << u"00000001206"_qs << MessageBox::Kind::Information << issued(u"Bologna 2"_qs) << false;
    QTest::newRow("office not listed")
        << u"00000000000"_qs << MessageBox::Kind::Information
        << kVatValid + u"L'Ufficio IVA che lo ha rilasciato non è presente nell'elenco del programma."_qs
        << false;
    QTest::newRow("ten digits") << u"0000000058"_qs << MessageBox::Kind::Warning << kVatLength << true;
}

void TestCheckScreens::vatCheck() {
    QFETCH(QString, number);
    QFETCH(MessageBox::Kind, kind);
    QFETCH(QString, message);
    QFETCH(bool, staysOpen);
    TestEnvironment env;
    TfrmPartitaIva screen(nullptr, QString());
    QLineEdit* field = showScreen(screen, "txtPartitaIva");
    QVERIFY(field);
    QTest::keyClicks(field, number);
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("btnControlla")), Qt::LeftButton);

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().constFirst().kind, kind);
    QCOMPARE(MessageBox::shown().constFirst().text, message);
    QCOMPARE(screen.isVisible(), staysOpen);
    if (staysOpen)
        QTRY_VERIFY(field->hasFocus());
}

QTEST_MAIN(TestCheckScreens)
#include "test_checkscreens.moc"
