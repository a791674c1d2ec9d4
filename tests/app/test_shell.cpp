// The screen flow: start-up on the login, the passages between the long-lived screens (the next
// one always shown before the current one is hidden), and every way the program ends.

#include "app/frmavvio.h"
#include "app/frmcambiapassword.h"
#include "app/frmpassword.h"
#include "app/shell.h"
#include "core/access/passwordfile.h"
#include "kit/messagebox.h"
#include "shooters/frmtiratori.h"
#include "tests/support/testenvironment.h"
#include "weapons/frmarmi.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {
// Fails the test if a long-lived screen is hidden while none of the others is on screen.
class NeverBlank : public QObject {
public:
    // The screens are borrowed, not owned. The tests declare the watch after the Shell, so it is
    // destroyed first, and Qt drops its filter before the screens themselves are torn down.
    explicit NeverBlank(QList<QWidget*> screens) : m_screens(std::move(screens)) {
        for (QWidget* screen : m_screens)
            screen->installEventFilter(this);
    }
    int hides = 0;
    int blanks = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // One count for each hide, whichever screen it comes from, so a test can also pin how many
        // hides a passage takes.
        if (event->type() == QEvent::Hide) {
            ++hides;
            bool another = false;
            // Visibility is read at the moment of the hide. A passage that hid the old screen and
            // only then showed the new one would count as blank, even though the final state looks
            // right.
            for (QWidget* screen : m_screens)
                another = another || (screen != watched && screen->isVisible());
            if (!another)
                ++blanks;
        }
        // Returning false passes the event on to the screen, so being watched changes nothing in
        // its behaviour.
        return false;
    }

private:
    QList<QWidget*> m_screens;
};

// The field is found by object name, so the form has to keep that name for these tests to reach
// it.
QLineEdit* passwordField(TfrmPassword& login) {
    return login.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
}
} // namespace

class TestShell : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> env;

    // Stores a password, then types it and confirms with Return, as a user would. The stored word
    // and the typed one differ in the case of the first letter, so each test that gets through
    // here also relies on the login ignoring case.
    void logIn(Shell& shell) {
        PasswordFile::writeValue(PasswordFile::makeStoredValue(QStringLiteral("Poligono")));
        QLineEdit* field = passwordField(shell.login());
        QTest::keyClicks(field, QStringLiteral("poligono"));
        QTest::keyClick(field, Qt::Key_Return);
    }

private slots:
    // Qt Test runs init and cleanup around every data row, so each row has an environment of its
    // own. The Shell is local to the test function and is gone before cleanup releases the
    // environment.
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void startsOnTheLoginOnlyWithTheFocusInThePassword() {
        Shell shell;
        shell.start();
        QVERIFY(shell.login().isVisible());
        QVERIFY(!shell.startMenu().isVisible());
        QVERIFY(!shell.changePassword().isVisible());
        // focusWidget() is null while no window of the program is active, so the focus can be
        // checked only after this wait.
        QVERIFY(QTest::qWaitForWindowActive(&shell.login()));
        QCOMPARE(QApplication::focusWidget(), passwordField(shell.login()));
        // With Qt's default, closing the last visible window would end the event loop by itself.
        // It has to be off so that the program ends through quitRequested.
        QVERIFY(!QApplication::quitOnLastWindowClosed());
    }

    void rightPasswordShowsTheStartMenuMaximised() {
        Shell shell;
        shell.start();
        // Created after start(), so it counts only the passage from the login to the menu.
        NeverBlank watch({&shell.login(), &shell.startMenu(), &shell.changePassword()});
        logIn(shell);
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(shell.startMenu().isVisible());
        // The window state is a set of flags, and others such as the active one may be set too,
        // hence the mask instead of an equality.
        QVERIFY(shell.startMenu().windowState() & Qt::WindowMaximized);
        QVERIFY(!shell.login().isVisible());
        QCOMPARE(watch.hides, 1);
        QCOMPARE(watch.blanks, 0);
    }

    // Four rows cover both editors. Each editor is entered once by its picture and once by its
    // button, and left once by cmdEsci and once by the close box.
    void editorsAreEnteredFromTheMenuAndHandBackWhenClosed_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("shooters");
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("shooters picture, cmdEsci") << QStringLiteral("imgTiratori") << true << false;
        QTest::newRow("shooters button, close box") << QStringLiteral("btnTiratori") << true << true;
        QTest::newRow("weapons picture, close box") << QStringLiteral("imgArmi") << false << true;
        QTest::newRow("weapons button, cmdEsci") << QStringLiteral("btnArmi") << false << false;
    }

    void editorsAreEnteredFromTheMenuAndHandBackWhenClosed() {
        QFETCH(QString, entry);
        QFETCH(bool, shooters);
        QFETCH(bool, byCloseBox);
        Shell shell;
        shell.start();
        logIn(shell);
        // The two editors are of different types, so one branch is cast to QWidget& to give the
        // conditional a common type. The result still refers to the shell's own screen.
        QWidget& editor = shooters ? static_cast<QWidget&>(shell.shooters()) : shell.weapons();
        QWidget& other = shooters ? static_cast<QWidget&>(shell.weapons()) : shell.shooters();
        // The editors are watched as well here: while one is open it is the only screen showing,
        // and without it in the list the hiding of the menu would count as blank.
        NeverBlank watch({&shell.login(), &shell.startMenu(), &shell.changePassword(), &editor, &other});
        QLineEdit* firstField = editor.findChild<QLineEdit*>(shooters ? QStringLiteral("txtTiratore")
                                                                      : QStringLiteral("txtMunizioni"));

        // The second visit is the one that proves the clearing: the name typed during the first
        // must be gone when the same editor comes up again.
        for (int visit = 0; visit < 2; ++visit) {
            QTest::mouseClick(shell.startMenu().findChild<QToolButton*>(entry), Qt::LeftButton);
            QVERIFY(editor.isVisible());
            QVERIFY(editor.windowState() & Qt::WindowMaximized);
            QVERIFY(!shell.startMenu().isVisible());
            QVERIFY(!other.isVisible());
            // Every visit starts on an empty new card, whatever was left on screen.
            QVERIFY(firstField->text().isEmpty());
            QTest::keyClicks(firstField, QStringLiteral("Rossi"));

            if (byCloseBox)
                editor.close();
            else
                QTest::mouseClick(editor.findChild<QAbstractButton*>(QStringLiteral("cmdEsci")),
                                  Qt::LeftButton);
            QVERIFY(shell.startMenu().isVisible());
            QVERIFY(!editor.isVisible());
        }
        QCOMPARE(watch.blanks, 0);
        // Each visit was left with a typed name that the test never saved, and leaving must not
        // raise a message about it.
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // Two quitting tests below fill their tables from this function, so a row added here runs in
    // all three.
    void changePasswordAndBackLeavesAnEmptyLogin_data() {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("Chiudi") << false;
        QTest::newRow("close box") << true;
    }

    void changePasswordAndBackLeavesAnEmptyLogin() {
        QFETCH(bool, byCloseBox);
        Shell shell;
        shell.start();
        NeverBlank watch({&shell.login(), &shell.startMenu(), &shell.changePassword()});
        // Leaves something in the field, so that finding it empty on the way back means it was
        // cleared.
        QTest::keyClicks(passwordField(shell.login()), QStringLiteral("abc"));
        QTest::mouseClick(shell.login().findChild<QPushButton*>(QStringLiteral("btnCambiaPassword")),
                          Qt::LeftButton);
        QVERIFY(shell.changePassword().isVisible());
        QVERIFY(!shell.login().isVisible());

        if (byCloseBox)
            shell.changePassword().close();
        else
            QTest::mouseClick(shell.changePassword().findChild<QPushButton*>(QStringLiteral("cmdEsci")),
                              Qt::LeftButton);
        QVERIFY(shell.login().isVisible());
        QVERIFY(!shell.changePassword().isVisible());
        QVERIFY(passwordField(shell.login())->text().isEmpty());
        QVERIFY(QTest::qWaitForWindowActive(&shell.login()));
        QCOMPARE(QApplication::focusWidget(), passwordField(shell.login()));
        // One hide is the login on the way out, the other the change password screen on the way
        // back. Both ways of closing must give the same count.
        QCOMPARE(watch.hides, 2);
        QCOMPARE(watch.blanks, 0);
    }

    void loginExitButtonAndCloseBoxQuit_data() { changePasswordAndBackLeavesAnEmptyLogin_data(); }

    void loginExitButtonAndCloseBoxQuit() {
        QFETCH(bool, byCloseBox);
        Shell shell;
        shell.start();
        // Nothing is connected to quitRequested here but the spy, so the test carries on after the
        // request and can count it. A single exit must ask once, not once for the button and again
        // for the close.
        QSignalSpy quit(&shell, &Shell::quitRequested);
        if (byCloseBox)
            shell.login().close();
        else
            QTest::mouseClick(shell.login().findChild<QPushButton*>(QStringLiteral("cmdEsci")),
                              Qt::LeftButton);
        QCOMPARE(quit.count(), 1);
        QVERIFY(!shell.login().isVisible());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void startMenuExitAndCloseBoxQuitWithoutBringingAnythingBack_data() {
        changePasswordAndBackLeavesAnEmptyLogin_data();
    }

    void startMenuExitAndCloseBoxQuitWithoutBringingAnythingBack() {
        QFETCH(bool, byCloseBox);
        Shell shell;
        shell.start();
        logIn(shell);
        QSignalSpy quit(&shell, &Shell::quitRequested);
        if (byCloseBox)
            shell.startMenu().close();
        else
            QTest::mouseClick(shell.startMenu().findChild<QToolButton*>(QStringLiteral("imgEsci")),
                              Qt::LeftButton);
        QCOMPARE(quit.count(), 1);

        // On the way out Qt closes every window; none of those closes asks again or shows a screen.
        shell.login().close();
        shell.changePassword().close();
        shell.startMenu().close();
        QCOMPARE(quit.count(), 1);
        QVERIFY(!shell.login().isVisible());
        QVERIFY(!shell.changePassword().isVisible());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // Both editors are given a card directly, without passing through the menu, and the signal is
    // emitted by hand. No restore takes place: what is tested is the reaction to its announcement.
    void aRestoreLeavesNoOldCardOnTheEditors() {
        Shell shell;
        TSchedaTiratore shooter;
        shooter.setText(TSchedaTiratore::Tiratore, QStringLiteral("Rossi Mario"));
        shell.shooters().ShowCard(4, shooter);
        TSchedaArma weapon;
        weapon.setText(TSchedaArma::Arma, QStringLiteral("Beretta 92"));
        shell.weapons().ShowCard(2, weapon);
        emit shell.startMenu().dataRestored();
        for (QWidget* editor :
             {static_cast<QWidget*>(&shell.shooters()), static_cast<QWidget*>(&shell.weapons())}) {
            QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(), QString());
            // One loop serves both editors: a field that an editor does not have is skipped, while
            // the position label must exist in both.
            for (const char* field : {"txtTiratore", "txtArma"}) {
                if (auto* edit = editor->findChild<QLineEdit*>(QLatin1String(field)))
                    QCOMPARE(edit->text(), QString());
            }
        }
    }

    void quittingEndsTheEventLoopWithCodeZero() {
        Shell shell;
        connect(&shell, &Shell::quitRequested, qApp, &QCoreApplication::quit);
        shell.start();
        // The zero timer fires only once exec() is running. A quit() called before that would have
        // no effect, and the loop would then start and stay.
        QTimer::singleShot(0, this, [&] {
            logIn(shell);
            QTest::mouseClick(shell.startMenu().findChild<QToolButton*>(QStringLiteral("imgEsci")),
                              Qt::LeftButton);
        });
        // Stops a stuck run after 20 seconds with code 1, so it fails the comparison with 0
        // instead of hanging.
        QTimer::singleShot(20000, this, [] { QCoreApplication::exit(1); });
        // In Qt 6, quit() first tries to close the open windows, and one that refuses its close
        // event cancels the quit. Code 0 therefore also shows that no screen held the exit back.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!shell.login().isVisible());
        QVERIFY(!shell.startMenu().isVisible());
        QVERIFY(!shell.changePassword().isVisible());
    }
};

QTEST_MAIN(TestShell)
#include "test_shell.moc"
