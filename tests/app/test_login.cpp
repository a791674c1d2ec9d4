/*
 * Drives the login screen with simulated keys and clicks and checks its answer to right, wrong,
 * blank and unreadable passwords. Each test starts from a new environment whose password file
 * holds the encoded ROSSI, with the window already shown, active and its main controls looked up
 * by object name. A test types into the field, confirms, and then reads the outcome from two
 * places: the screen's signals, counted by spies, and the message boxes recorded by the kit. Some
 * tests replace or remove the file while the window is up, so the screen has to read it at the
 * moment of confirming.
 */
#include "app/frmpassword.h"
#include "core/access/crypt.h"
#include "core/access/passwordfile.h"
#include "kit/messagebox.h"
#include "tests/core/access/accesstesting.h"
#include "tests/support/testenvironment.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString kWrong = QStringLiteral("Attenzione: password errata.");
const QString kReadError =
    QStringLiteral("Attenzione: si \u00E8 verificato un errore durante la procedura di "
                   "lettura della password. Si consiglia di reinstallare il software.");
} // namespace

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsReady();
    void okFollowsTheTrimmedText();
    void checksTheTypedPassword_data();
    void checksTheTypedPassword();
    void enterWithBlanksDoesNothing();
    void accentedLettersKeepTheirCase();
    void missingFileMeansWrongPassword();
    void unreadablePasswordKeepsTheScreen_data();
    void unreadablePasswordKeepsTheScreen();
    void focusRectangleFollowsTheFocus();
    void leavingTheScreen();
    void returnFromPasswordChange();

private:
    // Fails through QVERIFY, which returns from this function only: the failure is recorded, but
    // the calling test runs on to its next line.
    void storeValue(const QByteArray& value);
    // The list grows during a test, so a count taken after a second attempt includes the box of
    // the first.
    QList<MessageBox::Shown> boxes() const { return MessageBox::shown(); }

    std::unique_ptr<TestEnvironment> m_env;
    // Declared after m_env, so it is destroyed before it even when cleanup() has not run.
    std::unique_ptr<TfrmPassword> m_login;
    // This pointer and the two below belong to the window: they dangle once cleanup() has reset
    // m_login, until init() looks them up again.
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblMemory = nullptr;
};

void TestLogin::init() {
    m_env = std::make_unique<TestEnvironment>();
    storeValue(Crypt::Encode(QStringLiteral("ROSSI")).toLatin1());
    m_login = std::make_unique<TfrmPassword>();
    txtPassword = m_login->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    cmdOK = m_login->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    lblMemory = m_login->findChild<QLabel*>(QStringLiteral("lblMemory"));
    QVERIFY(txtPassword && cmdOK && lblMemory);
    m_login->show();
    m_login->activateWindow();
    // The focus checks need this wait, because QApplication::focusWidget() gives null while none
    // of the application's windows is active.
    QVERIFY(QTest::qWaitForWindowActive(m_login.get()));
}

void TestLogin::cleanup() {
    m_login.reset();
    m_env.reset();
}

void TestLogin::storeValue(const QByteArray& value) {
    // The value goes in unchecked, between a section line and a CRLF, which lets the tests store
    // damaged ones too.
    QVERIFY(writeBytes(m_env->file(QStringLiteral("unins000.dll")), "[Accesso]\r\nValore=" + value + "\r\n"));
}

void TestLogin::startsReady() {
    QCOMPARE(m_login->size(), QSize(388, 405));
    QVERIFY(m_login->windowTitle().startsWith(QStringLiteral("Radavadi - ")));
    QCOMPARE(m_login->findChild<QLabel*>(QStringLiteral("lblRigo05"))->text(),
             QStringLiteral("Immetti la password e premi OK."));
    QCOMPARE(m_login->findChild<QPushButton*>(QStringLiteral("cmdEsci"))->text(), QStringLiteral("Esci"));
    QCOMPARE(m_login->findChild<QPushButton*>(QStringLiteral("btnCambiaPassword"))->text(),
             QStringLiteral("Cambia password"));
    QCOMPARE(m_login->findChild<QLabel*>(QStringLiteral("imgLogo"))->size(), QSize(328, 160));
    QVERIFY(!m_login->findChild<QLabel*>(QStringLiteral("imgLogo"))->pixmap().isNull());
    QCOMPARE(cmdOK->text(), QStringLiteral("OK"));
    QVERIFY(!cmdOK->isEnabled());
    QCOMPARE(txtPassword->echoMode(), QLineEdit::Password);
    QVERIFY(txtPassword->font().bold());
    QCOMPARE(txtPassword->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(txtPassword->font().pixelSize(), 14);
    // isHidden() tells that the label itself is hidden; !isVisible() would also hold if merely its
    // parent were not shown.
    QVERIFY(lblMemory->isHidden());
    QCOMPARE(QApplication::focusWidget(), txtPassword);
}

void TestLogin::okFollowsTheTrimmedText() {
    // Two blanks trim to nothing and leave OK disabled; the letter makes the trimmed text one
    // character long; Backspace returns to the two blanks and OK must go off again.
    QTest::keyClicks(txtPassword, QStringLiteral("  "));
    QVERIFY(!cmdOK->isEnabled());
    QTest::keyClick(txtPassword, Qt::Key_A);
    QVERIFY(cmdOK->isEnabled());
    QTest::keyClick(txtPassword, Qt::Key_Backspace);
    QVERIFY(!cmdOK->isEnabled());
}

void TestLogin::checksTheTypedPassword_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<bool>("right");
    QTest::newRow("as stored") << QStringLiteral("ROSSI") << false << true;
    QTest::newRow("lower case, Enter") << QStringLiteral("rossi") << true << true;
    QTest::newRow("spaces around") << QStringLiteral("  Rossi  ") << false << true;
    // Differs from the stored word in its last letter alone, so a comparison that stopped early
    // would let it through.
    QTest::newRow("shorter") << QStringLiteral("rosso") << false << false;
    // Trimming touches the ends only: the inner blank stays and the word no longer matches.
    QTest::newRow("space inside, Enter") << QStringLiteral("ros si") << true << false;
}

void TestLogin::checksTheTypedPassword() {
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(bool, right);
    // A spy counts from its construction on, so it must exist before the password is confirmed.
    QSignalSpy accepted(m_login.get(), &TfrmPassword::loginAccepted);
    QTest::keyClicks(txtPassword, typed);
    if (byEnter)
        QTest::keyClick(txtPassword, Qt::Key_Return);
    else
        QTest::mouseClick(cmdOK, Qt::LeftButton);

    if (right) {
        QCOMPARE(accepted.count(), 1);
        QVERIFY(boxes().isEmpty());
        // The comparison with typed is exact: "  Rossi  " is accepted in its trimmed form, yet the
        // field still holds its blanks.
        QCOMPARE(txtPassword->text(), typed); // left in place behind the start menu
        return;
    }
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(boxes().size(), 1);
    QCOMPARE(boxes().first().kind, MessageBox::Kind::Plain);
    QCOMPARE(boxes().first().text, kWrong);
    QCOMPARE(txtPassword->text(), QString());
    QVERIFY(!cmdOK->isEnabled());
    // Must hold for the rows confirmed with a click on OK as well as for those confirmed from the
    // field.
    QCOMPARE(QApplication::focusWidget(), txtPassword);
}

void TestLogin::enterWithBlanksDoesNothing() {
    QSignalSpy accepted(m_login.get(), &TfrmPassword::loginAccepted);
    QTest::keyClicks(txtPassword, QStringLiteral("   "));
    // Return and the keypad's Enter are different key codes, so both are tried.
    QTest::keyClick(txtPassword, Qt::Key_Return);
    QTest::keyClick(txtPassword, Qt::Key_Enter);
    QVERIFY(boxes().isEmpty());
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(txtPassword->text(), QStringLiteral("   "));
}

void TestLogin::accentedLettersKeepTheirCase() {
    storeValue(PasswordFile::makeStoredValue(QStringLiteral("per\u00F2")).toLatin1());
    QSignalSpy accepted(m_login.get(), &TfrmPassword::loginAccepted);

    typeText(txtPassword, QStringLiteral("PER\u00D2"));
    QTest::keyClick(txtPassword, Qt::Key_Return);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(boxes().size(), 1);
    QCOMPARE(boxes().first().text, kWrong);

    typeText(txtPassword, QStringLiteral("PER\u00F2"));
    QTest::keyClick(txtPassword, Qt::Key_Return);
    QCOMPARE(accepted.count(), 1);
    // Still the one box of the refused attempt, so the accepted one showed none.
    QCOMPARE(boxes().size(), 1);
}

void TestLogin::missingFileMeansWrongPassword() {
    // An absent file gives the wrong password message, not the read error that a present but
    // unreadable one gives.
    QVERIFY(QFile::remove(m_env->file(QStringLiteral("unins000.dll"))));
    QSignalSpy accepted(m_login.get(), &TfrmPassword::loginAccepted);
    QTest::keyClicks(txtPassword, QStringLiteral("rossi"));
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(boxes().size(), 1);
    QCOMPARE(boxes().first().text, kWrong);
    QVERIFY(!QFile::exists(m_env->file(QStringLiteral("unins000.dll")))); // never created by the program
}

void TestLogin::unreadablePasswordKeepsTheScreen_data() {
    QTest::addColumn<bool>("folderInstead");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("not hexadecimal") << false << QByteArray("EEF2A2EFBX");
    // Cut off after the memory setting: the remaining parameters, the salt and the hash are
    // absent.
    QTest::newRow("damaged hash") << false << QByteArray("$argon2id$v=19$m=65536");
    QTest::newRow("file cannot be read") << true << QByteArray();
}

void TestLogin::unreadablePasswordKeepsTheScreen() {
    QFETCH(bool, folderInstead);
    QFETCH(QByteArray, value);
    const QString path = m_env->file(QStringLiteral("unins000.dll"));
    if (folderInstead) {
        QVERIFY(QFile::remove(path));
        // A folder with the file's name exists but cannot be opened as a file, which gives a read
        // error without touching permissions.
        QVERIFY(QDir(m_env->folder()).mkdir(QStringLiteral("unins000.dll")));
    } else {
        storeValue(value);
    }
    QSignalSpy accepted(m_login.get(), &TfrmPassword::loginAccepted);
    QTest::keyClicks(txtPassword, QStringLiteral("rossi"));
    QTest::keyClick(txtPassword, Qt::Key_Return);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(boxes().size(), 1);
    QCOMPARE(boxes().first().kind, MessageBox::Kind::Plain);
    QCOMPARE(boxes().first().text, kReadError);
    // Unlike a wrong password, a failed read does not clear the field, so OK stays enabled and the
    // user can confirm again.
    QCOMPARE(txtPassword->text(), QStringLiteral("rossi"));
    QVERIFY(cmdOK->isEnabled());
}

void TestLogin::focusRectangleFollowsTheFocus() {
    auto* effPassword = m_login->findChild<QFrame*>(QStringLiteral("effPassword"));
    QVERIFY(effPassword);
    QVERIFY(effPassword->isVisible());
    // Both geometries are relative to the parent, so this compares like with like only while frame
    // and field share one.
    QVERIFY(effPassword->geometry().contains(txtPassword->geometry()));
    // The letter enables OK; Tab would skip a disabled button and the focus would land elsewhere.
    QTest::keyClick(txtPassword, Qt::Key_A);
    QTest::keyClick(txtPassword, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cmdOK);
    QVERIFY(!effPassword->isVisible());
    QTest::keyClick(cmdOK, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), txtPassword);
    QVERIFY(effPassword->isVisible());
}

void TestLogin::leavingTheScreen() {
    QSignalSpy exit(m_login.get(), &TfrmPassword::exitRequested);
    QSignalSpy change(m_login.get(), &TfrmPassword::changePasswordRequested);
    QTest::mouseClick(m_login->findChild<QPushButton*>(QStringLiteral("btnCambiaPassword")), Qt::LeftButton);
    QCOMPARE(change.count(), 1);
    QCOMPARE(exit.count(), 0);

    QTest::mouseClick(m_login->findChild<QPushButton*>(QStringLiteral("cmdEsci")), Qt::LeftButton);
    QCOMPARE(exit.count(), 1);
    QVERIFY(!m_login->isVisible());

    // cmdEsci has just hidden the window, so it is shown again before close(), which must raise
    // the signal a second time.
    m_login->show();
    m_login->close(); // as the system closes it
    QCOMPARE(exit.count(), 2);
    QVERIFY(boxes().isEmpty());
}

void TestLogin::returnFromPasswordChange() {
    QTest::keyClicks(txtPassword, QStringLiteral("rosso"));
    QTest::mouseClick(cmdOK, Qt::LeftButton); // wrong: fills the scratch label
    QVERIFY(!lblMemory->text().isEmpty());
    // Together with the refused attempt this moves each thing checked below away from its starting
    // state: text in the field, text in the label, OK enabled and the focus elsewhere.
    QTest::keyClicks(txtPassword, QStringLiteral("abc"));
    QTest::keyClick(txtPassword, Qt::Key_Tab);

    m_login->returnFromPasswordChange();
    QCOMPARE(txtPassword->text(), QString());
    QCOMPARE(lblMemory->text(), QString());
    QVERIFY(!cmdOK->isEnabled());
    QCOMPARE(QApplication::focusWidget(), txtPassword);
}

QTEST_MAIN(TestLogin)
#include "test_login.moc"
