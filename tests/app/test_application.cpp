// The program-wide handler for errors no command catches, and what start-up sets for the whole
// program (Italian texts and locale, font substitutes).

#include "app/application.h"
#include "app/startup.h"
#include "archive/recordfile.h"
#include "core/backup/backupwriter.h"
#include "core/backup/restore.h"
#include "kit/messagebox.h"
#include "tests/core/backup/backupfixture.h"
#include "tests/support/testenvironment.h"

#include <QCoreApplication>
#include <QDate>
#include <QFont>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <stdexcept>

namespace {
// A button whose click handler fails the way a command's unexpected error would.
class FailingButton : public QPushButton {
public:
    // The handler is stored and called from a slot, so whatever it throws leaves through Qt's
    // signal and event delivery, the same route an error in a real button's command takes. A
    // direct call from the test would bypass the handler being tested.
    explicit FailingButton(std::function<void()> fail) : m_fail(std::move(fail)) {
        connect(this, &QPushButton::clicked, this, [this] { m_fail(); });
    }

private:
    std::function<void()> m_fail;
};
} // namespace

// main runs these tests under the program's own Application object, because the tests on thrown
// errors need it. No test clears the list of shown message boxes itself, so the counts rely on
// each test and data row starting with a new environment.
class TestApplication : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> env;

private slots:
    void init() { env = std::make_unique<TestEnvironment>(); }
    // Releasing here ends the old environment before init builds the next; assignment alone would
    // construct the new one while the old was still alive.
    void cleanup() { env.reset(); }

    // The rows pin a rule on character codes: a full stop is added only when the last character's
    // code is above that of the full stop, 0x2E. So "/" (0x2F), "5" (0x35), "?" (0x3F) and "à"
    // (0xE0) gain one, while "-" (0x2D), ")" (0x29), "!" (0x21) and "." itself do not. Empty text
    // stays empty.
    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << QStringLiteral("File non trovato") << QStringLiteral("File non trovato.");
        QTest::newRow("digit") << QStringLiteral("Errore 5") << QStringLiteral("Errore 5.");
        QTest::newRow("full stop") << QStringLiteral("Fatto.") << QStringLiteral("Fatto.");
        QTest::newRow("question mark, above the full stop")
            << QStringLiteral("Perché?") << QStringLiteral("Perché?.");
        QTest::newRow("exclamation mark, below it")
            << QStringLiteral("Attenzione!") << QStringLiteral("Attenzione!");
        QTest::newRow("closing bracket, below it")
            << QStringLiteral("Errore (5)") << QStringLiteral("Errore (5)");
        QTest::newRow("slash, just above it") << QStringLiteral("a/") << QStringLiteral("a/.");
        QTest::newRow("hyphen, just below it") << QStringLiteral("a-") << QStringLiteral("a-");
        QTest::newRow("accented letter") << QStringLiteral("Città") << QStringLiteral("Città.");
        QTest::newRow("empty") << QString() << QString();
    }

    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(UncaughtErrorText(message), shown);
    }

    void uncaughtErrorsAreShownAndTheProgramCarriesOn_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("archive error") << 0 << QStringLiteral("Impossibile aprire l'archivio.");
        QTest::newRow("standard exception") << 1 << QStringLiteral("Valore fuori dall'intervallo.");
        QTest::newRow("anything else") << 2 << QStringLiteral("Si è verificato un errore imprevisto.");
    }

    void uncaughtErrorsAreShownAndTheProgramCarriesOn() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        int clicks = 0;
        FailingButton button([&] {
            ++clicks;
            // This text has no full stop and is expected with one, while the next already ends in
            // one and must not get a second. The thrown int carries no text, so a fixed message is
            // expected.
            if (kind == 0)
                throw ArchiveError("Impossibile aprire l'archivio");
            if (kind == 1)
                throw std::out_of_range("Valore fuori dall'intervallo.");
            throw 42;
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Plain);
        QCOMPARE(MessageBox::shown().first().text, shown);

        // The screen is still there and still answers.
        QTest::mouseClick(&button, Qt::LeftButton);
        // The count goes up before the throw, so 2 proves that the second click reached the
        // handler again and was not swallowed.
        QCOMPARE(clicks, 2);
        QCOMPARE(MessageBox::shown().size(), 2);
    }

    void startUpSetsItalianAndTheFontSubstitutes() {
        // Locale and font substitutes are state of the whole process, so they stay set for the
        // tests that run after this one. A default-constructed QLocale reads that shared default.
        PrepareApplication(*qApp);
        QCOMPARE(QLocale().language(), QLocale::Italian);
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        QCOMPARE(QLocale().firstDayOfWeek(), Qt::Monday);
        QCOMPARE(QLocale().monthName(3), QStringLiteral("marzo"));
        // Qt's own buttons speak Italian.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
        // QFont::substitute returns the family name itself when no substitute is registered, so a
        // missing entry would show up as "arial" here. Lower-casing makes the check ignore the
        // case of the registered name.
        QCOMPARE(QFont::substitute(QStringLiteral("Arial")).toLower(), QStringLiteral("liberation sans"));
        QCOMPARE(QFont::substitute(QStringLiteral("Courier New")).toLower(),
                 QStringLiteral("liberation mono"));
        QCOMPARE(QFont::substitute(QStringLiteral("Verdana")).toLower(), QStringLiteral("dejavu sans"));
        QCOMPARE(QFont::substitute(QStringLiteral("Tahoma")).toLower(), QStringLiteral("dejavu sans"));
    }

    // A restore killed half way through its swap is finished before anything opens an archive, and
    // the user is told; a start with nothing to finish says nothing.
    void startFinishesAnInterruptedRestore() {
        // The zip lies outside the program folder, so neither the changes to that folder nor the
        // swap touch it.
        QTemporaryDir stick;
        const QString zip = stick.filePath(QStringLiteral("nuovi.zip"));
        FillProgramFolder(env->folder());
        Backup::WriteBackup(env->folder(), zip, TestEnvironment::defaultNow());
        // Taken after the backup and before the changes, so this is the content the finished
        // restore must bring back.
        const QMap<QString, QByteArray> restored = Snapshot(env->folder());
        ChangeProgramFolder(env->folder());

        // Not derived from std::exception, so a handler for standard exceptions in the restore
        // would not catch it.
        struct Killed {};
        int moves = 0;
        Backup::WatchRestoreStepsForTests([&moves](int, bool swapping) {
            // Only steps reported as swapping are counted: the first three pass and the fourth
            // throws, leaving some files moved and others not.
            if (swapping && ++moves == 4)
                throw Killed();
        });
        QVERIFY_THROWS_EXCEPTION(Killed, Backup::RestoreBackup(zip, env->folder()));
        // The hook holds a reference to the local counter, so it must be removed before this
        // function ends.
        Backup::WatchRestoreStepsForTests({});
        // The archive is absent at this point, which proves the stop fell inside the swap and not
        // before or after it.
        QVERIFY(!QFile::exists(env->file(QStringLiteral("Schedario_Armi.pro"))));

        RecoverInterruptedRestore();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Information);
        QVERIFY(MessageBox::shown().first().text.startsWith(
            QStringLiteral("Il ripristino di un backup era stato interrotto")));
        // Equality with the earlier snapshot shows that recovery carries the restore through to
        // the backup's content and does not go back to the changed folder.
        QVERIFY(Snapshot(env->folder()) == restored);

        // The first call must leave nothing pending, so the count stays at 1.
        RecoverInterruptedRestore();
        QCOMPARE(MessageBox::shown().size(), 1);
    }
};

int main(int argc, char* argv[]) {
    // Built before the test object and so destroyed after it, which keeps the application alive
    // for as long as any widget or environment of the tests.
    Application application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
