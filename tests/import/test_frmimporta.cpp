// The import screen driven as a user would: the start menu's button, the archive and the file, the
// columns' fields, the preview with the unreadable cells marked, the import and its summary, and
// both our own exports read back into an empty program as the very cards they came from.

#include "app/frmavvio.h"
#include "archive/archives.h"
#include "import/frmimporta.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "output/frmexptiratori.h"
#include "tests/support/testenvironment.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {
using S = ShooterLayout;

QList<TSchedaTiratore> Shooters() {
    QList<TSchedaTiratore> cards;
    ShooterArchive archive;
    archive.Open();
    archive.ReadAll([&](int, const TSchedaTiratore& card) { cards.append(card); });
    archive.Close();
    return cards;
}

QStringList MessageTexts() {
    QStringList texts;
    for (const MessageBox::Shown& box : MessageBox::shown())
        texts.append(box.text);
    return texts;
}

void ImportFile(QWidget& screen, const QString& path, int cellChoice) {
    FileDialog::setNextFileName(path);
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdFile")), Qt::LeftButton);
    screen.findChild<QComboBox*>(QStringLiteral("cboCelle"))->setCurrentIndex(cellChoice);
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdImporta")), Qt::LeftButton);
}
} // namespace

class TestFrmImporta : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;

private slots:
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void theStartMenuOpensTheScreen() {
        TfrmAvvio menu;
        auto* button = menu.findChild<QToolButton*>(QStringLiteral("btnImporta"));
        QVERIFY(button);
        QCOMPARE(button->accessibleName(), QStringLiteral("Importa da foglio di calcolo"));
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        QString opened;
        Modal::pushHandler([&](QDialog& dialog) { opened = dialog.objectName(); });
        button->click();
        QCOMPARE(opened, QStringLiteral("TfrmImporta"));
    }

    void aCsvIsPreviewedAndImported() {
        const QString path = env->file(QStringLiteral("soci.csv"));
        QVERIFY(QFile::copy(QStringLiteral(RADAVADI_TEST_FIXTURES "/import/soci.csv"), path));
        TfrmImporta screen(nullptr);
        FileDialog::setNextFileName(path);
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdFile")), Qt::LeftButton);
        QCOMPARE(screen.findChild<QComboBox*>(QStringLiteral("cboSeparatore"))->currentText(),
                 QStringLiteral("Punto e virgola (;)"));
        QCOMPARE(screen.findChild<QComboBox*>(QStringLiteral("cboCampo1"))->currentText(),
                 QStringLiteral("Cognome"));
        QCOMPARE(screen.findChild<QComboBox*>(QStringLiteral("cboCampo4"))->currentText(),
                 QStringLiteral("Codice fiscale"));
        auto* preview = screen.findChild<QTableWidget*>(QStringLiteral("tblAnteprima"));
        QCOMPARE(preview->rowCount(), 3);
        QCOMPARE(preview->horizontalHeaderItem(0)->text(), QStringLiteral("Cognome e nome"));
        QCOMPARE(preview->item(0, 0)->text(), QString::fromUtf8("Niccolò Anna Maria"));
        QCOMPARE(preview->item(0, 2)->text(), QStringLiteral("RSSMRA70C12H501C"));
        const QTableWidgetItem* bad = preview->item(2, 1);
        QCOMPARE(bad->toolTip(), QStringLiteral("data non riconosciuta: 31/02/1980"));
        QVERIFY(bad->background().color() != preview->item(2, 0)->background().color());

        // Changing a column's field changes the preview.
        screen.findChild<QComboBox*>(QStringLiteral("cboCampo5"))->setCurrentIndex(0);
        QCOMPARE(preview->columnCount(), 5);

        MessageBox::setNextConfirmation(false); // the discarded rows are not saved
        screen.findChild<QComboBox*>(QStringLiteral("cboCelle"))->setCurrentIndex(0);
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdImporta")), Qt::LeftButton);
        QVERIFY(MessageTexts().value(0).startsWith(
            QStringLiteral("2 schede aggiunte, 0 aggiornate, 1 scartate.")));
        const QList<TSchedaTiratore> cards = Shooters();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[1].text(S::Quota), QStringLiteral("1250,00"));
        QCOMPARE(cards[1].text(S::Citta), QString()); // the column was set not to be imported
        // The choice is remembered for the next file with these headers.
        TfrmImporta again(nullptr);
        FileDialog::setNextFileName(path);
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
        {
            TfrmExpTiratori exporter(nullptr);
            exporter.show();
            QVERIFY(QTest::qWaitFor([&] { return exporter.gridFilled(); }));
            FileDialog::setNextFileName(exported);
            // The document asks first whether to export; neither offers to open the file here.
            MessageBox::setNextConfirmation(!workbook);
            QTest::mouseClick(exporter.findChild<QToolButton*>(workbook ? QStringLiteral("cmdEsportaXlsx")
                                                                        : QStringLiteral("cmdEsporta")),
                              Qt::LeftButton);
        }
        QVERIFY(QFile::exists(exported));
        const QString moved =
            env->file(workbook ? QStringLiteral("copia.xlsx") : QStringLiteral("copia.xls"));
        QVERIFY(QFile::rename(exported, moved));
        QVERIFY(QFile::remove(env->file(QStringLiteral("Archivio_Tiratori.pro"))));
        MessageBox::clearShown();

        TfrmImporta screen(nullptr);
        ImportFile(screen, moved, 0);
        QCOMPARE(MessageTexts(), QStringList{QStringLiteral("2 schede aggiunte, 0 aggiornate, 0 scartate.")});
        const QList<TSchedaTiratore> cards = Shooters();
        QCOMPARE(cards.size(), 2);
        if (!workbook)
            card.setText(S::Sesso, QString()); // the document carries no sex
        for (int field = 0; field < S::FieldCount; ++field)
            QCOMPARE(cards[0].text(S::Field(field)), card.text(S::Field(field)));
        QCOMPARE(cards[0].bytes(), card.bytes());
        QCOMPARE(cards[1].bytes(), second.bytes());
    }
};

QTEST_MAIN(TestFrmImporta)
#include "test_frmimporta.moc"
