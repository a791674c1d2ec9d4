// The .xlsx workbook opened by the real LibreOffice Calc (converted headless to its own format):
// the fee column holds numbers that add up, dates are dates, and texts keep their leading zeros,
// are never turned into formulas and keep an "_x000D_" they hold.

#include "archive/archives.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "output/frmexptiratori.h"
#include "tests/support/testenvironment.h"
#include "tests/support/zipreadback.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>
#include <memory>

namespace {
using S = TSchedaTiratore;

// One cell as the converted document describes it. The stored value and the text shown are kept
// apart, since a number or a date has both and they may differ.
struct CalcCell {
    QString type; // office:value-type: "float", "date", "string", ...
    // The date attribute if there is one, otherwise the plain value attribute; empty when the cell
    // has neither.
    QString value;
    QString text;
    bool formula = false;
};

// The first sheet of a Calc document's content.xml, row by row, repeated cells spelt out.
QList<QList<CalcCell>> calcRows(const QByteArray& content) {
    QList<QList<CalcCell>> rows;
    QXmlStreamReader reader(content);
    // Run length of the latest cell. It is kept between turns of the loop because the cell's text
    // arrives later, in a nested paragraph, and belongs to the whole run.
    int repeat = 1;
    while (!reader.atEnd()) {
        reader.readNext();
        // Stops at the end of the first table, so further sheets are not read. Malformed XML also
        // ends the loop, and the rows read so far are returned.
        if (reader.isEndElement() && reader.name() == u"table")
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"table-row") {
            rows.append(QList<CalcCell>());
        } else if (reader.name() == u"table-cell") {
            const QXmlStreamAttributes a = reader.attributes();
            CalcCell cell{a.value(QLatin1String("office:value-type")).toString(),
                          a.hasAttribute(QLatin1String("office:date-value"))
                              ? a.value(QLatin1String("office:date-value")).toString()
                              : a.value(QLatin1String("office:value")).toString(),
                          {},
                          a.hasAttribute(QLatin1String("table:formula"))};
            // One when the attribute is absent. The cap keeps a long run of blank cells, such as
            // the one that can fill a row up to the sheet's last column, from becoming thousands
            // of entries.
            repeat = std::min(a.hasAttribute(QLatin1String("table:number-columns-repeated"))
                                  ? a.value(QLatin1String("table:number-columns-repeated")).toInt()
                                  : 1,
                              64);
            for (int i = 0; i < repeat; ++i)
                rows.last().append(cell);
        } else if (reader.name() == u"p" && !rows.isEmpty() && !rows.last().isEmpty()) {
            // Child elements are included because text may be wrapped in spans; without the option
            // a nested element would be a reading error and end the loop.
            const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            // Walks back from the row's end over the run just added: with five cells and a repeat
            // of 3, it fills indexes 4, 3 and 2.
            for (int i = 0; i < repeat; ++i)
                rows.last()[rows.last().size() - 1 - i].text = text;
        }
    }
    return rows;
}
} // namespace

class TestXlsxCalc : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> env;
    QString soffice;
    // A profile of its own for Calc, so the conversion neither uses nor disturbs the settings or a
    // running instance of the user's LibreOffice.
    QTemporaryDir profile;

private slots:
    // Looked up once for the class; a skip raised here skips all its tests.
    void initTestCase() {
        soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice Calc (soffice) is not installed: install libreoffice-calc-nogui to run this "
                  "test");
    }
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void feesAddUpAndTextsKeepTheirZeros() {
        // Amounts are typed with a decimal comma and dates day first. The other values are ones a
        // spreadsheet would readily change: leading zeros, a text starting with "=", and an escape
        // sequence used as plain text.
        const QList<QList<std::pair<S::Field, QString>>> cards = {
            {{S::Tiratore, QStringLiteral("Rossi Mario")},
             {S::Cap, QStringLiteral("00184")},
             {S::Tessera, QStringLiteral("000123")},
             {S::Quota, QStringLiteral("1250,50")},
             {S::InizioTes, QStringLiteral("05/03/2024")},
             {S::Note, QStringLiteral("=SOMMA(A1:A2)")}},
            {{S::Tiratore, QStringLiteral("Bianchi Anna")},
             {S::Quota, QStringLiteral("80,25")},
             {S::Note, QStringLiteral("riga_x000D_due")}},
            {{S::Tiratore, QStringLiteral("Verdi Luca")}, {S::Quota, QStringLiteral("0,00")}},
        };
        for (const auto& fields : cards) {
            S card;
            for (const auto& [field, text] : fields)
                card.setText(field, text);
            ShooterArchive archive;
            archive.Open();
            archive.Append(card);
        }
        TfrmExpTiratori screen(nullptr);
        screen.show();
        // The grid may fill after show() returns, so the export waits for it.
        QTRY_VERIFY(screen.gridFilled());
        const QString workbook = env->file(QStringLiteral("Archivio_Tiratori.xlsx"));
        // The answers for the file dialog and the message box are set before the click, because
        // click() runs the connected handlers before it returns.
        FileDialog::setNextFileName(workbook);
        MessageBox::setNextConfirmation(false);
        screen.findChild<QToolButton*>(QStringLiteral("cmdEsportaXlsx"))->click();

        const QString outDir = env->file(QStringLiteral("calc"));
        QProcess calc;
        // Both output streams are merged so that the failure message below can show whatever Calc
        // wrote.
        calc.setProcessChannelMode(QProcess::MergedChannels);
        calc.start(soffice,
                   {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--norestore"),
                    QStringLiteral("--convert-to"), QStringLiteral("ods"), QStringLiteral("--outdir"), outDir,
                    workbook});
        // Up to five minutes, since the first start also has to create the new profile.
        QVERIFY(calc.waitForFinished(300000));
        const QByteArray content = ZipEntries(QDir(outDir).filePath(QStringLiteral("Archivio_Tiratori.ods")))
                                       .value(QStringLiteral("content.xml"));
        QVERIFY2(!content.isEmpty(), calc.readAll().constData());

        const QList<QList<CalcCell>> rows = calcRows(content);
        // The header and the three cards.
        QVERIFY(rows.size() >= 4);
        // value() gives an empty cell when a row is shorter than the index, so a missing column
        // fails the comparison instead of going out of range.
        QCOMPARE(rows[0].value(19).text, QStringLiteral("Quota"));
        double sum = 0;
        for (int row = 1; row <= 3; ++row) {
            QCOMPARE(rows[row].value(0).type, QStringLiteral("float")); // the card's number
            QCOMPARE(rows[row].value(0).value, QString::number(row));
            // The third card's 0,00 is checked too: a zero fee must be a number, not a blank or a
            // text.
            QCOMPARE(rows[row].value(19).type, QStringLiteral("float"));
            sum += rows[row].value(19).value.toDouble();
        }
        // 1250.50 + 80.25 + 0.00.
        QCOMPARE(sum, 1330.75);
        QCOMPARE(rows[1].value(19).text, QStringLiteral("1250.50")); // shown with two decimals
        QCOMPARE(rows[1].value(20).type, QStringLiteral("date"));
        // 05/03/2024 is 5 March, so a swap of day and month would show here. Only the start is
        // compared, as a time may follow the date.
        QVERIFY(rows[1].value(20).value.startsWith(QStringLiteral("2024-03-05")));
        QCOMPARE(rows[1].value(20).text, QStringLiteral("05/03/2024"));
        for (const auto& [column, text] :
             QList<std::pair<int, QString>>{{8, QStringLiteral("00184")},
                                            {18, QStringLiteral("000123")},
                                            {26, QStringLiteral("=SOMMA(A1:A2)")}}) {
            // Read as a number, 00184 would become 184; the string type is what preserves the
            // zeros, and it also keeps the "=" text from being calculated.
            QCOMPARE(rows[1].value(column).type, QStringLiteral("string"));
            QCOMPARE(rows[1].value(column).text, text);
            QVERIFY(!rows[1].value(column).formula);
        }
        // A text holding "_x000D_" is not read as a carriage return.
        QCOMPARE(rows[2].value(26).text, QStringLiteral("riga_x000D_due"));
    }
};

QTEST_MAIN(TestXlsxCalc)
#include "test_xlsxcalc.moc"
