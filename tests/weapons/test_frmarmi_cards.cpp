// The weapon editor's cards: browsing, saving, duplicating, the for-sale mark, the photo file and
// what happens when the program folder cannot be used.

#include "archive/archives.h"
#include "common/programfolder.h"
#include "kit/messagebox.h"
#include "kit/photobox.h"
#include "tests/weapons/weaponfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QImageReader>
#include <QSignalSpy>

using namespace weaponfile;

namespace {

QString noCards() {
    return QStringLiteral("L'archivio non contiene nessuna scheda.");
}

// The five fields a card needs, typed as a user would.
void typeRequired(const EditorFixture& f) {
    // Only four are typed: a new card already has 0,00 as its price, which counts as filled in.
    QTest::keyClicks(f.edit("txtMunizioni"), QStringLiteral("Pistola"));
    QTest::keyClicks(f.edit("txtArma"), QStringLiteral("Beretta 92"));
    QTest::keyClicks(f.edit("txtCalibro"), QStringLiteral("9x21"));
    QTest::keyClicks(f.edit("txtProprietario"), QStringLiteral("Rossi Mario"));
}

} // namespace

// Each test builds its own EditorFixture. The usual course is to write an archive of known
// records, show the editor, click commands by object name, and then compare the screen, the
// recorded message boxes and the bytes of the file.
class TestWeaponCards : public QObject {
    Q_OBJECT
private slots:
    void browsing_data();
    void browsing();
    void browsingCreatesTheMissingFile();
    void saveNewCardAppendsItsBytes();
    void saveStoredCardOverwritesInPlace();
    void saveCutsOverlongTextsToTheirFields();
    void requiredFieldsInOrder_data();
    void requiredFieldsInOrder();
    void duplicateThenSaveAppendsACopy();
    void duplicateOnANewCardOnlyWarns();
    void forSaleMark_data();
    void forSaleMark();
    void unusableFolderReportsEveryCommand();
    void photoFollowsTheCard();
    void closingAndShowingAgain();
};

// "shown" is the number of the card on screen before the command, empty for a new card; "expected"
// is the number after it.
void TestWeaponCards::browsing_data() {
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("reportsEmpty");

    const QString none;
    const QString one = QStringLiteral("1"), two = QStringLiteral("2"), three = QStringLiteral("3");
    // Each command reaches the shared browsing rule (every case of it is in the kit's tests): a
    // card comes up, the empty archive is reported, the number goes, or nothing happens.
    QTest::newRow("empty: first") << 0 << none << "cmdPrimo" << none << true;
    // The file holds no cards here, yet card 3 is on screen, as if the archive had been emptied
    // meanwhile.
    QTest::newRow("empty: next empties the number") << 0 << three << "cmdAvanti" << none << true;
    // Going back from card 1 stops before the empty archive matters, so neither the number nor the
    // screen changes and nothing is reported.
    QTest::newRow("empty: previous on 1 says nothing") << 0 << one << "cmdIndietro" << one << false;
    QTest::newRow("first") << 3 << two << "cmdPrimo" << one << false;
    QTest::newRow("last") << 3 << one << "cmdUltimo" << three << false;
    QTest::newRow("next") << 3 << two << "cmdAvanti" << three << false;
    QTest::newRow("previous") << 3 << three << "cmdIndietro" << two << false;
    QTest::newRow("previous on 1 does nothing") << 3 << one << "cmdIndietro" << one << false;
}

void TestWeaponCards::browsing() {
    QFETCH(int, cards);
    QFETCH(QString, shown);
    QFETCH(QString, command);
    QFETCH(QString, expected);
    QFETCH(bool, reportsEmpty);

    EditorFixture f;
    QList<QByteArray> records;
    for (int n = 1; n <= cards; ++n)
        records.append(numbered(n));
    write(*f.env, records);
    QVERIFY(f.show());
    // The card on screen before the command: a stored one shows its own make and model.
    if (!shown.isEmpty())
        f.form->ShowCard(shown.toInt(), TSchedaArma::fromBytes(numbered(shown.toInt())));

    // Any card on screen was put there by ShowCard directly and not read from the file, which is
    // how the rows with no stored cards can still start from card 1 or 3.
    f.click(command.toLatin1().constData());

    QCOMPARE(f.position(), expected);
    // The card on screen is the one shown; emptying the number leaves the texts as they were.
    const QString card = expected.isEmpty() ? shown : expected;
    // In the row that starts on 3 and ends without a number, the text must still be "Arma 3".
    QCOMPARE(f.edit("txtArma")->text(), card.isEmpty() ? QString() : QStringLiteral("Arma ") + card);
    const auto boxes = MessageBox::shown();
    QCOMPARE(boxes.size(), reportsEmpty ? 1 : 0);
    if (reportsEmpty) {
        QCOMPARE(boxes.first().kind, MessageBox::Kind::Information);
        QCOMPARE(boxes.first().text, noCards());
    }
}

void TestWeaponCards::browsingCreatesTheMissingFile() {
    EditorFixture f;
    QVERIFY(f.show());
    // Showing the editor does not create the archive; the first browsing command does, and leaves
    // it at 0 bytes.
    QVERIFY(!QFile::exists(path(*f.env)));
    f.click("cmdAvanti");
    QVERIFY(QFile::exists(path(*f.env)));
    QCOMPARE(QFileInfo(path(*f.env)).size(), 0);
    QCOMPARE(f.position(), QString());
    // Even without a photo, the photo folder is there after the first card is shown.
    write(*f.env, {numbered(1)});
    // The file was written while the editor was open, so the command must read the archive afresh
    // and not rely on the empty one it met before.
    f.click("cmdPrimo");
    QVERIFY(QFileInfo(f.env->file(QStringLiteral("Schedario"))).isDir());
}

void TestWeaponCards::saveNewCardAppendsItsBytes() {
    EditorFixture f;
    QList<QByteArray> seven;
    for (int n = 1; n <= 7; ++n)
        seven.append(numbered(n));
    write(*f.env, seven);
    QVERIFY(f.show());

    typeRequired(f);
    QTest::keyClicks(f.edit("txtAccessori"), QStringLiteral("  Valigetta  "));
    QTest::keyClicks(f.edit("txtCodFisc"), QStringLiteral("rssmra80a01h501u"));
    typeText(f.edit("txtLuogo"), QStringLiteral("Armeria, Citt\u00E0"));
    f.find<QCheckBox>("chkSegnala")->setChecked(true);
    // The price is still being typed when Save is clicked.
    QLineEdit* price = f.edit("txtPrezzo");
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, QStringLiteral("12"));
    f.click("cmdSalva");

    QCOMPARE(f.position(), QStringLiteral("8"));
    // The typed 12 is completed to 12,00 on screen as well as in the record compared below.
    QCOMPARE(price->text(), QStringLiteral("12,00"));
    const QByteArray file = read(*f.env);
    QCOMPARE(file.size(), 8 * RecordSize);
    // Appending must leave the seven earlier cards byte for byte as they were.
    QCOMPARE(file.left(7 * RecordSize), seven.join());
    // Several values differ from what was typed: the blanks around Valigetta are gone, the CodFisc
    // text is in capitals, and the accented letter is the single byte E0. Fields not named here
    // must match what the record helper puts in them.
    const QByteArray expected = record({{Arma, "Beretta 92"},
                                        {Accessori, "Valigetta"},
                                        {Calibro, "9x21"},
                                        {Munizioni, "Pistola"},
                                        {Luogo, "Armeria, Citt\xE0"},
                                        {Proprietario, "Rossi Mario"},
                                        {CodFisc, "RSSMRA80A01H501U"},
                                        {Prezzo, "12,00"},
                                        {Segnala, yes()}});
    // Card 8 starts after seven records, and 23695 is 7 x 3385. Written as a number, the offset
    // also pins the record size, which an expression using RecordSize would not do.
    QCOMPARE(file.mid(23695, RecordSize), expected);
    const auto boxes = MessageBox::shown();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().kind, MessageBox::Kind::Information);
    QCOMPARE(boxes.first().text, QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio."));
    // A card saved without a photo gets the blank picture as its photo file.
    const QImage photo(f.env->file(QStringLiteral("Schedario/Arma_8.jpg")));
    // 567 x 378 is the size of the weapon editor's blank picture.
    QCOMPARE(photo.size(), QSize(567, 378));
}

void TestWeaponCards::saveStoredCardOverwritesInPlace() {
    EditorFixture f;
    write(*f.env, {numbered(1), numbered(2), numbered(3)});
    QVERIFY(f.show());
    f.click("cmdUltimo");
    QCOMPARE(f.position(), QStringLiteral("3"));
    f.edit("txtNote")->setText(QStringLiteral("Revisionata"));
    f.find<QCheckBox>("chkSegnala")->setChecked(true);
    f.click("cmdSalva");

    QCOMPARE(f.position(), QStringLiteral("3"));
    const QByteArray file = read(*f.env);
    QCOMPARE(file.size(), 3 * RecordSize);
    // The size is still three records and the first two are unchanged, so the save wrote over card
    // 3 in its own place.
    QCOMPARE(file.left(2 * RecordSize), numbered(1) + numbered(2));
    // Built from the stored bytes with two fields changed: every other field must survive being
    // read to the screen and written back.
    QByteArray expected = numbered(3);
    put(expected, Note, "Revisionata");
    put(expected, Segnala, yes());
    QCOMPARE(recordAt(file, 3), expected);
    QCOMPARE(MessageBox::shown().last().text,
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
}

void TestWeaponCards::saveCutsOverlongTextsToTheirFields() {
    EditorFixture f;
    QVERIFY(f.show());
    typeRequired(f);
    // The attachments screen writes these labels without any limit.
    const QString longDescription = QString(260, QLatin1Char('d'));
    f.find<QLabel>("lblFile01")->setText(QStringLiteral("  perizia.pdf  "));
    f.find<QLabel>("lblDesc01")->setText(longDescription);
    f.click("cmdSalva");

    // The archive did not exist before this save, so the new card is record 1.
    const QByteArray stored = recordAt(read(*f.env), 1);
    // A text field starts with a length byte and its characters follow at offset + 1. The 15
    // characters of the label lose four blanks, which leaves 11.
    QCOMPARE(quint8(stored.at(File01.offset)), quint8(11));
    QCOMPARE(stored.mid(File01.offset + 1, 11), QByteArrayLiteral("perizia.pdf"));
    // 260 characters are cut to 250. Without the casts, a signed char would read this length as
    // -6.
    QCOMPARE(quint8(stored.at(Desc01.offset)), quint8(250));
    QCOMPARE(stored.mid(Desc01.offset + 1, 250), QByteArray(250, 'd'));
    QCOMPARE(stored.at(Desc02.offset), '\0'); // nothing spills into the next field
}

void TestWeaponCards::requiredFieldsInOrder_data() {
    QTest::addColumn<QStringList>("emptied");
    // "emptied" lists the fields to blank, "focused" the one that must receive the focus.
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("message");

    const QString need = QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare ");
    QTest::newRow("type and calibre: the type first")
        << QStringList{QStringLiteral("txtMunizioni"), QStringLiteral("txtCalibro")} << "txtMunizioni"
        << need + QStringLiteral("il tipo di arma.");
    QTest::newRow("make and model") << QStringList{QStringLiteral("txtArma")} << "txtArma"
                                    << need + QStringLiteral("la marca e il modello dell'arma.");
    // The owner is listed first but the calibre must be reported, so the order comes from the
    // editor's own checks and not from the order in which the fields were emptied.
    QTest::newRow("calibre and owner: the calibre first")
        << QStringList{QStringLiteral("txtProprietario"), QStringLiteral("txtCalibro")} << "txtCalibro"
        << need + QStringLiteral("il calibro dell'arma.");
    QTest::newRow("owner of blanks only")
        << QStringList{QStringLiteral("txtProprietario")} << "txtProprietario"
        << need + QStringLiteral("il proprietario dell'arma.");
    QTest::newRow("price") << QStringList{QStringLiteral("txtPrezzo")} << "txtPrezzo"
                           << need + QStringLiteral("il valore dell'arma.");
}

void TestWeaponCards::requiredFieldsInOrder() {
    QFETCH(QStringList, emptied);
    QFETCH(QString, focused);
    QFETCH(QString, message);

    EditorFixture f;
    QVERIFY(f.show());
    typeRequired(f);
    // Blanks count as empty. The price can only be blank when another screen left it so: leaving
    // the field would turn it into "0,00".
    for (const QString& name : emptied)
        f.form->findChild<QLineEdit*>(name)->setText(QStringLiteral("   "));
    // The focus is put on a field that is not required, so finding it on the expected one
    // afterwards is the work of the refused save.
    f.edit("txtNote")->setFocus();
    f.click("cmdSalva");

    const auto boxes = MessageBox::shown();
    // One message even when two fields are empty: checking stops at the first one.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().kind, MessageBox::Kind::Warning);
    QCOMPARE(boxes.first().text, message);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    // The refusal comes before the archive is touched, as not even an empty file has been created.
    QVERIFY(!QFile::exists(path(*f.env)));
    QCOMPARE(f.position(), QString());
}

void TestWeaponCards::duplicateThenSaveAppendsACopy() {
    EditorFixture f;
    // This card has all that a duplicate might carry over: the mark, an attachment with its
    // description and, below, a photo.
    QByteArray second = numbered(2);
    put(second, Segnala, yes());
    put(second, File01, "perizia.pdf");
    put(second, Desc01, "Perizia");
    write(*f.env, {numbered(1), second});
    QDir().mkpath(f.env->file(QStringLiteral("Schedario")));
    // 40 x 30 cannot be confused with the 567 x 378 blank when the photo files are compared at the
    // end.
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(f.env->file(QStringLiteral("Schedario/Arma_2.jpg"))));
    QVERIFY(f.show());
    f.click("cmdUltimo");
    QVERIFY(!f.find<PhotoBox>("imgFoto")->showsBlank());

    f.click("cmdDuplica");
    // Without a number the card counts as new, and that is why the next save appends instead of
    // overwriting card 2.
    QCOMPARE(f.position(), QString());
    QCOMPARE(f.find<QLabel>("lblFile01")->text(), QString());
    QCOMPARE(f.find<QLabel>("lblDesc01")->text(), QString());
    QVERIFY(f.find<PhotoBox>("imgFoto")->showsBlank());
    QVERIFY(f.edit("txtArma")->hasFocus());
    // The texts and the for-sale tick stay, while the attachment and the photo are cleared.
    QCOMPARE(f.edit("txtArma")->text(), QStringLiteral("Arma 2"));
    QVERIFY(f.find<QCheckBox>("chkSegnala")->isChecked());
    const auto boxes = MessageBox::shown();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().kind, MessageBox::Kind::Information);
    QCOMPARE(boxes.first().text, QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                                "corrente.\n\r\n\rAl termine premere Salva per inserire la "
                                                "scheda in archivio."));
    QCOMPARE(read(*f.env).size(), 2 * RecordSize); // the file is not touched

    f.click("cmdSalva");
    QCOMPARE(f.position(), QStringLiteral("3"));
    const QByteArray file = read(*f.env);
    // The original keeps its mark and its attachment.
    QCOMPARE(recordAt(file, 2), second);
    // The expected copy takes the mark but is built without File01 and Desc01.
    QByteArray copy = numbered(2);
    put(copy, Segnala, yes());
    QCOMPARE(recordAt(file, 3), copy);
    // Card 3 gets the blank picture as its own file, and the photo of card 2 is left as it was.
    QCOMPARE(QImage(f.env->file(QStringLiteral("Schedario/Arma_3.jpg"))).size(), QSize(567, 378));
    QCOMPARE(QImage(f.env->file(QStringLiteral("Schedario/Arma_2.jpg"))).size(), QSize(40, 30));
}

void TestWeaponCards::duplicateOnANewCardOnlyWarns() {
    EditorFixture f;
    QVERIFY(f.show());
    // The card has text but no number yet, and the number is what makes it a stored card.
    f.edit("txtArma")->setText(QStringLiteral("Beretta"));
    f.find<QLabel>("lblFile02")->setText(QStringLiteral("atto.pdf"));
    f.click("cmdDuplica");
    const auto boxes = MessageBox::shown();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().kind, MessageBox::Kind::Warning);
    QCOMPARE(boxes.first().text,
             QStringLiteral("Attenzione: la duplicazione di una scheda pu\u00F2 avvenire "
                            "soltanto dopo che questa \u00E8 stata inserita in archivio."));
    // The warning changes nothing: the text and the attachment label stay, and no archive is
    // created.
    QCOMPARE(f.edit("txtArma")->text(), QStringLiteral("Beretta"));
    QCOMPARE(f.find<QLabel>("lblFile02")->text(), QStringLiteral("atto.pdf"));
    QVERIFY(!QFile::exists(path(*f.env)));
}

void TestWeaponCards::forSaleMark_data() {
    QTest::addColumn<QByteArray>("markField"); // the three stored bytes, length byte first
    QTest::addColumn<bool>("tickedBefore");
    QTest::addColumn<bool>("ticked");

    // The mark is stored in a single-byte character set, where the accented i is EC, so two
    // characters fill the two slots.
    QTest::newRow("Si ticks") << QByteArray("\x02S\xEC", 3) << false << true;
    QTest::newRow("No clears") << QByteArrayLiteral("\x02No") << true << false;
    // A text that is neither mark leaves the tick as it stood; the next row starts without a tick
    // to show that this is no fixed default.
    QTest::newRow("damaged mark keeps a tick") << QByteArrayLiteral("\x02Xy") << true << true;
    QTest::newRow("damaged mark keeps no tick") << QByteArrayLiteral("\x02Xy") << false << false;
    // QByteArrayLiteral takes its length from the literal, so the three zero bytes are kept. A
    // length of 0 reads as an empty text, which is neither mark.
    QTest::newRow("empty mark keeps a tick") << QByteArrayLiteral("\x00\x00\x00") << true << true;
    // The length byte C8 says 200, but the field has two characters. Reading stops at them, gives
    // "No" and clears the tick.
    QTest::newRow("length past the field reads its two slots")
        << QByteArrayLiteral("\xC8No") << true << false;
}

void TestWeaponCards::forSaleMark() {
    QFETCH(QByteArray, markField);
    QFETCH(bool, tickedBefore);
    QFETCH(bool, ticked);

    EditorFixture f;
    QByteArray stored = numbered(1);
    // Exactly three bytes are exchanged for three; any other count would shift the fields that
    // follow and change the record's size.
    stored.replace(Segnala.offset, 3, markField.left(3));
    write(*f.env, {stored});
    QVERIFY(f.show());
    // Set before the card is loaded, so that a mark that cannot be read has an earlier state to
    // keep.
    f.find<QCheckBox>("chkSegnala")->setChecked(tickedBefore);
    f.click("cmdPrimo");
    QCOMPARE(f.find<QCheckBox>("chkSegnala")->isChecked(), ticked);

    // Saving always stores one of the two marks.
    f.click("cmdSalva");
    // A damaged mark is repaired by saving: Xy with the tick on becomes the mark for yes, and
    // without it "No".
    QCOMPARE(recordAt(read(*f.env), 1).mid(Segnala.offset, 3), QByteArray(ticked ? "\x02S\xEC" : "\x02No"));
}

void TestWeaponCards::unusableFolderReportsEveryCommand() {
    EditorFixture f;
    write(*f.env, {numbered(1)});
    QVERIFY(f.show());
    // Card 1 is loaded while the folder can still be used, so there is a number and a card for the
    // failing commands to leave alone.
    f.click("cmdPrimo");
    QCOMPARE(f.position(), QStringLiteral("1"));
    // A program folder below a regular file can be neither opened nor created.
    ProgramFolder::setOverride(path(*f.env) + QStringLiteral("/cartella"));

    // cmdNuovo is missing from the list because it reports nothing; it is tried after the loop.
    for (const char* command : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo", "cmdSalva"}) {
        // Each command must produce exactly one message of its own, so those of the command before
        // are removed first.
        MessageBox::clearShown();
        // An edited text shows up any command that reloads or clears the card before it finds the
        // archive out of reach.
        f.edit("txtArma")->setText(QStringLiteral("Arma modificata"));
        f.click(command);
        const auto boxes = MessageBox::shown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().kind, MessageBox::Kind::Error);
        QCOMPARE(boxes.first().text,
                 QStringLiteral("Attenzione: il sistema non permette di accedere "
                                "all'archivio.\n\r\n\rAccertarsi di possedere i privilegi "
                                "di scrittura nella cartella di installazione del programma."));
        // A failed command keeps both the number and the unsaved edit, so the user loses nothing.
        QCOMPARE(f.position(), QStringLiteral("1"));
        QCOMPARE(f.edit("txtArma")->text(), QStringLiteral("Arma modificata"));
    }
    // New never complains, and the card can still be shown without its photo folder.
    MessageBox::clearShown();
    f.click("cmdNuovo");
    // The photo folder cannot be created either, and this ends in the blank picture without a
    // message.
    f.form->ShowCard(1, TSchedaArma::fromBytes(numbered(1)));
    QVERIFY(f.find<PhotoBox>("imgFoto")->showsBlank());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestWeaponCards::photoFollowsTheCard() {
    EditorFixture f;
    write(*f.env, {numbered(1), numbered(2)});
    QDir().mkpath(f.env->file(QStringLiteral("Schedario")));
    QImage blue(120, 80, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(f.env->file(QStringLiteral("Schedario/Arma_1.jpg"))));
    // An unreadable photo file counts as no photo.
    QFile broken(f.env->file(QStringLiteral("Schedario/Arma_2.jpg")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing writes out the buffered bytes before the editor reads the file.
    broken.close();
    QVERIFY(f.show());

    auto* box = f.find<PhotoBox>("imgFoto");
    f.click("cmdPrimo");
    QCOMPARE(f.form->photoOnScreen().size(), QSize(120, 80));
    f.click("cmdAvanti");
    QVERIFY(box->showsBlank());
    // For a card without a usable photo, photoOnScreen gives the blank picture and not an empty
    // image.
    QCOMPARE(f.form->photoOnScreen().size(), QSize(567, 378));
    // Clearing the photo changes nothing on disk until the card is saved.
    f.click("cmdPrimo");
    f.click("btnCancFoto");
    QVERIFY(box->showsBlank());
    // Moving to the next card and back loads card 1 again from disk. The 120 x 80 photo returns,
    // so the clear button touched only the screen.
    f.click("cmdAvanti");
    f.click("cmdPrimo");
    QCOMPARE(f.form->photoOnScreen().size(), QSize(120, 80));
}

void TestWeaponCards::closingAndShowingAgain() {
    EditorFixture f;
    write(*f.env, {numbered(1)});
    QVERIFY(f.show());
    f.click("cmdPrimo");
    f.edit("txtNote")->setText(QStringLiteral("Da non salvare"));
    // The spy must exist before the click, as it only counts signals sent after it was made.
    QSignalSpy closed(f.form.get(), &TfrmArmi::closed);

    f.click("cmdEsci");
    QCOMPARE(closed.size(), 1);
    QVERIFY(!f.form->isVisible());
    // Closing does not save: the edited note never reaches the record.
    QCOMPARE(recordAt(read(*f.env), 1), numbered(1));

    // The same form object is shown again and must start on a new card: no number, empty texts,
    // the price back at 0,00 and the focus on txtMunizioni.
    QVERIFY(f.show());
    QCOMPARE(f.position(), QString());
    QCOMPARE(f.edit("txtArma")->text(), QString());
    QCOMPARE(f.edit("txtNote")->text(), QString());
    QCOMPARE(f.edit("txtPrezzo")->text(), QStringLiteral("0,00"));
    QVERIFY(f.edit("txtMunizioni")->hasFocus());
}

QTEST_MAIN(TestWeaponCards)
#include "test_frmarmi_cards.moc"
