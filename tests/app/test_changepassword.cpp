/*
 * Drives the change-password screen as a user would, by typing, pressing Enter and clicking, then
 * checks the message boxes, the fields, the focus and the bytes of the password file. Each test
 * starts from a new environment whose file holds the old password in its earlier encoded form,
 * with other lines around it. The screen is built and made active only after that file exists. A
 * successful change must replace the value alone, and a refused or failed one must leave the file
 * byte for byte as it was. One test goes on to the login screen to prove that the stored password
 * is accepted there.
 */
#include "app/frmcambiapassword.h"
#include "app/frmpassword.h"
#include "core/access/crypt.h"
#include "core/access/passwordfile.h"
#include "kit/messagebox.h"
#include "tests/core/access/accesstesting.h"
#include "tests/support/testenvironment.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>

namespace {
// The message texts are compared in full, so a changed accent, apostrophe or space in the screen's
// wording fails the tests.
const QString kWrongOld = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed =
    QStringLiteral("Attenzione: la nuova password non \u00E8 stata confermata correttamente. "
                   "E' necessario reinserire entrambi i valori.");
const QString kChangeError =
    QStringLiteral("Attenzione: si \u00E8 verificato un errore durante la procedura di "
                   "modifica della password. Si consiglia di reinstallare il software.");
const QString kDone = QStringLiteral("Modifica della password completata con successo.");

// The file as an earlier installation left it: other lines around the scrambled "ROSSI".
const QByteArray kBefore = "; Radavadi\r\n[Accesso]\r\n";
// Starts with the line break that ends the value line, so whatever lies between kBefore and kAfter
// is that line without its ending.
const QByteArray kAfter = "\r\nAltro=1\r\n\r\n[Setup]\r\nLingua=it\r\n";
} // namespace

// The tests share one screen and pointers to its fields, all renewed by init before each test and
// each data row.
class TestChangePassword : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsEmptyEachTime();
    void okNeedsAllThree_data();
    void okNeedsAllThree();
    void enterMovesRoundTheFields();
    void changesOnlyTheValue();
    void wrongOldPassword();
    void missingFileMeansWrongOldPassword();
    void confirmationMustMatchExactly();
    void failuresLeaveTheOldPassword_data();
    void failuresLeaveTheOldPassword();
    void newPasswordKeptWhole();
    void leavingTheScreen();

private:
    void fill(const QString& old, const QString& fresh, const QString& confirmation);
    // findChild gives null for an unknown object name; init checks the results once so that the
    // tests can use the pointers unchecked.
    QLineEdit* edit(const char* name) const { return m_screen->findChild<QLineEdit*>(QLatin1String(name)); }
    QString passwordFile() const { return m_env->file(QStringLiteral("unins000.dll")); }
    // Serves both as the starting content and as the expected bytes after a refused change, so the
    // comparisons depend on Crypt::Encode giving the same result for the same text.
    QByteArray legacyFile() const {
        return kBefore + "Valore=" + Crypt::Encode(QStringLiteral("ROSSI")).toLatin1() + kAfter;
    }

    // Declared before the screen, so that the screen is destroyed first even without cleanup.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<TfrmCambiaPassword> m_screen;
    // These four belong to the screen and dangle once cleanup destroys it, until the next init
    // looks them up again.
    QLineEdit* txtPasswordOld = nullptr;
    QLineEdit* txtPasswordNew = nullptr;
    QLineEdit* txtConferma = nullptr;
    QPushButton* cmdOK = nullptr;
};

void TestChangePassword::init() {
    m_env = std::make_unique<TestEnvironment>();
    QVERIFY(writeBytes(passwordFile(), legacyFile()));
    m_screen = std::make_unique<TfrmCambiaPassword>();
    txtPasswordOld = edit("txtPasswordOld");
    txtPasswordNew = edit("txtPasswordNew");
    txtConferma = edit("txtConferma");
    cmdOK = m_screen->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QVERIFY(txtPasswordOld && txtPasswordNew && txtConferma && cmdOK);
    m_screen->show();
    m_screen->activateWindow();
    // Several tests read QApplication::focusWidget, which is null while no window of the program
    // is active, so the wait has to succeed before they run.
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
}

void TestChangePassword::cleanup() {
    // The screen goes first, while the environment it was built in still exists.
    m_screen.reset();
    m_env.reset();
}

// Types into the fields from top to bottom, so OK is judged on the final state of all three.
void TestChangePassword::fill(const QString& old, const QString& fresh, const QString& confirmation) {
    typeText(txtPasswordOld, old);
    typeText(txtPasswordNew, fresh);
    typeText(txtConferma, confirmation);
}

void TestChangePassword::startsEmptyEachTime() {
    QCOMPARE(m_screen->size(), QSize(411, 418));
    QCOMPARE(m_screen->windowTitle(), QStringLiteral(" Cambia password"));
    QCOMPARE(m_screen->findChild<QLabel*>(QStringLiteral("imgLogo"))->size(), QSize(353, 148));
    const QList<QPair<const char*, QString>> labels = {
        {"lblRigo05", QStringLiteral("Vecchia password:")},
        {"lblRigo06", QStringLiteral("Nuova password:")},
        {"lblRigo07", QStringLiteral("Conferma nuova password:")}};
    for (const auto& [name, text] : labels)
        QCOMPARE(m_screen->findChild<QLabel*>(QLatin1String(name))->text(), text);
    QCOMPARE(m_screen->findChild<QPushButton*>(QStringLiteral("cmdEsci"))->text(), QStringLiteral("Chiudi"));
    for (QLineEdit* field : {txtPasswordOld, txtPasswordNew, txtConferma}) {
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QVERIFY(field->font().bold());
        QCOMPARE(field->font().pixelSize(), 14);
    }
    QVERIFY(!cmdOK->isEnabled());
    QCOMPARE(QApplication::focusWidget(), txtPasswordOld);

    // Filled, left and shown again: empty, with OK disabled and the scratch label cleared.
    fill(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"));
    QTest::mouseClick(cmdOK, Qt::LeftButton); // wrong old password: reads the file into lblMemory
    auto* lblMemory = m_screen->findChild<QLabel*>(QStringLiteral("lblMemory"));
    // The label stays hidden although it now has text, so the user does not see what was read.
    QVERIFY(lblMemory->isHidden());
    QVERIFY(!lblMemory->text().isEmpty());
    // The wrong old password emptied that field only, so retyping it is enough to enable OK. This
    // gives the hide and show below a filled screen with OK enabled to reset.
    typeText(txtPasswordOld, QStringLiteral("x"));
    QVERIFY(cmdOK->isEnabled());
    m_screen->hide();
    m_screen->show();
    for (QLineEdit* field : {txtPasswordOld, txtPasswordNew, txtConferma})
        QCOMPARE(field->text(), QString());
    QCOMPARE(lblMemory->text(), QString());
    QVERIFY(!cmdOK->isEnabled());
    // Asks the screen for its own focus widget, which does not need the window to be active again;
    // nothing waits for that after the second show.
    QCOMPARE(m_screen->focusWidget(), txtPasswordOld);
}

// The first row enables OK although "b" and "c" differ: the match is checked on the click, not
// while typing. Three spaces count as empty.
void TestChangePassword::okNeedsAllThree_data() {
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("all three") << "a"
                               << "b"
                               << "c" << true;
    QTest::newRow("no old") << ""
                            << "b"
                            << "c" << false;
    QTest::newRow("blank new") << "a"
                               << "   "
                               << "c" << false;
    QTest::newRow("no confirmation") << "a"
                                     << "b"
                                     << "" << false;
}

void TestChangePassword::okNeedsAllThree() {
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, confirmation);
    QFETCH(bool, enabled);
    fill(old, fresh, confirmation);
    QCOMPARE(cmdOK->isEnabled(), enabled);
}

void TestChangePassword::enterMovesRoundTheFields() {
    fill(QStringLiteral("rossi"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    auto* effPasswordOld = m_screen->findChild<QFrame*>(QStringLiteral("effPasswordOld"));
    auto* effPasswordNew = m_screen->findChild<QFrame*>(QStringLiteral("effPasswordNew"));
    auto* effConferma = m_screen->findChild<QFrame*>(QStringLiteral("effConferma"));
    QVERIFY(effPasswordOld && effPasswordNew && effConferma);

    // Focus is set explicitly because fill has just been typing in the other fields. The frame
    // beside the focused field is the only one of the three visible.
    txtPasswordOld->setFocus();
    QVERIFY(effPasswordOld->isVisible() && !effPasswordNew->isVisible() && !effConferma->isVisible());
    // Each key goes to whichever widget has the focus, so every step also depends on the previous
    // move having worked. The third Enter wraps from the confirmation back to the old password.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), txtPasswordNew);
    QVERIFY(!effPasswordOld->isVisible() && effPasswordNew->isVisible() && !effConferma->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), txtConferma);
    QVERIFY(!effPasswordNew->isVisible() && effConferma->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), txtPasswordOld);
    QVERIFY(effPasswordOld->isVisible() && !effConferma->isVisible());
    // Enter never submits here.
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(fileBytes(passwordFile()), legacyFile());
}

void TestChangePassword::changesOnlyTheValue() {
    QSignalSpy closed(m_screen.get(), &TfrmCambiaPassword::closed);
    // Surrounding spaces are dropped and case is ignored for the old password, so " rossi "
    // matches "ROSSI". The new password and its confirmation differ only in outer spaces, which
    // must not count as a mismatch.
    fill(QStringLiteral(" rossi "), QStringLiteral("  nuova password "), QStringLiteral("nuova password"));
    QTest::mouseClick(cmdOK, Qt::LeftButton);

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Plain);
    QCOMPARE(MessageBox::shown().first().text, kDone);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_screen->isVisible());

    const QByteArray after = fileBytes(passwordFile());
    // The new value is an Argon2id hash, not the reversible encoding the file started with.
    QVERIFY(after.startsWith(QByteArray(kBefore + "Valore=$argon2id$")));
    QVERIFY(after.endsWith(kAfter));
    // Cuts out the value line by removing the known lengths at both ends. The absence of a line
    // break in it proves that no line was added between the untouched parts.
    const QByteArray valueLine = after.mid(kBefore.size(), after.size() - kBefore.size() - kAfter.size());
    QVERIFY(!valueLine.contains('\n') && !valueLine.contains("NUOVA"));
    const QString stored = PasswordFile::readValue();
    // Both spellings match the one stored hash, so the letters' case is folded before hashing and
    // again when checking.
    QVERIFY(PasswordFile::matches(stored, QStringLiteral("NUOVA PASSWORD")));
    QVERIFY(PasswordFile::matches(stored, QStringLiteral("nuova password")));
    QVERIFY(!PasswordFile::matches(stored, QStringLiteral("ROSSI")));
}

void TestChangePassword::wrongOldPassword() {
    // Differs from the stored password in the last letter only.
    fill(QStringLiteral("rosso"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, kWrongOld);
    // Only the wrong entry is thrown away; the new password and its confirmation stay, so the user
    // retypes one field. With that field empty, OK is disabled again.
    QCOMPARE(txtPasswordOld->text(), QString());
    QCOMPARE(txtPasswordNew->text(), QStringLiteral("nuova"));
    QCOMPARE(txtConferma->text(), QStringLiteral("nuova"));
    QCOMPARE(QApplication::focusWidget(), txtPasswordOld);
    QVERIFY(!cmdOK->isEnabled());
    QCOMPARE(fileBytes(passwordFile()), legacyFile());
}

void TestChangePassword::missingFileMeansWrongOldPassword() {
    // The file is removed after the screen was opened, yet the click must notice it. The result is
    // the message for a wrong password, not the one for a failed change, and no new file may be
    // created.
    QVERIFY(QFile::remove(passwordFile()));
    fill(QStringLiteral("rossi"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, kWrongOld);
    QVERIFY(!QFile::exists(passwordFile()));
}

void TestChangePassword::confirmationMustMatchExactly() {
    // The old password is right, so the check reaches the confirmation. Outer spaces are ignored,
    // as changesOnlyTheValue shows, which leaves case as the only difference: "nuova" against
    // "NUOVA" is refused even though a stored password matches in either case.
    fill(QStringLiteral("ROSSI"), QStringLiteral(" nuova "), QStringLiteral("NUOVA"));
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, kNotConfirmed);
    // The reverse of a wrong old password: the accepted entry stays, both new ones are emptied and
    // the focus goes to the first of them.
    QCOMPARE(txtPasswordOld->text(), QStringLiteral("ROSSI"));
    QCOMPARE(txtPasswordNew->text(), QString());
    QCOMPARE(txtConferma->text(), QString());
    QCOMPARE(QApplication::focusWidget(), txtPasswordNew);
    QCOMPARE(fileBytes(passwordFile()), legacyFile());
}

void TestChangePassword::failuresLeaveTheOldPassword_data() {
    QTest::addColumn<bool>("writeFails");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("file cannot be written") << true << legacyFile();
    // The final G is not a hexadecimal digit, so the stored value cannot be decoded. This must be
    // reported as a failed change and not as a wrong old password.
    QTest::newRow("stored value not hexadecimal") << false << QByteArray("[Accesso]\nValore=EEF2A2EFBG\n");
}

void TestChangePassword::failuresLeaveTheOldPassword() {
    QFETCH(bool, writeFails);
    // Only the row that makes the write fail needs the size limit, so the other row still runs
    // where the limit is unavailable.
    if (writeFails)
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
    QFETCH(QByteArray, stored);
    // Replaces the file init wrote. The screen is already open, so this works only because the
    // file is read on the click.
    QVERIFY(writeBytes(passwordFile(), stored));
    QSignalSpy closed(m_screen.get(), &TfrmCambiaPassword::closed);
    fill(QStringLiteral("rossi"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    {
        // The limit covers the click alone and is lifted at the end of the block, before the
        // results are checked. The value 16 is less than the 23 bytes of kBefore, so not even the
        // unchanged opening lines would fit.
        std::optional<FileSizeLimit> limit;
        if (writeFails)
            limit.emplace(16);
        QTest::mouseClick(cmdOK, Qt::LeftButton);
    }
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Plain);
    QCOMPARE(MessageBox::shown().first().text, kChangeError);
    // Unlike the two refusals, a failure clears none of the fields and keeps the screen open, so
    // the same entries can be tried again.
    QCOMPARE(closed.count(), 0);
    QVERIFY(m_screen->isVisible());
    QCOMPARE(txtPasswordOld->text(), QStringLiteral("rossi"));
    QCOMPARE(txtPasswordNew->text(), QStringLiteral("nuova"));
    QCOMPARE(txtConferma->text(), QStringLiteral("nuova"));
    QCOMPARE(fileBytes(passwordFile()), stored);
}

// Longer than 255 characters, with accented letters and characters beyond Latin-1: stored whole,
// and the login takes exactly that password, accented letters in the case they were typed.
void TestChangePassword::newPasswordKeptWhole() {
    // 280 letters plus 8 more characters make 288, past the 255 mark, and the last two are outside
    // Latin-1. Cutting the text short or converting it to Latin-1 would lose part of it.
    const QString fresh = QString(280, QLatin1Char('k')) + QStringLiteral(" per\u00F2 \u0141\u20AC");
    fill(QStringLiteral("rossi"), fresh, fresh);
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, kDone);
    // Empties the list so that the single box expected below can only come from the refused login.
    MessageBox::clearShown();

    TfrmPassword login;
    login.show();
    auto* txtPassword = login.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    QSignalSpy accepted(&login, &TfrmPassword::loginAccepted);
    // The plain letters are typed in the other case, which is accepted, but the accented one is
    // upper case too, and that alone must refuse the login.
    typeText(txtPassword, QString(280, QLatin1Char('K')) + QStringLiteral(" PER\u00D2 \u0141\u20AC"));
    QTest::keyClick(txtPassword, Qt::Key_Return);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(MessageBox::shown().size(), 1);
    // Differs from the refused attempt only in the accented letter, now in lower case as it was
    // first typed.
    typeText(txtPassword, QString(280, QLatin1Char('K')) + QStringLiteral(" PER\u00F2 \u0141\u20AC"));
    QTest::keyClick(txtPassword, Qt::Key_Return);
    QCOMPARE(accepted.count(), 1);
}

void TestChangePassword::leavingTheScreen() {
    QSignalSpy closed(m_screen.get(), &TfrmCambiaPassword::closed);
    fill(QStringLiteral("rossi"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    // Leaving with all three fields filled asks nothing and saves nothing.
    QTest::mouseClick(m_screen->findChild<QPushButton*>(QStringLiteral("cmdEsci")), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_screen->isVisible());
    QCOMPARE(fileBytes(passwordFile()), legacyFile());

    m_screen->show();
    m_screen->close(); // as the system closes it
    // The spy goes on counting from the first exit, so 2 means that each way of leaving emits the
    // signal exactly once.
    QCOMPARE(closed.count(), 2);
    QVERIFY(MessageBox::shown().isEmpty());
}

// Runs under a plain QApplication without the program-wide error handler, so the message for a
// failed change has to come from the screen's own handling.
QTEST_MAIN(TestChangePassword)
#include "test_changepassword.moc"
