// The import screen driven as a user would: the start menu's button, the archive and the file, the
// columns' fields, the separator, the preview with the unreadable cells marked, the import and its
// summary or its "Annulla", the Tab key's round, and our own exports of shooters and weapons read
// back into an empty program as the very cards they came from.

#include "app/frmavvio.h"
#include "archive/archives.h"
#include "import/frmimporta.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "output/frmexparmi.h"
#include "output/frmexptiratori.h"
#include "output/workprogress.h"
#include "tests/support/testenvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
using S = ShooterLayout;
using W = WeaponLayout;

// Reads the archive from disk with an object of its own, so a test sees what the import really
// stored and not what the screen holds. The cards come in the order ReadAll() passes them, which
// the tests rely on when they index the list.
QList<TSchedaTiratore> Shooters() {
    QList<TSchedaTiratore> cards;
    ShooterArchive archive;
    archive.Open();
    archive.ReadAll([&](int, const TSchedaTiratore& card) { cards.append(card); });
    archive.Close();
    return cards;
}

// Gives the texts of the boxes recorded so far, in order. A test that exports first calls
// MessageBox::clearShown() before the import, so that comparing the whole list also proves that
// the import showed one message and no more.
QStringList MessageTexts() {
    QStringList texts;
    for (const MessageBox::Shown& box : MessageBox::shown())
        texts.append(box.text);
    return texts;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the archive out with the export screen's .xlsx button, or its document's button, to path.
template <class Exporter> void ExportArchive(const QString& path, bool workbook) {
    Exporter exporter(nullptr);
    exporter.show();
    // The export waits until the grid is filled. A QVERIFY that fails in this helper leaves only
    // the helper: the failure is recorded, but the calling test goes on.
    QVERIFY(QTest::qWaitFor([&] { return exporter.gridFilled(); }));
    // The file name and the answer are set before the click because the export asks for them while
    // the click is being handled.
    FileDialog::setNextFileName(path);
    // The document asks first whether to export; neither offers to open the file here.
    MessageBox::setNextConfirmation(!workbook);
    // The word "template" is needed because the type of exporter depends on the template's
    // parameter; without it the compiler would read the "<" after findChild as a comparison.
    QTest::mouseClick(exporter.template findChild<QToolButton*>(workbook ? QStringLiteral("cmdEsportaXlsx")
                                                                         : QStringLiteral("cmdEsporta")),
                      Qt::LeftButton);
    QVERIFY(QFile::exists(path));
}

// Does the whole import with the screen's other choices left as they are. The file comes first,
// since choosing it fills the columns, and cellChoice is an index in cboCelle that must be set
// before the import starts. The last click returns when the import has ended, so the caller can
// look at messages and archives at once.
void ImportFile(QWidget& screen, const QString& path, int cellChoice) {
    FileDialog::setNextFileName(path);
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdFile")), Qt::LeftButton);
    screen.findChild<QComboBox*>(QStringLiteral("cboCelle"))->setCurrentIndex(cellChoice);
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdImporta")), Qt::LeftButton);
}
} // namespace

// Drives the real screens through their widgets, found by object name, with files and archives
// kept in an environment made anew for each test. Answers to file dialogs and confirmations are
// set before the click that needs them, because the click does not return until the work is done.
// Results are then read from three places: the widgets, the recorded message boxes and the
// archives on disk. The round trips go from archive to export to an emptied program and back
// through the import.
class TestFrmImporta : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;

private slots:
    // Runs before each test and before each data row too, so the xlsx and xls round trips do not
    // see each other's archives.
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void theStartMenuOpensTheScreen() {
        TfrmAvvio menu;
        auto* button = menu.findChild<QToolButton*>(QStringLiteral("btnImporta"));
        QVERIFY(button);
        QCOMPARE(button->accessibleName(), QStringLiteral("Importa da foglio di calcolo"));
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        QString opened;
        // The handler stands in for the user while the modal screen is open and only notes which
        // dialog came up. It has to be pushed before the click that opens it.
        Modal::pushHandler([&](QDialog& dialog) { opened = dialog.objectName(); });
        button->click();
        QCOMPARE(opened, QStringLiteral("TfrmImporta"));
    }

    void aCsvIsPreviewedAndImported() {
        // The fixture is copied into the environment, so the import works on a file of its own and
        // the source tree stays untouched.
        const QString path = env->file(QStringLiteral("soci.csv"));
        QVERIFY(QFile::copy(QStringLiteral(RADAVADI_TEST_FIXTURES "/import/soci.csv"), path));
        TfrmImporta screen(nullptr);
        FileDialog::setNextFileName(path);
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdFile")), Qt::LeftButton);
        // Nobody has picked a separator or a field yet: the screen has found the semicolon and
        // matched the headers by itself.
        QCOMPARE(screen.findChild<QComboBox*>(QStringLiteral("cboSeparatore"))->currentText(),
                 QStringLiteral("Punto e virgola (;)"));
        QCOMPARE(screen.findChild<QComboBox*>(QStringLiteral("cboCampo1"))->currentText(),
                 QStringLiteral("Cognome"));
        QCOMPARE(screen.findChild<QComboBox*>(QStringLiteral("cboCampo4"))->currentText(),
                 QStringLiteral("Codice fiscale"));
        auto* preview = screen.findChild<QTableWidget*>(QStringLiteral("tblAnteprima"));
        QCOMPARE(preview->rowCount(), 3);
        // The preview shows the archive's fields, not the file's columns. Surname and name share
        // its first column, which is why the fiscal code, fourth in the file, stands at index 2
        // here.
        QCOMPARE(preview->horizontalHeaderItem(0)->text(), QStringLiteral("Cognome e nome"));
        QCOMPARE(preview->item(0, 0)->text(), QString::fromUtf8("Niccolò Anna Maria"));
        QCOMPARE(preview->item(0, 2)->text(), QStringLiteral("RSSMRA70C12H501C"));
        // February has no 31st, so this cell of the third row cannot be read. The reason is in its
        // tooltip, and its colour must differ from that of its neighbour in the same row, which is
        // fine.
        const QTableWidgetItem* bad = preview->item(2, 1);
        QCOMPARE(bad->toolTip(), QStringLiteral("data non riconosciuta: 31/02/1980"));
        QVERIFY(bad->background().color() != preview->item(2, 0)->background().color());

        // Changing a column's field changes the preview.
        screen.findChild<QComboBox*>(QStringLiteral("cboCampo5"))->setCurrentIndex(0);
        QCOMPARE(preview->columnCount(), 5);

        MessageBox::setNextConfirmation(false); // the discarded rows are not saved
        // With the first choice of cboCelle a row with an unreadable cell is left out whole: of
        // the three rows two are added and one is discarded.
        screen.findChild<QComboBox*>(QStringLiteral("cboCelle"))->setCurrentIndex(0);
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdImporta")), Qt::LeftButton);
        // value(0) gives an empty string when no box was shown, so the test fails here instead of
        // reading past the end of the list. Only the start is compared because the message may go
        // on after the counts.
        QVERIFY(MessageTexts().value(0).startsWith(
            QStringLiteral("2 schede aggiunte, 0 aggiornate, 1 scartate.")));
        const QList<TSchedaTiratore> cards = Shooters();
        // The size is checked before the list is indexed; QCOMPARE leaves the test when it fails,
        // so cards[1] is never read from a shorter list.
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[1].text(S::Quota), QStringLiteral("1250,00"));
        QCOMPARE(cards[1].text(S::Citta), QString()); // the column was set not to be imported
        // The choice is remembered for the next file with these headers.
        TfrmImporta again(nullptr);
        FileDialog::setNextFileName(path);
        // This is a new screen in the same environment, so the field left out for column 5 can
        // only come from what the first screen stored. Index 0 is the entry for a column that is
        // not imported.
        QTest::mouseClick(again.findChild<QPushButton*>(QStringLiteral("cmdFile")), Qt::LeftButton);
        QCOMPARE(again.findChild<QComboBox*>(QStringLiteral("cboCampo5"))->currentIndex(), 0);
    }

    void ourOwnExportsComeBackAsTheSameCards_data() {
        QTest::addColumn<bool>("workbook");
        QTest::newRow("xlsx") << true;
        QTest::newRow("xls document") << false;
    }
    void ourOwnExportsComeBackAsTheSameCards() {
        QFETCH(bool, workbook);
        // Several of these values change easily on the way: 00184 and 000123 lose their zeros if a
        // cell is read as a number, "<", ">" and "&" must be escaped in a workbook's XML, and "ì"
        // and "€" need the right encoding both when written and when read.
        const QList<std::pair<S::Field, const char*>> texts = {{S::Tiratore, "Rossi Mario"},
                                                               {S::Sesso, "M"},
                                                               {S::DataNasc, "12/03/1970"},
                                                               {S::Cittadinanza, "Italiana"},
                                                               {S::LuogoNasc, "Forlì"},
                                                               {S::Indirizzo, "Via Roma 1"},
                                                               {S::Citta, "Bologna"},
                                                               {S::Cap, "00184"},
                                                               {S::Nazione, "Italia"},
                                                               {S::CodFisc, "RSSMRA70C12H501C"},
                                                               {S::Gruppo, "A+"},
                                                               {S::Professione, "Armaiolo"},
                                                               {S::Studio, "31/01/2027"},
                                                               {S::Ente, "FITAV"},
                                                               {S::Email, "m.rossi@example.it"},
                                                               {S::Tel, "051 123456"},
                                                               {S::Cel, "333 1234567"},
                                                               {S::Tessera, "000123"},
                                                               {S::Quota, "1250,50"},
                                                               {S::InizioTes, "01/01/2026"},
                                                               {S::FineTes, "31/12/2026"},
                                                               {S::Armi, "calibro <9mm> & ottica"},
                                                               {S::Porto, "Uso sportivo"},
                                                               {S::InizioPor, "02/02/2025"},
                                                               {S::FinePor, "02/02/2030"},
                                                               {S::Note, "Socio € fondatore"}};
        TSchedaTiratore card;
        for (const auto& [field, text] : texts)
            card.setText(field, QString::fromUtf8(text));
        // The second card has almost all its fields empty, so it shows that an empty cell comes
        // back as an empty field and that a fee of 0,00 is kept as it is.
        TSchedaTiratore second;
        second.setText(S::Tiratore, QStringLiteral("Bianchi Anna"));
        second.setText(S::Quota, QStringLiteral("0,00"));
        {
            ShooterArchive archive;
            archive.Open();
            archive.Append(card);
            archive.Append(second);
            archive.Close();
        }
        const QString exported =
            env->file(workbook ? QStringLiteral("uscita.xlsx") : QStringLiteral("Archivio_Tiratori.xls"));
        ExportArchive<TfrmExpTiratori>(exported, workbook);
        // The export is renamed before it is read back, so the import has to recognise it by
        // something other than the name it was written under.
        const QString moved =
            env->file(workbook ? QStringLiteral("copia.xlsx") : QStringLiteral("copia.xls"));
        QVERIFY(QFile::rename(exported, moved));
        // Removing the archive leaves an empty program, so both cards must count as added. It can
        // go only after the export, which reads from it.
        QVERIFY(QFile::remove(env->file(QStringLiteral("Archivio_Tiratori.pro"))));
        // Boxes shown during the export are dropped here, or they would be in the list compared
        // after the import.
        MessageBox::clearShown();

        TfrmImporta screen(nullptr);
        ImportFile(screen, moved, 0);
        QCOMPARE(MessageTexts(), QStringList{QStringLiteral("2 schede aggiunte, 0 aggiornate, 0 scartate.")});
        const QList<TSchedaTiratore> cards = Shooters();
        QCOMPARE(cards.size(), 2);
        if (!workbook)
            card.setText(S::Sesso, QString()); // the document carries no sex
        // The fields are compared one by one first, so a failure shows the text that differs; the
        // bytes below then cover the whole record as it is stored.
        for (int field = 0; field < S::FieldCount; ++field)
            QCOMPARE(cards[0].text(S::Field(field)), card.text(S::Field(field)));
        QCOMPARE(cards[0].bytes(), card.bytes());
        QCOMPARE(cards[1].bytes(), second.bytes());
    }

    // Every field a weapon's workbook carries comes back; the attachments are not exported.
    void ourWeaponWorkbookComesBackAsTheSameCards() {
        const QList<std::pair<W::Field, const char*>> texts = {
            {W::Arma, "Beretta 92 FS"},
            {W::Accessori, "Ottica & <laser>"},
            {W::Calibro, "9x21"},
            {W::Anno, "1998"},
            {W::Matricola, "BER12345Z"},
            {W::Peso, "0,95"},
            {W::Componenti, "Due caricatori"},
            {W::Dimensioni, "217 mm"},
            {W::Munizioni, "Pistola"},
            {W::Luogo, "Armadio blindato"},
            {W::Proprietario, "Rossi Mario"},
            {W::CodFisc, "RSSMRA70C12H501C"},
            {W::Recapito, "333 1234567"},
            {W::Note, "Revisionata € 40"},
            {W::Prezzo, "1250,50"},
        };
        TSchedaArma card;
        for (const auto& [field, text] : texts)
            card.setText(field, QString::fromUtf8(text));
        // Set apart from the list above because its text comes from a function and is not a
        // literal.
        card.setText(W::Segnala, ForSaleYes());
        TSchedaArma second;
        second.setText(W::Arma, QStringLiteral("Fucile"));
        second.setText(W::Matricola, QStringLiteral("A-1"));
        {
            WeaponArchive archive;
            archive.Open();
            archive.Append(card);
            archive.Append(second);
            archive.Close();
        }
        const QString exported = env->file(QStringLiteral("armi.xlsx"));
        ExportArchive<TfrmExpArmi>(exported, true);
        // As with the shooters, the archive has to be gone before the import, or the summary could
        // not be two cards added to an empty one.
        QVERIFY(QFile::remove(env->file(QStringLiteral("Schedario_Armi.pro"))));
        MessageBox::clearShown();

        TfrmImporta screen(nullptr);
        // The screen starts on the shooters. The weapons are chosen before the file, so that its
        // headers are matched with the weapons' fields from the start.
        screen.findChild<QRadioButton*>(QStringLiteral("rbArmi"))->click();
        ImportFile(screen, exported, 0);
        QCOMPARE(MessageTexts(), QStringList{QStringLiteral("2 schede aggiunte, 0 aggiornate, 0 scartate.")});
        QList<TSchedaArma> cards;
        // Opened only now, after the import has finished writing, so that it reads the new file
        // and not the one removed above.
        WeaponArchive archive;
        archive.Open();
        archive.ReadAll([&](int, const TSchedaArma& weapon) { cards.append(weapon); });
        archive.Close();
        QCOMPARE(cards.size(), 2);
        // The loop takes in the fields that were never set as well: they are empty in the card and
        // must be empty in what comes back.
        for (int field = 0; field < W::FieldCount; ++field)
            QCOMPARE(cards[0].text(W::Field(field)), card.text(W::Field(field)));
        QCOMPARE(cards[0].bytes(), card.bytes());
        QCOMPARE(cards[1].bytes(), second.bytes());
    }

    // Picking another separator reads the file again: a semicolon file read with commas has one
    // column, and picking the semicolon back gives the columns and the preview back.
    void changingTheSeparatorReadsTheFileAgain() {
        const QString path = env->file(QStringLiteral("soci.csv"));
        QVERIFY(QFile::copy(QStringLiteral(RADAVADI_TEST_FIXTURES "/import/soci.csv"), path));
        TfrmImporta screen(nullptr);
        FileDialog::setNextFileName(path);
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdFile")), Qt::LeftButton);
        auto* separator = screen.findChild<QComboBox*>(QStringLiteral("cboSeparatore"));
        auto* columns = screen.findChild<QTableWidget*>(QStringLiteral("tblColonne"));
        auto* preview = screen.findChild<QTableWidget*>(QStringLiteral("tblAnteprima"));
        // tblColonne has one row for each column of the file, seven with the right separator.
        QCOMPARE(columns->rowCount(), 7);
        // The text is copied, not the item, because reading the file again fills the preview anew
        // and the old item may no longer exist.
        const QString surname = preview->item(0, 0)->text();

        // The comma is the entry just below the semicolon in the list, so one press of Down
        // reaches it and one press of Up, further on, goes back.
        QTest::keyClick(separator, Qt::Key_Down); // "Virgola (,)", as a user picks it
        QCOMPARE(separator->currentText(), QStringLiteral("Virgola (,)"));
        QCOMPARE(columns->rowCount(), 1);    // the header line has no comma
        QCOMPARE(preview->columnCount(), 0); // and it matches no field

        QTest::keyClick(separator, Qt::Key_Up);
        QCOMPARE(columns->rowCount(), 7);
        QCOMPARE(preview->item(0, 0)->text(), surname);
    }

    // "Annulla" while the cards are stored: both archives stay byte for byte, nothing is announced
    // as imported and the screen tells the user so.
    void annullaLeavesTheArchivesAsTheyWere() {
        ShooterArchive archive;
        archive.Open();
        // One empty card is enough to give the archive a file whose bytes can be compared
        // afterwards.
        archive.Append(TSchedaTiratore());
        archive.Close();
        const QString shooters = env->file(QStringLiteral("Archivio_Tiratori.pro"));
        const QByteArray before = FileBytes(shooters);
        const QString path = env->file(QStringLiteral("soci.csv"));
        QVERIFY(QFile::copy(QStringLiteral(RADAVADI_TEST_FIXTURES "/import/soci.csv"), path));
        TfrmImporta screen(nullptr);
        bool changed = false;
        // Connected before the import, so that a signal sent at any moment of it would be caught.
        connect(&screen, &TfrmImporta::archiveChanged, this, [&] { changed = true; });
        WorkProgress::setShowAtOnceForTests(true);
        // The progress window comes up while the cards are stored; its button is pressed at once.
        bool pressed = false;
        // A timer has to do the pressing, because ImportFile() does not return until the import is
        // over. With an interval of 0 it fires whenever events are processed, also while the cards
        // are being stored.
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(window);
                // Once the button has been pressed the later ticks do nothing, so it is clicked
                // only once even if the window stays up for a while.
                if (!progress || !progress->isVisible() || pressed)
                    continue;
                auto* annulla = progress->findChild<QPushButton*>();
                QCOMPARE(annulla->text(), QStringLiteral("Annulla"));
                QTest::mouseClick(annulla, Qt::LeftButton);
                pressed = true;
            }
        });
        watcher.start(0);
        ImportFile(screen, path, 1);
        // Switched back before the first check below: a check that fails leaves the test at once,
        // and the setting would stay on for the tests that follow.
        WorkProgress::setShowAtOnceForTests(false);
        // Checked first because without a press the import would simply run to its end, and the
        // failures after it would point to the wrong cause.
        QVERIFY(pressed);
        QCOMPARE(MessageTexts(),
                 QStringList{QStringLiteral("Importazione annullata: l'archivio non è cambiato.")});
        // Cancelling is the user's own choice, so the box is an information and not a warning or
        // an error.
        QCOMPARE(MessageBox::shown().value(0).kind, MessageBox::Kind::Information);
        QVERIFY(!changed);
        QCOMPARE(FileBytes(shooters), before);
        // This test never creates the weapons' archive, so for it to stay as it was means that the
        // file still does not exist.
        QVERIFY(!QFile::exists(env->file(QStringLiteral("Schedario_Armi.pro"))));
    }

    // Tab goes round the controls in the order they are read, each list of fields of the columns
    // included, and every one of them is named for a screen reader.
    void tabGoesRoundTheControlsInOrder() {
        const QString path = env->file(QStringLiteral("soci.csv"));
        QVERIFY(QFile::copy(QStringLiteral(RADAVADI_TEST_FIXTURES "/import/soci.csv"), path));
        TfrmImporta screen(nullptr);
        FileDialog::setNextFileName(path);
        // The file is loaded before the round begins because the lists cboCampo1 to cboCampo7
        // belong to its seven columns.
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdFile")), Qt::LeftButton);
        screen.show();
        screen.activateWindow();
        // Keyboard focus needs an active window, and the window system activates it some time
        // after the request, so the test waits for it.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &screen; }));
        screen.findChild<QRadioButton*>(QStringLiteral("rbTiratori"))->setFocus();
        QStringList round;
        // The round has 17 stops, and the 18th pass finds the first one again and ends the loop.
        // The limit of 20 keeps a round that never closes from running for ever; its longer list
        // then fails the comparison.
        for (int presses = 0; presses < 20; ++presses) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            if (!round.isEmpty() && focus->objectName() == round.first())
                break;
            round.append(focus->objectName());
            // The message gives the object's name, so a control without an accessible name can be
            // told at once.
            QVERIFY2(!QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name).isEmpty(),
                     qPrintable(focus->objectName()));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // As one line, so that a failure shows where the round goes astray.
        QCOMPARE(round.join(u' '), QStringLiteral("rbTiratori cmdFile cboSeparatore cboCodifica tblColonne "
                                                  "cboCampo1 cboCampo2 cboCampo3 cboCampo4 cboCampo5 "
                                                  "cboCampo6 cboCampo7 tblAnteprima cboDuplicati cboCelle "
                                                  "cmdImporta cmdChiudi"));
    }
};

// Supplies main() with a QApplication, which the widgets of these tests need before any of them is
// created.
QTEST_MAIN(TestFrmImporta)
#include "test_frmimporta.moc"
