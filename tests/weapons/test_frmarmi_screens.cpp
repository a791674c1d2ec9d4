// The weapon editor's buttons that open other screens: what each screen is given, and what comes
// back into the editor.

#include "archive/archives.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "lists/listpanel.h"
#include "lists/searchscreen.h"
#include "output/frmstampaarma.h"
#include "tests/weapons/weaponfixture.h"
#include "tools/frmcodfisc.h"
#include "tools/frmpartitaiva.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QListView>
#include <QPushButton>

using namespace weaponfile;

namespace {
// Reads a child by object name, trying a line edit first and then a label. A missing child gives a
// marker text instead of an empty string, so a comparison with "" cannot pass by accident and the
// failure message names the child.
QString childText(const QDialog& dialog, const char* name) {
    if (const auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name)))
        return edit->text();
    if (const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name)))
        return label->text();
    return QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}
// What the user does on a list screen's results: picks the first line and double-clicks it.
void recallFirstLine(QDialog& dialog) {
    // The list must already hold at least one line, so search screens need their search run first.
    // The line is made current before the double-click slot is called directly, since the slot
    // receives no index.
    auto* list = dialog.findChild<QListView*>();
    list->setCurrentIndex(list->model()->index(0, 0));
    dialog.findChild<ListPanel*>()->lstRecordsDblClick();
}
} // namespace

// The tests share one pattern: a handler is queued before the click, receives the dialog that the
// click opens, acts as the user and closes it. What it saw is kept in local variables and compared
// after the click, back in the test itself.
class TestWeaponScreens : public QObject {
    Q_OBJECT
private slots:
    void codeCheckOpensTheRightScreen_data();
    void codeCheckOpensTheRightScreen();
    void overLongVatNumberGetsTheLengthWarning_data();
    void overLongVatNumberGetsTheLengthWarning();
    void attachmentsComeBackOnlyWhenApplied();
    void printTakesTheCardAndPhotoOnScreen();
    void helpAndExport();
    void searchRecallsACard();
    void forSaleSummaryRecallsACard();
    void ownerImportFromTheShooterSearch();
};

// A code made of digits alone opens the VAT screen; an empty one, or one with any letter, opens
// the fiscal code screen. Outer spaces do not count and are not passed on: " 01234567897 " arrives
// as "01234567897".
void TestWeaponScreens::codeCheckOpensTheRightScreen_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("passed");

    QTest::newRow("empty: fiscal code") << ""
                                        << "TfrmCodFisc"
                                        << "txtCodFisc"
                                        << "";
    QTest::newRow("fiscal code") << "RSSMRA80A01H501U"
                                 << "TfrmCodFisc"
                                 << "txtCodFisc"
                                 << "RSSMRA80A01H501U";
    QTest::newRow("digits: VAT number") << " 01234567897 "
                                        << "TfrmPartitaIva"
                                        << "txtPartitaIva"
                                        << "01234567897";
    QTest::newRow("digits and letters") << "0123ABC"
                                        << "TfrmCodFisc"
                                        << "txtCodFisc"
                                        << "0123ABC";
}

void TestWeaponScreens::codeCheckOpensTheRightScreen() {
    QFETCH(QString, code);
    QFETCH(QString, screen);
    QFETCH(QString, field);
    QFETCH(QString, passed);

    EditorFixture f;
    QVERIFY(f.show());
    f.edit("txtCodFisc")->setText(code);
    QString opened, given;
    Modal::pushHandler([&](QDialog& dialog) {
        opened = QString::fromLatin1(dialog.metaObject()->className());
        given = childText(dialog, field.toLatin1().constData());
        dialog.reject();
    });
    f.click("btnCodFisc");
    // Confirms that the click really opened a dialog; a handler still waiting would mean that
    // nothing was shown.
    QCOMPARE(Modal::pendingHandlers(), 0);
    QCOMPARE(opened, screen);
    QCOMPARE(given, passed);
    QCOMPARE(f.edit("txtCodFisc")->text(), code); // nothing comes back
}

// Both codes are longer than the 11 digits of a VAT number. The 16-digit one has the length of a
// fiscal code and must still go to the VAT screen, because the choice rests on the characters and
// not on the length.
void TestWeaponScreens::overLongVatNumberGetsTheLengthWarning_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("12 digits") << "000000005880";
    QTest::newRow("16 digits") << "0000000058800000";
}

void TestWeaponScreens::overLongVatNumberGetsTheLengthWarning() {
    QFETCH(QString, code);
    EditorFixture f;
    QVERIFY(f.show());
    f.edit("txtCodFisc")->setText(code);
    // Makes sure the field's limit of 16 has not shortened the code, which would change what is
    // being tested.
    QCOMPARE(f.edit("txtCodFisc")->text(), code);
    QString checked;
    bool stayedOpen = false;
    Modal::pushHandler([&](QDialog& dialog) {
        checked = childText(dialog, "txtPartitaIva");
        dialog.findChild<QPushButton*>(QStringLiteral("btnControlla"))->click();
        // Read after the check and before the reject below, so it tells whether the warning left
        // the dialog unaccepted.
        stayedOpen = dialog.result() != QDialog::Accepted;
        dialog.reject();
    });
    f.click("btnCodFisc");
    QCOMPARE(checked, code);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(MessageBox::shown().constFirst().text,
             QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
    QVERIFY(stayedOpen);
}

void TestWeaponScreens::attachmentsComeBackOnlyWhenApplied() {
    EditorFixture f;
    QVERIFY(f.show());
    f.form->ShowCard(1, TSchedaArma::fromBytes(record({{Munizioni, "Fucile"},
                                                       {Arma, "Benelli"},
                                                       {Calibro, "12"},
                                                       {Proprietario, "Verdi Anna"},
                                                       {Prezzo, "800,00"},
                                                       {File01, "perizia.pdf"},
                                                       {Desc01, "Perizia"}})));

    // Cancelled: the labels stay as they were.
    Modal::pushHandler([&](QDialog& dialog) {
        // Changes a row before cancelling, so that an edit leaking back into the editor would
        // empty the label.
        dialog.findChild<QLineEdit*>(QStringLiteral("txtFile01"))->clear();
        dialog.findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->click();
    });
    f.click("cmdFile");
    QCOMPARE(f.find<QLabel>("lblFile01")->text(), QStringLiteral("perizia.pdf"));

    QString tag, file, desc;
    // The second opening also checks the cancelled one: the first row must again show
    // "perizia.pdf", not the cleared text.
    Modal::pushHandler([&](QDialog& dialog) {
        tag = childText(dialog, "lblMemory");
        file = childText(dialog, "txtFile01");
        desc = childText(dialog, "txtDesc01");
        // The outer spaces are deliberate; the label and the stored record must both hold the
        // trimmed name.
        dialog.findChild<QLineEdit*>(QStringLiteral("txtFile02"))->setText(QStringLiteral(" libretto.pdf "));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtDesc02"))->setText(QStringLiteral("Libretto"));
        dialog.findChild<QPushButton*>(QStringLiteral("btnApplica"))->click();
    });
    f.click("cmdFile");
    QCOMPARE(tag, QStringLiteral("armi"));
    QCOMPARE(file, QStringLiteral("perizia.pdf"));
    QCOMPARE(desc, QStringLiteral("Perizia"));
    QCOMPARE(f.find<QLabel>("lblFile02")->text(), QStringLiteral("libretto.pdf"));
    QCOMPARE(f.find<QLabel>("lblDesc02")->text(), QStringLiteral("Libretto"));

    // The applied rows reach the file with the next save.
    write(*f.env, {numbered(1)});
    f.click("cmdSalva");
    const QByteArray stored = recordAt(read(*f.env), 1);
    // Texts are stored with a leading length byte. "perizia.pdf" has 11 characters, hence 0x0B and
    // 12 bytes compared; "libretto.pdf" has 12, hence 0x0C and 13 bytes; "Libretto" has 8, hence 9
    // bytes.
    QCOMPARE(stored.mid(File01.offset, 12), QByteArrayLiteral("\x0Bperizia.pdf"));
    QCOMPARE(stored.mid(File02.offset, 13), QByteArrayLiteral("\x0Clibretto.pdf"));
    QCOMPARE(stored.mid(Desc02.offset, 9), QByteArrayLiteral("\x08Libretto"));
}

void TestWeaponScreens::printTakesTheCardAndPhotoOnScreen() {
    EditorFixture f;
    QDir().mkpath(f.env->file(QStringLiteral("Schedario")));
    QImage green(90, 60, QImage::Format_RGB32);
    green.fill(Qt::green);
    // The number in the file name ties the photo to card 5, and the file must exist before that
    // card is shown.
    QVERIFY(green.save(f.env->file(QStringLiteral("Schedario/Arma_5.jpg"))));
    QVERIFY(f.show());
    f.form->ShowCard(5, TSchedaArma::fromBytes(numbered(5)));

    bool isPrintScreen = false;
    QSize photo;
    Modal::pushHandler([&](QDialog& dialog) {
        auto* print = qobject_cast<TfrmStampaArma*>(&dialog);
        // Only noted here and verified after the click: a failed QVERIFY inside the lambda would
        // leave the lambda alone, before the dialog is closed.
        isPrintScreen = print != nullptr;
        if (print)
            photo = print->photoToPrint().size();
        dialog.reject();
    });
    f.click("cmdStampa");
    QVERIFY(isPrintScreen);
    // The print screen gets the picture at its own size, not scaled to the 567 by 378 photo box.
    QCOMPARE(photo, QSize(90, 60));
}

void TestWeaponScreens::helpAndExport() {
    EditorFixture f;
    QVERIFY(f.show());
    QString help, title, exportScreen;
    Modal::pushHandler([&](QDialog& dialog) {
        help = QString::fromLatin1(dialog.metaObject()->className());
        title = childText(dialog, "lblTitolo");
        dialog.reject();
    });
    f.click("cmdGuida");
    QCOMPARE(help, QStringLiteral("TfrmGuida"));
    QCOMPARE(title, QStringLiteral("App Schedario Armi"));

    // Queued only after the first dialog has closed, so that each handler meets the screen meant
    // for it.
    Modal::pushHandler([&](QDialog& dialog) {
        exportScreen = QString::fromLatin1(dialog.metaObject()->className());
        dialog.reject();
    });
    f.click("cmdEsporta");
    QCOMPARE(exportScreen, QStringLiteral("TfrmExpArmi"));
}

void TestWeaponScreens::searchRecallsACard() {
    EditorFixture f;
    write(*f.env, {numbered(1), numbered(2)});
    QVERIFY(f.show());
    QString tag;
    Modal::pushHandler([&](QDialog& dialog) {
        tag = childText(dialog, "lblMemory");
        auto* search = qobject_cast<SearchScreen*>(&dialog);
        // On failure this leaves only the handler, and the test goes on with the checks after the
        // click.
        QVERIFY(search != nullptr);
        search->btnCercaClick(); // no filter: every card
        recallFirstLine(dialog);
    });
    f.click("cmdTrova");
    QCOMPARE(Modal::pendingHandlers(), 0);
    QCOMPARE(tag, QStringLiteral("armi"));
    QVERIFY(!f.position().isEmpty());
    // The expected name is built from the position shown, so either card may be first in the list.
    // The check above matters because an empty position would make the comparison meaningless.
    QCOMPARE(f.edit("txtArma")->text(), QStringLiteral("Arma ") + f.position());
}

void TestWeaponScreens::forSaleSummaryRecallsACard() {
    EditorFixture f;
    QByteArray forSale = numbered(2);
    // The marked card is the middle one of three, so its line in the summary (the first) differs
    // from its place in the archive (the second). Recalling by line number would bring up card 1.
    put(forSale, Segnala, yes());
    write(*f.env, {numbered(1), forSale, numbered(3)});
    QVERIFY(f.show());
    Modal::pushHandler([&](QDialog& dialog) {
        auto* panel = dialog.findChild<ListPanel*>();
        QCOMPARE(panel->lines().size(), 1);
        // No search is run here: the summary is already filled when it opens.
        recallFirstLine(dialog);
    });
    f.click("cmdSegnalati");
    QCOMPARE(f.position(), QStringLiteral("2"));
    QCOMPARE(f.edit("txtArma")->text(), QStringLiteral("Arma 2"));
    QVERIFY(f.find<QCheckBox>("chkSegnala")->isChecked());
}

void TestWeaponScreens::ownerImportFromTheShooterSearch() {
    EditorFixture f;
    TSchedaTiratore shooter;
    shooter.setText(TSchedaTiratore::Tiratore, QStringLiteral("Bianchi Luca"));
    shooter.setText(TSchedaTiratore::CodFisc, QStringLiteral("BNCLCU70B02F205X"));
    shooter.setText(TSchedaTiratore::Cel, QStringLiteral("333 1234567"));
    QFile shooters(f.env->file(QStringLiteral("Archivio_Tiratori.pro")));
    QVERIFY(shooters.open(QIODevice::WriteOnly));
    shooters.write(shooter.bytes());
    // Closing writes out the buffered record, so the search screen finds it on disk.
    shooters.close();
    write(*f.env, {numbered(1)});
    QVERIFY(f.show());
    f.click("cmdPrimo");
    // An edit not yet saved, to show that the import neither reloads the card nor stores it.
    f.edit("txtNote")->setText(QStringLiteral("Da consegnare"));

    QString tag;
    Modal::pushHandler([&](QDialog& dialog) {
        tag = childText(dialog, "lblMemory");
        qobject_cast<SearchScreen*>(&dialog)->btnCercaClick();
        recallFirstLine(dialog);
    });
    f.click("impCacciatore");
    QCOMPARE(tag, QStringLiteral("armi"));
    QCOMPARE(f.edit("txtProprietario")->text(), QStringLiteral("Bianchi Luca"));
    QCOMPARE(f.edit("txtCodFisc")->text(), QStringLiteral("BNCLCU70B02F205X"));
    // Cel is the field that feeds the phone box.
    QCOMPARE(f.edit("txtRecapito")->text(), QStringLiteral("333 1234567"));
    // Nothing else of the weapon card changes, and nothing is stored until the next save.
    QCOMPARE(f.position(), QStringLiteral("1"));
    QCOMPARE(f.edit("txtArma")->text(), QStringLiteral("Arma 1"));
    QCOMPARE(f.edit("txtNote")->text(), QStringLiteral("Da consegnare"));
    // The whole record is compared byte for byte, so neither the imported owner nor the edited
    // note can have reached the file.
    QCOMPARE(recordAt(read(*f.env), 1), numbered(1));
}

QTEST_MAIN(TestWeaponScreens)
#include "test_frmarmi_screens.moc"
