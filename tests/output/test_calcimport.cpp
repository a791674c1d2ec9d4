// Both exports opened in LibreOffice Calc (converted headless to CSV): every cell holds exactly
// the text stored on the card, leading zeros, decimal commas and dates included.

#include "archive/archives.h"
#include "kit/messagebox.h"
#include "output/frmexparmi.h"
#include "output/frmexptiratori.h"
#include "tests/support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {
using S = TSchedaTiratore;
using A = TSchedaArma;

// One CSV line as Calc writes it: fields between commas, text in double quotes ("" inside).
QStringList parseCsvLine(const QString& line) {
    // One pass with a single flag for being inside quotes. For example, "Via ""Roma"", 1",00184
    // gives two fields: Via "Roma", 1 and 00184.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (quoted) {
            // The doubled quote has to be tested before the closing one, or the first of the pair
            // would end the field. The extra step skips the second quote, and the size check
            // guards a quote at the end of the line.
            if (ch == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                field += ch;
                ++i;
            } else if (ch == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            fields.append(field);
            field.clear();
        } else {
            field += ch;
        }
    }
    // The last field has no comma after it. A line ending in a comma thus yields an empty last
    // field, which the nearly blank second card needs for its row to reach full length.
    fields.append(field);
    return fields;
}

// Card must be named in the call, as it cannot be deduced from Card::Field. Fields left out of the
// list keep what a new card holds, which the test expects to export as empty.
template <class Card> void appendCard(const QList<std::pair<typename Card::Field, QString>>& fields) {
    Card card;
    for (const auto& [field, text] : fields)
        card.setText(field, text);
    // The archive object lives only for this call, so each card is appended through its own
    // opening and nothing is held when the export screen starts.
    CardArchive<Card> archive;
    archive.Open();
    archive.Append(card);
}

// Values a spreadsheet program would like to read as numbers, dates, truth values or formulas.
const QList<std::pair<S::Field, QString>> kShooter = {
    {S::Tiratore, QStringLiteral("Rossi Mario")},
    {S::DataNasc, QStringLiteral("05/03/1970")},
    {S::Cittadinanza, QStringLiteral("Italiana")},
    {S::LuogoNasc, QStringLiteral("1e5")},
    {S::Indirizzo, QStringLiteral("Via \"Roma\", 1")},
    {S::Citta, QStringLiteral("Citt\u00E0 di Castello")},
    {S::Cap, QStringLiteral("00184")},
    {S::Nazione, QString()},
    {S::CodFisc, QStringLiteral("RSSMRA70C05H501X")},
    {S::Gruppo, QStringLiteral("TRUE")},
    {S::Professione, QStringLiteral("-3")},
    {S::Studio, QStringLiteral("31/12/2027")},
    {S::Ente, QStringLiteral("1.5")},
    {S::Email, QStringLiteral("50%")},
    {S::Tel, QStringLiteral("0612345678")},
    {S::Cel, QStringLiteral("+39 333 1234567")},
    {S::Tessera, QStringLiteral("000123")},
    {S::Quota, QStringLiteral("1250,50")},
    {S::InizioTes, QStringLiteral("05/03/2024")},
    {S::FineTes, QStringLiteral("1/2")},
    {S::Armi, QStringLiteral("calibro <9mm> & ottica")},
    {S::Porto, QStringLiteral("12:30")},
    {S::InizioPor, QStringLiteral("2024-03-05")},
    {S::FinePor, QStringLiteral("0,00")},
    {S::Note, QStringLiteral("=1+1")},
};

// Keep this in the sheet's column order: texts() turns it into the expected row, compared position
// by position. Arma stands second, hence index 1 for the second card's name.
const QList<std::pair<A::Field, QString>> kWeapon = {
    {A::Munizioni, QStringLiteral("Pistola")},
    {A::Arma, QStringLiteral("Beretta 92")},
    {A::Accessori, QStringLiteral("=SOMMA(1;2)")},
    {A::Calibro, QStringLiteral("9")},
    {A::Anno, QStringLiteral("1985")},
    {A::Matricola, QStringLiteral("000123")},
    {A::Peso, QStringLiteral("0,950")},
    {A::Componenti, QStringLiteral("3/4")},
    {A::Dimensioni, QStringLiteral("1e3")},
    {A::Luogo, QStringLiteral("Armadio <B>")},
    {A::Proprietario, QStringLiteral("Rossi Mario")},
    {A::CodFisc, QStringLiteral("RSSMRA70C05H501X")},
    {A::Recapito, QStringLiteral("0612345678")},
    {A::Note, QStringLiteral("05/03/2024")},
    {A::Prezzo, QStringLiteral("1250,50")},
    {A::Segnala, QStringLiteral("S\u00EC")},
};

template <class Field> QStringList texts(const QList<std::pair<Field, QString>>& fields) {
    QStringList values;
    for (const auto& field : fields)
        values.append(field.second);
    return values;
}
} // namespace

// Stores one full card and one holding just a name, exports them through the real screen, converts
// the workbook with soffice and compares the rows read back. The environment is renewed for each
// data row, while the LibreOffice profile serves the whole run.
class TestCalcImport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }
    void everyCellKeepsItsStoredText_data();
    void everyCellKeepsItsStoredText();

private:
    // The sheet as Calc reads it, one list of cell texts per row.
    QList<QStringList> openInCalc(const QString& document);

    QString m_soffice;
    // A profile of its own keeps the conversion apart from the user's LibreOffice settings and
    // from an instance already open.
    QTemporaryDir m_profile;
    std::unique_ptr<TestEnvironment> m_env;
};

void TestCalcImport::initTestCase() {
    m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Skipping in initTestCase skips the whole class, so without soffice the run reports a skip
    // and not a failure.
    if (m_soffice.isEmpty())
        QSKIP("LibreOffice Calc (soffice) is not installed: install libreoffice-calc-nogui to run this test");
    QVERIFY(m_profile.isValid());
}

// Returns an empty list when no CSV can be opened, which the caller's row count then turns into a
// failure.
QList<QStringList> TestCalcImport::openInCalc(const QString& document) {
    const QString outDir = m_env->file(QStringLiteral("csv"));
    QProcess soffice;
    // Merged so that the warnings below carry both the normal and the error output of soffice.
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    // The filter options must agree with the reading side: 44 and 34 are the character codes of
    // the comma and double quote that parseCsvLine expects, and the file is decoded as UTF-8.
    soffice.start(
        m_soffice,
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_profile.path()).toString(),
         QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), QStringLiteral("--outdir"), outDir,
         document});
    // A timeout after five minutes only warns; whether the CSV can be opened decides the result.
    if (!soffice.waitForFinished(300000))
        qWarning("soffice did not finish: %s", soffice.readAll().constData());
    // The converted file takes the document's name with the last suffix replaced:
    // Schedario_Armi.xls becomes Schedario_Armi.csv.
    QFile csv(QDir(outDir).filePath(QFileInfo(document).completeBaseName() + QStringLiteral(".csv")));
    if (!csv.open(QIODevice::ReadOnly)) {
        qWarning("no CSV from soffice: %s", soffice.readAll().constData());
        return {};
    }
    QList<QStringList> rows;
    // Lines are split before quotes are looked at, so the test values must not contain line
    // breaks. A trailing carriage return is cut off, or it would end up in the last field.
    for (const QString& line : QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows.append(parseCsvLine(line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line));
    return rows;
}

void TestCalcImport::everyCellKeepsItsStoredText_data() {
    QTest::addColumn<bool>("weapons");
    QTest::newRow("shooters") << false;
    QTest::newRow("weapons") << true;
}

void TestCalcImport::everyCellKeepsItsStoredText() {
    QFETCH(bool, weapons);
    std::unique_ptr<ExportScreen> screen;
    QStringList values;
    if (weapons) {
        appendCard<A>(kWeapon);
        // With nothing but a name, this card shows that blank cells stay blank and do not shift
        // the columns.
        appendCard<A>({{A::Arma, QStringLiteral("Benelli M4")}});
        screen = std::make_unique<TfrmExpArmi>(nullptr);
        values = texts(kWeapon);
    } else {
        appendCard<S>(kShooter);
        appendCard<S>({{S::Tiratore, QStringLiteral("Bianchi Anna")}});
        screen = std::make_unique<TfrmExpTiratori>(nullptr);
        values = texts(kShooter);
    }
    screen->show();
    // Filling may go on after show() returns, so events are processed until the grid is ready, and
    // only then is the export clicked.
    QTRY_VERIFY(screen->gridFilled());
    // Both answers, yes and then no, are set ahead of the click because the export asks its
    // questions while click() is running.
    MessageBox::setNextConfirmation(true);
    MessageBox::setNextConfirmation(false);
    screen->findChild<QToolButton*>(QStringLiteral("cmdEsporta"))->click();

    const QList<QStringList> sheet = openInCalc(m_env->file(
        weapons ? QStringLiteral("Schedario_Armi.xls") : QStringLiteral("Archivio_Tiratori.xls")));
    // One heading row and two cards. The check also stops the test before the indexing below if
    // the conversion gave nothing.
    QCOMPARE(sheet.size(), 3);
    QCOMPARE(sheet[0].first(), weapons ? QStringLiteral("Tipo arma") : QStringLiteral("Cognome e nome"));
    // Column 5 is Citta in kShooter; its heading shows that an accented letter survives in the
    // heading row as well.
    if (!weapons)
        QCOMPARE(sheet[0][5], QStringLiteral("Citt\u00E0"));
    // Compared as text, so "000123" read as 123, or "=1+1" worked out to 2, would fail.
    QCOMPARE(sheet[1], values);
    // Starts as null strings, which compare equal to the empty fields parsed from the CSV; only
    // the name is then filled in.
    QStringList second(values.size());
    second[weapons ? 1 : 0] = weapons ? QStringLiteral("Benelli M4") : QStringLiteral("Bianchi Anna");
    QCOMPARE(sheet[2], second);
}

QTEST_MAIN(TestCalcImport)
#include "test_calcimport.moc"
