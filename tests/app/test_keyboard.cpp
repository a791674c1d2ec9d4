// A whole working session without the mouse: every key goes where a real keyboard sends it, to the
// widget that has the focus. From the login to the start menu, into the shooter editor, a card
// typed field by field with Enter (the dates through the date picker), saved, found again with the
// search, printed as a list and recalled into the editor.

#include "app/frmavvio.h"
#include "app/frmpassword.h"
#include "app/shell.h"
#include "archive/archives.h"
#include "core/access/passwordfile.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "output/reportrenderer.h"
#include "shooters/frmtiratori.h"
#include "tests/output/reportpdftext.h"
#include "tests/support/testenvironment.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace {

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<no focus>");
}

// A key pressed on the keyboard: it goes to the widget that has the focus.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the focus");
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

void type(const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the focus");
    typeText(focus, text);
}

// Tab (or Shift+Tab) until the focus is on the named control; fails if a whole round of the window
// never gets there.
void tabTo(const QString& objectName, int key = Qt::Key_Tab) {
    for (int presses = 0; presses < 80 && focusName() != objectName; ++presses) {
        // In a date field Tab opens the date picker instead of moving on.
        const auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY2(!field || !field->isReadOnly(), qPrintable(focusName()));
        press(key);
    }
    QCOMPARE(focusName(), objectName);
}

// Waits until the window is the one the keyboard types into.
bool becomesActive(QWidget& window) {
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

// Presses the key that opens a per-use screen. The screen comes up active, as the desktop makes a
// new modal window, and `drive` works it by keys too; once it has closed, the desktop gives the
// keyboard back to the window that opened it.
void openWith(int key, std::function<void(QDialog&)> drive) {
    QWidget* opener = QApplication::activeWindow();
    QVERIFY(opener);
    Modal::pushHandler([drive = std::move(drive)](QDialog& dialog) {
        dialog.activateWindow();
        QVERIFY(becomesActive(dialog));
        drive(dialog);
    });
    press(key);
    QCOMPARE(Modal::pendingHandlers(), 0);
    opener->activateWindow();
    QVERIFY(becomesActive(*opener));
}

// One field of the card: what is typed into it, or the keys that pick its date in the date
// picker, and what the archive then holds.
struct CardField {
    TSchedaTiratore::Field field;
    const char* control;
    QString typed;
    QList<int> calendarKeys;
    QString stored;
};

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> env;

    // A key in a date field opens the date picker, whose calendar has the focus on today: the keys
    // move the day, then Enter imports it, or Tab leads to Importa and Space presses it.
    void pickDate(const QList<int>& keys, bool byImportButton) {
        openWith(Qt::Key_Space, [&](QDialog& picker) {
            // The calendar's own day grid has the focus.
            auto* calendar = picker.findChild<QCalendarWidget*>(QStringLiteral("calAppuntamenti"));
            QVERIFY(qobject_cast<QAbstractItemView*>(QApplication::focusWidget()));
            QVERIFY(calendar->isAncestorOf(QApplication::focusWidget()));
            for (int key : keys)
                press(key);
            if (byImportButton) {
                tabTo(QStringLiteral("btnImportaData"));
                press(Qt::Key_Space);
            } else {
                press(Qt::Key_Return);
            }
            QCOMPARE(picker.result(), int(QDialog::Accepted));
        });
    }

private slots:
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() {
        ReportOutput::setTestPdf(QString());
        env.reset();
    }

    void fromTheLoginToAPrintedListWithoutTheMouse() {
        PasswordFile::placeInitialFile(PasswordFile::defaultPath(), QStringLiteral("Poligono"));
        const QString pdf = env->file(QStringLiteral("elenco.pdf"));
        ReportOutput::setTestPdf(pdf);
        ReportOutput::clearRequests();

        Shell shell;
        shell.start();
        QVERIFY(becomesActive(shell.login()));
        QCOMPARE(focusName(), QStringLiteral("txtPassword"));
        type(QStringLiteral("poligono"));
        press(Qt::Key_Return);

        // The start menu: Tab to the shooters and Space.
        QVERIFY(becomesActive(shell.startMenu()));
        QVERIFY(!shell.login().isVisible());
        tabTo(QStringLiteral("btnTiratori"));
        press(Qt::Key_Space);

        // The editor opens on a new card with the focus on the name. The card, field by field.
        TfrmTiratori& editor = shell.shooters();
        QVERIFY(becomesActive(editor));
        QVERIFY(!shell.startMenu().isVisible());
        using F = TSchedaTiratore;
        const auto same = [](F::Field field, const char* control, const char* text) {
            return CardField{field, control, QString::fromUtf8(text), {}, QString::fromUtf8(text)};
        };
        const auto date = [](F::Field field, const char* control, QList<int> keys, const char* stored) {
            return CardField{field, control, QString(), std::move(keys), QLatin1String(stored)};
        };
        const QList<CardField> card = {
            same(F::Tiratore, "txtTiratore", "Rossi Mario"),
            {F::Sesso, "txtSesso", QStringLiteral("m"), {}, QStringLiteral("M")},
            same(F::DataNasc, "txtDataNasc", "01/02/1970"),
            same(F::Cittadinanza, "txtCittadinanza", "Italiana"),
            same(F::LuogoNasc, "txtLuogoNasc", "Roma"),
            same(F::Indirizzo, "txtIndirizzo", "Via Roma 1"),
            same(F::Citta, "txtCitta", "Città di Castello"),
            same(F::Cap, "txtCap", "06012"),
            same(F::Nazione, "txtNazione", "Italia"),
            {F::CodFisc,
             "txtCodFisc",
             QStringLiteral("rssmra70b01h501s"),
             {},
             QStringLiteral("RSSMRA70B01H501S")},
            same(F::Gruppo, "txtGruppo", "0+"),
            same(F::Professione, "txtProfessione", "Armaiolo"),
            date(F::Studio, "txtStudio", {Qt::Key_Right}, "18/12/2026"),
            same(F::Ente, "txtEnte", "FITAV"),
            same(F::Email, "txtEmail", "mario@example.org"),
            same(F::Tel, "txtTel", "06 1234567"),
            same(F::Cel, "txtCel", "333 1234567"),
            same(F::Tessera, "txtTessera", "T-42"),
            {F::Quota, "txtQuota", QStringLiteral("7,5"), {}, QStringLiteral("7,50")},
            date(F::InizioTes, "txtInizioTes", {Qt::Key_Left}, "16/12/2026"),
            date(F::FineTes, "txtFineTes", {Qt::Key_PageDown}, "17/01/2027"),
            same(F::Armi, "txtArmi", "Beretta 92"),
            same(F::Porto, "txtPorto", "Uso sportivo"),
            date(F::InizioPor, "txtInizioPor", {Qt::Key_Down}, "24/12/2026"),
            same(F::FinePor, "txtFinePor", ""),
            same(F::Note, "txtNote", "Socio dal 2020"),
        };
        for (const CardField& field : card) {
            QCOMPARE(focusName(), QLatin1String(field.control));
            if (!field.calendarKeys.isEmpty())
                pickDate(field.calendarKeys, field.field == F::InizioPor);
            else
                type(field.typed);
            if (field.field != F::Note)
                press(Qt::Key_Return);
        }

        // Saved from the toolbar, reached with Tab from the notes.
        tabTo(QStringLiteral("cmdSalva"));
        press(Qt::Key_Space);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio."));
        QCOMPARE(focusName(), QStringLiteral("cmdSalva"));

        ShooterArchive archive;
        archive.Open();
        QCOMPARE(archive.Count(), 1);
        const TSchedaTiratore stored = archive.Read(1);
        archive.Close();
        for (const CardField& field : card)
            QCOMPARE(stored.text(field.field), field.stored);

        // A new card, then the search from the toolbar: a filter typed, Cerca, the list printed,
        // and the card recalled with Enter on its line.
        tabTo(QStringLiteral("cmdNuovo"), Qt::Key_Backtab);
        press(Qt::Key_Space);
        QCOMPARE(focusName(), QStringLiteral("txtTiratore"));
        QVERIFY(editor.findChild<QLineEdit*>(QStringLiteral("txtTiratore"))->text().isEmpty());
        tabTo(QStringLiteral("cmdTrova"), Qt::Key_Backtab);
        openWith(Qt::Key_Space, [](QDialog& search) {
            QCOMPARE(focusName(), QStringLiteral("txtTiratore"));
            type(QStringLiteral("rossi"));
            tabTo(QStringLiteral("btnCerca"));
            press(Qt::Key_Space);
            QCOMPARE(focusName(), QStringLiteral("txtTrova"));
            QCOMPARE(search.findChild<QLabel*>(QStringLiteral("lblTrovate"))->text(),
                     QStringLiteral("Il presente riepilogo contiene 1 schede"));
            tabTo(QStringLiteral("btnStampa"));
            press(Qt::Key_Space);
            tabTo(QStringLiteral("lstRecords"));
            press(Qt::Key_Return);
            QVERIFY(!search.isVisible());
        });
        QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("1"));
        QCOMPARE(editor.findChild<QLineEdit*>(QStringLiteral("txtTiratore"))->text(),
                 QStringLiteral("Rossi Mario"));

        QCOMPARE(ReportOutput::requests().size(), 1);
        QVERIFY(ReportOutput::requests().first().printed);
        const PdfText printed = ReadPdfText(pdf);
        QVERIFY(printed.find(QStringLiteral("Rossi Mario")));
        QVERIFY(printed.find(QStringLiteral("Riepilogo schede tiratori in archivio")));
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
