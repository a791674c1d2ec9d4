/*
 * Drives the shooter editor the way a user does, with clicks, keys and modal dialogs, and checks
 * both the screen and the bytes left on disk. A test first sets up a TestEnvironment, writes an
 * archive of fixed-size records where it needs one, and shows the Editor fixture. It then presses
 * the command buttons and compares the position label, the fields and the recorded message boxes.
 * Tests that save read the archive back and cut it at multiples of RecordSize to look at single
 * cards. Photos live beside it under the card's number, so navigation, saving and duplicating are
 * checked against them too.
 */
#include "archive/archives.h"
#include "common/programfolder.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "kit/photobox.h"
#include "tests/shooters/editorfixture.h"
#include "tests/support/testenvironment.h"
#include "tools/frmcalendario.h"

#include <QCalendarWidget>
#include <QImageReader>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>

namespace {
// The tests write the archive under this name before the editor looks for it and read the same
// file back afterwards, so the name must match the one the editor opens.
QString archivePath(const TestEnvironment& env) {
    return env.file(QStringLiteral("Archivio_Tiratori.pro"));
}

QString emptyArchive() {
    return QStringLiteral("L'archivio non contiene nessuna scheda.");
}

QList<MessageBox::Shown> boxes() {
    return MessageBox::shown();
}

// Looks at the last box alone and is false when there is none. A test that must rule out further
// boxes checks the size of boxes() as well.
bool lastBoxIs(MessageBox::Kind kind, const QString& text) {
    const auto shown = MessageBox::shown();
    return !shown.isEmpty() && shown.constLast().kind == kind && shown.constLast().text == text;
}

// Puts today's date into a date field through the picker, as the user does with a key.
void pickToday(const Editor& editor, const char* name) {
    // The handler has to be queued first: the key opens a modal dialog, and keyClick does not
    // return until that dialog is closed. No day is chosen in the calendar, so the button takes
    // the one it opens on. The save test expects 17/12/2026 from it, so "today" must be a fixed
    // day.
    Modal::pushHandler([](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnImportaData")), Qt::LeftButton);
    });
    editor.field(name)->setFocus();
    QTest::keyClick(editor.field(name), Qt::Key_D);
}

// The seven fields a card cannot be saved without, typed as a user would.
void fillMandatory(const Editor& editor) {
    // The values are untidy on purpose, to show what saving makes of them: "  Rossi Mario  " is
    // stored without its blanks, "m" as "M" and "7,5" as "7,50". Cards made by numberedRecord lack
    // the dates and the card number, so they need this step as well before they can be saved.
    editor.type("txtTiratore", QStringLiteral("  Rossi Mario  "));
    editor.type("txtSesso", QStringLiteral("m"));
    pickToday(editor, "txtStudio");
    editor.type("txtTessera", QStringLiteral("T-42"));
    editor.type("txtQuota", QStringLiteral("7,5"));
    pickToday(editor, "txtInizioTes");
    pickToday(editor, "txtFineTes");
}

PhotoBox* photoBox(const Editor& editor) {
    return editor.form.findChild<PhotoBox*>(QStringLiteral("imgFoto"));
}
} // namespace

// There is no init() or cleanup(): each test declares its TestEnvironment first and the Editor
// after it. Locals are destroyed in reverse order, so the editor is gone before the environment it
// works in; keep that order in new tests.
class TestTiratoriCards : public QObject {
    Q_OBJECT
private slots:
    void navigation_data();
    void navigation();
    void previousOnTheFirstCardDoesNotOpenTheArchive();
    void showCardFillsTheScreen();
    void newCardIsAppendedByteByByte();
    void storedCardIsOverwritten();
    void mandatoryFieldsInOrder_data();
    void mandatoryFieldsInOrder();
    void duplicateAppendsACopyWithoutPhotoOrAttachments();
    void duplicateNeedsAStoredCard();
    void archiveThatCannotBeOpened();
    void photoFollowsTheCard();
    void closingAndShowingAgainStartsANewCard();
    void expiredCertificateComesBackIntoTheEditor();
};

void TestTiratoriCards::navigation_data() {
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("start"); // 0: a new card on screen
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("shown"); // the position afterwards
    QTest::addColumn<bool>("emptyBox");
    // False means the text on screen must survive the command, which tells a card loaded again
    // from one left alone.
    QTest::addColumn<bool>("moved");

    // Each command reaches the shared browsing rule (every case of it is in the kit's tests): a
    // card comes up, the empty archive is reported, the number goes, or nothing happens.
    QTest::newRow("first, empty archive") << 0 << 0 << "cmdPrimo"
                                          << "" << true << false;
    QTest::newRow("first") << 3 << 2 << "cmdPrimo"
                           << "1" << false << true;
    // Starts from a new card without a number, so the command cannot lean on a current position.
    QTest::newRow("last") << 3 << 0 << "cmdUltimo"
                          << "3" << false << true;
    // The screen claims card 2 but the archive holds none: the number is cleared along with the
    // message, while the fields stay.
    QTest::newRow("next, empty archive empties the number") << 0 << 2 << "cmdAvanti"
                                                            << "" << true << false;
    QTest::newRow("next") << 3 << 2 << "cmdAvanti"
                          << "3" << false << true;
    QTest::newRow("previous") << 3 << 3 << "cmdIndietro"
                              << "2" << false << true;
    // The quiet case: no message, the same number, and the card is not read again.
    QTest::newRow("previous on the first card") << 3 << 1 << "cmdIndietro"
                                                << "1" << false << false;
}

void TestTiratoriCards::navigation() {
    QFETCH(int, cards);
    QFETCH(int, start);
    QFETCH(QString, command);
    QFETCH(QString, shown);
    QFETCH(bool, emptyBox);
    QFETCH(bool, moved);
    TestEnvironment env;
    writeArchive(archivePath(env), cards);
    Editor editor;
    QVERIFY(editor.show());
    // ShowCard sets the number without reading the archive, so a test can stand on any card, even
    // one the archive does not hold.
    if (start > 0)
        editor.form.ShowCard(start, TSchedaTiratore());
    // A marker that no stored card contains: a loaded card replaces it with "Tiratore n", so
    // finding it again proves that nothing was loaded.
    editor.field("txtTiratore")->setText(QStringLiteral("Sullo schermo"));

    editor.click(command.toLatin1().constData());
    QCOMPARE(editor.position(), shown);
    QCOMPARE(editor.text("txtTiratore"),
             moved ? QStringLiteral("Tiratore ") + shown : QStringLiteral("Sullo schermo"));
    if (emptyBox)
        QVERIFY(lastBoxIs(MessageBox::Kind::Information, emptyArchive()));
    else
        QVERIFY(boxes().isEmpty());
    // Three cards make 3 * 3349 = 10047 bytes, and the empty archive stays at 0.
    QCOMPARE(readAll(archivePath(env)).size(), cards * RecordSize); // browsing writes nothing
}

void TestTiratoriCards::previousOnTheFirstCardDoesNotOpenTheArchive() {
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    // The number is 1 although no archive exists, so the command has to decide from the number
    // alone.
    editor.form.ShowCard(1, TSchedaTiratore());
    editor.click("cmdIndietro");
    // Opening creates a missing archive, so the absence of the file is the proof that it was never
    // opened.
    QVERIFY(!QFile::exists(archivePath(env)));
    QVERIFY(boxes().isEmpty());
    // Any other command opens it, creating it when it is missing.
    editor.click("cmdAvanti");
    QVERIFY(QFile::exists(archivePath(env)));
    // With no cards to go to, the number 1 has to go as well.
    QCOMPARE(editor.position(), QString());
    QVERIFY(lastBoxIs(MessageBox::Kind::Information, emptyArchive()));
}

void TestTiratoriCards::showCardFillsTheScreen() {
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    // Focus and hint are set beforehand as witnesses: showing a card must leave both where they
    // are.
    editor.field("txtNote")->setFocus();
    editor.label("panInfo")->setText(QStringLiteral("suggerimento"));
    TSchedaTiratore card;
    card.setText(TSchedaTiratore::Tiratore, QStringLiteral("Bianchi Anna"));
    card.setText(TSchedaTiratore::Quota, QStringLiteral("12,50"));
    // An accented letter shows that text survives the way into the card's stored form and back to
    // the screen.
    card.setText(TSchedaTiratore::Citta, QStringLiteral("Forlì"));
    card.setText(TSchedaTiratore::Desc03, QStringLiteral("Porto d'armi"));
    editor.form.ShowCard(17, card);
    QCOMPARE(editor.position(), QStringLiteral("17"));
    QCOMPARE(editor.text("txtTiratore"), QStringLiteral("Bianchi Anna"));
    QCOMPARE(editor.text("txtQuota"), QStringLiteral("12,50"));
    QCOMPARE(editor.text("txtCitta"), QStringLiteral("Forlì"));
    // The card has no sex: its box must be emptied, not skipped, or the text of the card shown
    // before would stay.
    QCOMPARE(editor.text("txtSesso"), QString());
    QCOMPARE(editor.label("lblDesc03")->text(), QStringLiteral("Porto d'armi"));
    QVERIFY(editor.field("txtNote")->hasFocus());
    QCOMPARE(editor.label("panInfo")->text(), QStringLiteral("suggerimento"));
    // No photo file exists for card 17, so the blank picture takes its place.
    QVERIFY(photoBox(editor)->showsBlank());

    editor.click("cmdNuovo");
    QCOMPARE(editor.position(), QString());
    QCOMPARE(editor.text("txtTiratore"), QString());
    QCOMPARE(editor.text("txtQuota"), QStringLiteral("0,00"));
    QCOMPARE(editor.label("lblDesc03")->text(), QString());
    // Unlike ShowCard, a new card moves the focus to the first field to fill in; the hint stays
    // even so.
    QVERIFY(editor.field("txtTiratore")->hasFocus());
    QCOMPARE(editor.label("panInfo")->text(), QStringLiteral("suggerimento"));
}

void TestTiratoriCards::newCardIsAppendedByteByByte() {
    TestEnvironment env;
    QFile partial(archivePath(env));
    QVERIFY(partial.open(QIODevice::WriteOnly));
    // Two records and 100 stray bytes make 6798 bytes. The count of whole records is 6798 / 3349 =
    // 2, so the new card must become number 3 and start at byte 6698, over the stray bytes. Added
    // at the very end of the file, it would put every later card out of step.
    partial.write(numberedRecord(1) + numberedRecord(2) + QByteArray(100, 'x')); // a torn tail
    partial.close();
    Editor editor;
    QVERIFY(editor.show());
    fillMandatory(editor);
    // Typed last so that the focus is still in the fee when Save is pressed: the two decimals must
    // be added by then, both in the file and on screen.
    editor.type("txtQuota", QStringLiteral("12,5")); // still typing the fee when saving
    editor.click("cmdSalva");

    QVERIFY(lastBoxIs(MessageBox::Kind::Information,
                      QStringLiteral("La scheda corrente è stata inserita in archivio.")));
    QCOMPARE(editor.position(), QStringLiteral("3"));
    QCOMPARE(editor.text("txtQuota"), QStringLiteral("12,50"));
    QCOMPARE(editor.text("txtTiratore"), QStringLiteral("  Rossi Mario  ")); // the boxes keep what was typed

    const QByteArray file = readAll(archivePath(env));
    QCOMPARE(file.size(), 3 * RecordSize);
    // shooterRecord fills everything else with zeros, so comparing the whole record also catches
    // stray bytes behind a text or in fields that were not filled in.
    const QByteArray expected = shooterRecord({{NameOffset, "Rossi Mario"},
                                               {SexOffset, "M"},
                                               {StudioOffset, "17/12/2026"},
                                               {TesseraOffset, "T-42"},
                                               {QuotaOffset, "12,50"},
                                               {InizioTesOffset, "17/12/2026"},
                                               {FineTesOffset, "17/12/2026"}});
    QCOMPARE(file.mid(2 * RecordSize), expected);
    // The cards in front of the new one must not change by a single byte.
    QCOMPARE(file.left(2 * RecordSize), numberedRecord(1) + numberedRecord(2));

    // The blank picture becomes the card's photo.
    const QString photo = env.file(QStringLiteral("Anagrafica/Scheda_Tiratore_3.jpg"));
    // The format is read from the file's content, so another kind of picture under a .jpg name
    // would not pass. 307 x 394 is the size of the blank picture.
    QCOMPARE(QImageReader(photo).format(), QByteArray("jpeg"));
    QCOMPARE(QImageReader(photo).size(), QSize(307, 394));
}

void TestTiratoriCards::storedCardIsOverwritten() {
    TestEnvironment env;
    writeArchive(archivePath(env), 3);
    Editor editor;
    QVERIFY(editor.show());
    // Card 2 is reached by browsing and not with ShowCard, so that its stored attachment is loaded
    // and can be written back.
    editor.click("cmdPrimo");
    editor.click("cmdAvanti");
    QCOMPARE(editor.position(), QStringLiteral("2"));
    fillMandatory(editor);
    editor.field("txtTiratore")->setText(QStringLiteral("Verdi Luca"));
    editor.click("cmdSalva");

    QVERIFY(lastBoxIs(
        MessageBox::Kind::Information,
        QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")));
    QCOMPARE(editor.position(), QStringLiteral("2"));
    const QByteArray file = readAll(archivePath(env));
    // Still three records: the card was written in place and not added at the end.
    QCOMPARE(file.size(), 3 * RecordSize);
    // Card 2 starts at byte 3349, so its fee is at 3349 + 995 = 4344 and its attachment at 3349 +
    // 1843 = 5192.
    QVERIFY(holds(file, RecordSize, "Verdi Luca"));
    QVERIFY(holds(file, RecordSize + QuotaOffset, "7,50"));
    // The attachment of card 2 came with it and goes back with it.
    QVERIFY(holds(file, RecordSize + File01Offset, "allegato2.pdf"));
    // The neighbours on both sides are compared whole, since a record written at a wrong offset or
    // length would run into one of them.
    QCOMPARE(file.left(RecordSize), numberedRecord(1));
    QCOMPARE(file.mid(2 * RecordSize), numberedRecord(3));
}

void TestTiratoriCards::mandatoryFieldsInOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // The second column is just the end of the message; the common beginning is put in front of it
    // below. The field's name also names the row, so a failure says which field it was.
    const char* const rows[][2] = {
        {"txtTiratore", "cognome e nome del tiratore."},
        {"txtSesso", "il sesso del tiratore (M o F)."},
        {"txtStudio", "la data di scadenza del certificato medico."},
        {"txtTessera", "il numero di tessera del tiratore."},
        {"txtQuota", "la quota versata dal tiratore."},
        {"txtInizioTes", "la data di rilascio della tessera."},
        {"txtFineTes", "la data di scadenza della tessera."},
    };
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0])
                              << QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") +
                                     QString::fromUtf8(row[1]);
}

void TestTiratoriCards::mandatoryFieldsInOrder() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    // All seven fields are filled and then one is emptied, so the message can be about that field
    // alone.
    fillMandatory(editor);
    // Blanks alone count as empty; a stored card may bring an empty fee.
    editor.field(name.toLatin1().constData())
        ->setText(name == QLatin1String("txtTiratore") ? QStringLiteral("   ") : QString());
    editor.click("cmdSalva");
    // A single box: the check stops at the missing field and no message about saving follows.
    QCOMPARE(boxes().size(), 1);
    QVERIFY(lastBoxIs(MessageBox::Kind::Warning, message));
    // Filling in left the focus on the last date, so for the other fields Save must have moved it
    // to the one that is missing.
    QVERIFY(editor.field(name.toLatin1().constData())->hasFocus());
    // The fields are checked before the archive is opened: a refused save does not even create the
    // file.
    QVERIFY(!QFile::exists(archivePath(env)));
    QCOMPARE(editor.position(), QString());
}

void TestTiratoriCards::duplicateAppendsACopyWithoutPhotoOrAttachments() {
    TestEnvironment env;
    writeArchive(archivePath(env), 4);
    // QImage::save does not create folders, so the photo folder has to be there first.
    QDir(env.folder()).mkdir(QStringLiteral("Anagrafica"));
    // 120 x 160 differs from the blank picture's 307 x 394, so the size of a saved file tells
    // which picture it holds.
    QImage photo(120, 160, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QVERIFY(photo.save(env.file(QStringLiteral("Anagrafica/Scheda_Tiratore_4.jpg"))));
    Editor editor;
    QVERIFY(editor.show());
    editor.click("cmdUltimo");
    QVERIFY(!photoBox(editor)->showsBlank());
    // Card 4 came from numberedRecord without dates or card number. It is completed and saved
    // first, so that its copy has all it needs to be saved later.
    fillMandatory(editor);
    editor.click("cmdSalva");
    MessageBox::clearShown();

    // The focus is placed elsewhere so that its move to the name field can be seen.
    editor.field("txtNote")->setFocus();
    editor.click("cmdDuplica");
    QVERIFY(lastBoxIs(
        MessageBox::Kind::Information,
        QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                       "Al termine premere Salva per inserire la scheda in archivio.")));
    // Without a number the copy counts as a new card, and the next save appends it instead of
    // writing over card 4.
    QCOMPARE(editor.position(), QString());
    QCOMPARE(editor.label("lblFile01")->text(), QString());
    QVERIFY(photoBox(editor)->showsBlank());
    QVERIFY(editor.field("txtTiratore")->hasFocus());
    QCOMPARE(editor.text("txtTessera"), QStringLiteral("T-42"));

    editor.field("txtTiratore")->setText(QStringLiteral("Neri Paolo"));
    editor.click("cmdSalva");
    QCOMPARE(editor.position(), QStringLiteral("5"));
    const QByteArray file = readAll(archivePath(env));
    QCOMPARE(file.size(), 5 * RecordSize);
    const QByteArray card4 = file.mid(3 * RecordSize, RecordSize);
    const QByteArray card5 = file.mid(4 * RecordSize);
    QVERIFY(holds(card4, NameOffset, "Rossi Mario"));
    QVERIFY(holds(card5, NameOffset, "Neri Paolo"));
    // Compares everything from the sex to the end of the last date, names left out. The end is
    // 1057 + 11 = 1068, as a date takes its length byte and the ten characters of dd/mm/yyyy.
    QCOMPARE(card5.mid(SexOffset, FineTesOffset + 11 - SexOffset),
             card4.mid(SexOffset, FineTesOffset + 11 - SexOffset));
    QVERIFY(holds(card4, File01Offset, "allegato4.pdf"));
    // A length byte of 0 is an empty field: the copy must not point to the attachment of card 4.
    QCOMPARE(card5.at(File01Offset), '\0');
    // Card 5 gets the blank picture as its photo, while the file of card 4 keeps its own size and
    // so was not written over.
    QCOMPARE(QImageReader(env.file(QStringLiteral("Anagrafica/Scheda_Tiratore_5.jpg"))).size(),
             QSize(307, 394));
    QCOMPARE(QImageReader(env.file(QStringLiteral("Anagrafica/Scheda_Tiratore_4.jpg"))).size(),
             QSize(120, 160));
}

void TestTiratoriCards::duplicateNeedsAStoredCard() {
    TestEnvironment env;
    Editor editor;
    QVERIFY(editor.show());
    editor.type("txtTiratore", QStringLiteral("Rossi"));
    editor.click("cmdDuplica");
    QVERIFY(
        lastBoxIs(MessageBox::Kind::Warning,
                  QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che "
                                 "questa è stata inserita in archivio.")));
    // The refusal must leave what was typed on screen, ready to be saved.
    QCOMPARE(editor.text("txtTiratore"), QStringLiteral("Rossi"));
}

void TestTiratoriCards::archiveThatCannotBeOpened() {
    TestEnvironment env;
    QFile plain(env.file(QStringLiteral("file")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The program folder is placed below a plain file. No folder can exist there, so the archive
    // can be neither opened nor created, whatever rights the user running the test has.
    ProgramFolder::setOverride(env.file(QStringLiteral("file/program")));
    Editor editor;
    QVERIFY(editor.show());
    // Card 2 and not card 1: on the first card "previous" does not open the archive and would
    // report no error.
    editor.form.ShowCard(2, TSchedaTiratore());
    editor.field("txtTiratore")->setText(QStringLiteral("Sullo schermo"));

    for (const char* command : {"cmdPrimo", "cmdAvanti", "cmdIndietro", "cmdUltimo"}) {
        // Cleared on every turn, or the box of the command before would satisfy the check for this
        // one. QVERIFY2 adds the command's name to a failure.
        MessageBox::clearShown();
        editor.click(command);
        QVERIFY2(lastBoxIs(MessageBox::Kind::Error, ArchiveAccessMessage()), command);
        QCOMPARE(editor.position(), QStringLiteral("2"));
        QCOMPARE(editor.text("txtTiratore"), QStringLiteral("Sullo schermo"));
    }
    // A failed save keeps the number, so that saving again retries the same card.
    fillMandatory(editor);
    MessageBox::clearShown();
    editor.click("cmdSalva");
    QVERIFY(lastBoxIs(MessageBox::Kind::Error, ArchiveAccessMessage()));
    // The error alone: no message may claim that the card was saved.
    QCOMPARE(boxes().size(), 1);
    QCOMPARE(editor.position(), QStringLiteral("2"));
    editor.click("cmdNuovo");
    fillMandatory(editor);
    editor.click("cmdSalva");
    // A new card that could not be saved must not be given a number, or the next save would take
    // it for a stored one.
    QCOMPARE(editor.position(), QString());
}

void TestTiratoriCards::photoFollowsTheCard() {
    TestEnvironment env;
    writeArchive(archivePath(env), 2);
    Editor editor;
    QVERIFY(editor.show());
    editor.click("cmdPrimo");
    QVERIFY(QDir(env.folder()).exists(QStringLiteral("Anagrafica"))); // made on the first step
    // Browsing to a card without a photo creates the folder but shows the blank picture.
    QVERIFY(photoBox(editor)->showsBlank());

    QImage photo(1200, 1600, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    // Written before the editor moves to card 2, because the photo is read when its card comes up.
    QVERIFY(photo.save(env.file(QStringLiteral("Anagrafica/Scheda_Tiratore_2.jpg"))));
    editor.click("cmdAvanti");
    QCOMPARE(editor.form.photoOnScreen().size(), QSize(1200, 1600));
    // The box scales the picture to its own height of 394 and the held picture keeps all its
    // pixels. In proportion the width is 394 * 1200 / 1600, about 295, which fits within 307.
    QCOMPARE(photoBox(editor)->pictureRect().height(), 394);

    // Clearing the photo changes nothing on disk until a save.
    editor.click("btnCancFoto");
    QVERIFY(photoBox(editor)->showsBlank());
    // Going away and back reads the photo from disk again: had the button deleted the file, card 2
    // would come back blank.
    editor.click("cmdIndietro");
    editor.click("cmdAvanti");
    QCOMPARE(editor.form.photoOnScreen().size(), QSize(1200, 1600));

    // Saving writes the held picture at its own size, under the card's number.
    fillMandatory(editor);
    editor.click("cmdSalva");
    // Saving what the box displays would shrink the photo to the height of 394, and a little more
    // would be lost on every save.
    QCOMPARE(QImageReader(env.file(QStringLiteral("Anagrafica/Scheda_Tiratore_2.jpg"))).size(),
             QSize(1200, 1600));
}

void TestTiratoriCards::closingAndShowingAgainStartsANewCard() {
    TestEnvironment env;
    writeArchive(archivePath(env), 1);
    Editor editor;
    QVERIFY(editor.show());
    // Connected before the first closing so that both are counted: the one by the exit button and
    // the one by close().
    QSignalSpy closed(&editor.form, &TfrmTiratori::closed);
    editor.click("cmdPrimo");
    // An unsaved change, which must neither reach the archive nor be there when the form is shown
    // again.
    editor.field("txtTiratore")->setText(QStringLiteral("Cambiato"));
    editor.click("cmdEsci");
    QCOMPARE(closed.count(), 1);
    QVERIFY(!editor.form.isVisible());
    QCOMPARE(readAll(archivePath(env)), numberedRecord(1)); // nothing saved on closing

    // The same form object is shown a second time, so the old card would still be on it if showing
    // did not clear it.
    editor.form.show();
    QCOMPARE(editor.position(), QString());
    QCOMPARE(editor.text("txtTiratore"), QString());
    QCOMPARE(editor.text("txtQuota"), QStringLiteral("0,00"));
    QCOMPARE(editor.label("lblFile01")->text(), QString());
    QVERIFY(editor.form.close());
    QCOMPARE(closed.count(), 2);
}

void TestTiratoriCards::expiredCertificateComesBackIntoTheEditor() {
    TestEnvironment env;
    QFile file(archivePath(env));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(numberedRecord(1));
    // This card alone has a certificate date, long past; card 1 has none. The summary must
    // therefore hold one line, and that line belongs to card 2.
    file.write(shooterRecord({{NameOffset, "Scaduto Carlo"}, {StudioOffset, "01/01/2020"}}));
    file.close();
    Editor editor;
    QVERIFY(editor.show());
    // Queued before the click because the summary is modal: the click returns once the handler has
    // closed it. The list may fill after the dialog opens, hence the waiting comparison.
    Modal::pushHandler([](QDialog& summary) {
        auto* list = summary.findChild<QListView*>(QStringLiteral("lstRecords"));
        QTRY_COMPARE(list->model()->rowCount(), 1);
        // The rectangle is in the coordinates of the viewport, so the clicks go to the viewport
        // and not to the list itself.
        const QRect line = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line.center());
    });
    editor.click("cmdScadCert");
    // The line chosen was the first of the summary, yet the number must be the card's place in the
    // archive, 2, since a later save writes to that number.
    QCOMPARE(editor.position(), QStringLiteral("2"));
    QCOMPARE(editor.text("txtTiratore"), QStringLiteral("Scaduto Carlo"));
    QCOMPARE(editor.text("txtStudio"), QStringLiteral("01/01/2020"));
}

QTEST_MAIN(TestTiratoriCards)
#include "test_tiratori_cards.moc"
