// The card pages and their three print screens: every label and value lands in its box on the
// A4 sheet, long values are cut and never wrapped, and each screen prints, previews, cancels and
// fails as its users expect.

#include "common/clock.h"
#include "kit/messagebox.h"
#include "output/cardpages.h"
#include "output/frmanteprimatiratori.h"
#include "output/frmstampaarma.h"
#include "output/frmstampatiratori.h"
#include "output/reportrenderer.h"
#include "tests/support/testenvironment.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QXmlStreamReader>
#include <memory>

namespace {
using S = TSchedaTiratore;
using A = TSchedaArma;

// The layout measures from inside the margins, so onSheet and the position checks add this to
// reach sheet coordinates. A title bar at x 2 therefore starts 12 mm from the paper's edge.
constexpr double kMargin = 10;     // mm, every side of the A4 sheet
// Neighbouring boxes in a row lie 2 mm or more apart, so widening both by this much keeps them
// separate: one that ends at 59 reaches 59.5, and the next, from 61, starts at 60.5.
constexpr double kTolerance = 0.5; // mm

struct PdfWord {
    QRectF box; // mm from the sheet's top-left corner
    QString text;
};

// Every word of the first page with its box (pdftotext -bbox from poppler-utils).
QList<PdfWord> readWords(const QString& pdf) {
    QProcess process;
    // The final "-" sends the result to standard output, so no second file has to be read back.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    QXmlStreamReader xml(process.readAllStandardOutput());
    // PDF coordinates count 72 points to the inch and an inch is 25.4 mm, so 595 points, the width
    // of an A4 sheet, become about 209.9 mm.
    constexpr double kMmPerPoint = 25.4 / 72.0;
    QList<PdfWord> words;
    while (!xml.atEnd()) {
        // The reader also reports its end after a parse error, so empty or broken output ends the
        // loop instead of hanging it. name() is the local name, which keeps a namespace on the
        // document from mattering.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word"))
            continue;
        auto at = [&xml](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toDouble() * kMmPerPoint;
        };
        // The four attributes must be taken before readElementText below, which moves the reader
        // on to the closing tag, where they are gone.
        const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
        words.append({box, xml.readElementText()});
    }
    return words;
}

// A box of the layout (mm inside the margins) as a rectangle on the sheet, widened by the tolerance.
QRectF onSheet(double x, double y, double width, double height) {
    // For example (61, 172, 32, 6) becomes 70.5 to 103.5 mm across and 181.5 to 188.5 mm down: 10
    // mm of margin added, then half a millimetre on all four sides.
    return QRectF(x + kMargin, y + kMargin, width, height)
        .adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
}

// A word counts when its whole box lies in the area, so text that sticks out past the tolerance is
// missing from the result and fails the caller's comparison. The words keep the order in which
// readWords found them.
QStringList wordsIn(const QList<PdfWord>& words, const QRectF& area) {
    QStringList inside;
    for (const PdfWord& word : words) {
        if (area.contains(word.box))
            inside.append(word.text);
    }
    return inside;
}

// Returns the first word with exactly this text, or null, which the tests use to prove that
// something is not on the page. The pointer leads into the given list and is good only while that
// list lives unchanged.
const PdfWord* findWord(const QList<PdfWord>& words, const QString& text) {
    for (const PdfWord& word : words) {
        if (word.text == text)
            return &word;
    }
    return nullptr;
}

// One row of a card page: a label with its value below it. verifyFieldBoxes puts the value box 5
// mm under top on both cards, so a field with another spacing, such as the weapon's notes, cannot
// go into these tables.
struct Field {
    // setField looks this name up in the card's own field table, so it must match that table's
    // spelling exactly.
    const char* name; // the card field, as the editor control without "txt"
    double top;       // of the label (strip)
    double x;
    double width;
    // A label of several words is compared after its words are joined with single blanks.
    QString label;
};

// Shooter card: strip 4.8 high at top, value box 6 high from top + 5.
const QList<Field> kShooterFields = {
    {"LuogoNasc", 153, 1, 58, QStringLiteral("LUOGO DI NASCITA")},
    {"DataNasc", 153, 61, 32, QStringLiteral("DATA DI NASCITA")},
    {"Sesso", 153, 95, 16, QStringLiteral("SESSO")},
    {"Indirizzo", 153, 113, 76, QStringLiteral("INDIRIZZO")},
    {"Citta", 167, 1, 58, QStringLiteral("CITTA'")},
    {"Cap", 167, 61, 32, QStringLiteral("CAP")},
    {"Nazione", 167, 95, 45, QStringLiteral("NAZIONE")},
    {"CodFisc", 167, 142, 47, QStringLiteral("CODICE FISCALE")},
    {"Studio", 181, 1, 92, QStringLiteral("DATA SCADENZA CERTIFICATO MEDICO")},
    {"Ente", 181, 95, 94, QStringLiteral("ENTE SPORTIVO DI AFFILIAZIONE")},
    {"Professione", 195, 1, 92, QStringLiteral("PROFESSIONE")},
    {"Gruppo", 195, 95, 45, QStringLiteral("GRUPPO SANGUIGNO")},
    {"Cittadinanza", 195, 142, 47, QStringLiteral("CITTADINANZA")},
    {"Tessera", 209, 1, 62, QStringLiteral("TESSERA N.")},
    {"Quota", 209, 65, 28, QStringLiteral("QUOTA: \u20AC")},
    {"InizioTes", 209, 95, 45, QStringLiteral("DATA RILASCIO")},
    {"FineTes", 209, 142, 47, QStringLiteral("DATA SCADENZA")},
    {"Email", 223, 1, 92, QStringLiteral("E-MAIL")},
    {"Tel", 223, 95, 45, QStringLiteral("TEL. CASA")},
    {"Cel", 223, 142, 47, QStringLiteral("TEL. CELLULARE")},
    {"Porto", 237, 1, 92, QStringLiteral("PORTO D'ARMI")},
    {"InizioPor", 237, 95, 45, QStringLiteral("DATA RILASCIO")},
    {"FinePor", 237, 142, 47, QStringLiteral("DATA SCADENZA")},
    {"Armi", 251, 1, 188, QStringLiteral("ARMI UTILIZZATE")},
    {"Note", 265, 1, 188, QStringLiteral("NOTE")},
};

// Weapon card: label 5 high at top, value box 6 high from top + 5.
const QList<Field> kWeaponFields = {
    {"Munizioni", 145, 1, 92, QStringLiteral("TIPO ARMA:")},
    {"Anno", 145, 97, 92, QStringLiteral("ANNO:")},
    {"Accessori", 159, 1, 188, QStringLiteral("ACCESSORI:")},
    {"Matricola", 173, 1, 92, QStringLiteral("MATRICOLA N.")},
    {"Peso", 173, 97, 92, QStringLiteral("PESO IN KG:")},
    {"Calibro", 187, 1, 92, QStringLiteral("CALIBRO:")},
    {"Dimensioni", 187, 97, 92, QStringLiteral("DIMENSIONI:")},
    {"Componenti", 201, 1, 188, QStringLiteral("COMPONENTI:")},
    {"Luogo", 215, 1, 188, QStringLiteral("LUOGO CONSERVAZIONE:")},
    {"Proprietario", 229, 1, 188, QStringLiteral("PROPRIETARIO:")},
    {"CodFisc", 243, 1, 92, QStringLiteral("CODICE FISCALE:")},
    {"Recapito", 243, 97, 92, QStringLiteral("TEL. CELLULARE:")},
};

// Finds the field by name in the card's table and uses the position found as the enum value, which
// holds as long as Card::fields() is listed in the order of Card::Field. The caller can thus fill
// either kind of card from a table of names.
template <class Card> void setField(Card& card, const char* name, const QString& text) {
    const auto& fields = Card::fields();
    for (int i = 0; i < Card::FieldCount; ++i) {
        if (qstrcmp(fields[i].name, name) == 0) {
            card.setText(static_cast<typename Card::Field>(i), text);
            return;
        }
    }
    // An unknown name, such as a typing slip in a table above, is reported by name here instead of
    // leaving a field unset without notice.
    QFAIL(name);
}

// A value of one word for every field, found again by its text: "v" and the field's name (the
// sex holds one letter only).
QString valueOf(const Field& field) {
    // "Tessera" becomes "vTessera". The value has no blank, so it comes back from the PDF as one
    // word, and the small "v" keeps it apart from the labels, which are in capitals.
    return qstrcmp(field.name, "Sesso") == 0 ? QStringLiteral("M")
                                             : QStringLiteral("v") + QLatin1String(field.name);
}

// The card type cannot be deduced from the argument, so callers name it. Fields outside the table,
// such as the shooter's name or the weapon's notes, stay as a new card has them until the test
// sets them.
template <class Card> Card cardWithEveryField(const QList<Field>& fields) {
    Card card;
    for (const Field& field : fields)
        setField(card, field.name, valueOf(field));
    return card;
}

// Checks label, value and left edge for one field after another. A failed comparison returns from
// this helper, so the first wrong field is the one reported.
void verifyFieldBoxes(const QList<PdfWord>& words, const QList<Field>& fields, double labelHeight) {
    for (const Field& field : fields) {
        // With the shooter's 4.8 mm strips the label CAP has to lie between 167 and 171.8 mm, and
        // its value between 172 and 178 mm, before the tolerance is added.
        const QRectF label = onSheet(field.x, field.top, field.width, labelHeight);
        QCOMPARE(wordsIn(words, label).join(QLatin1Char(' ')), field.label);
        const QRectF box = onSheet(field.x, field.top + 5, field.width, 6);
        const QString value = valueOf(field);
        // The whole list is compared, so a stray word from a neighbouring field fails as well as a
        // missing value. It also guarantees that findWord below finds the value and does not
        // return null. For Cap the left edge is then expected at 61 + 1 + 10 = 72 mm.
        QCOMPARE(wordsIn(words, box), QStringList{value});
        // Left-aligned values start 1 mm inside the box's left edge.
        if (qstrcmp(field.name, "Sesso") != 0)
            QVERIFY2(qAbs(findWord(words, value)->box.left() - (field.x + 1 + kMargin)) <= kTolerance,
                     field.name);
    }
}

// The picture is four times as wide as it is high, so fitting it into the photo box leaves blank
// bands above and below, which the colour test looks for.
QImage widePhoto() {
    QImage photo(400, 100, QImage::Format_RGB32);
    // The colour test samples the page for these same three numbers, so a change here has to be
    // made there too.
    photo.fill(QColor(0xC0, 0x39, 0x2B));
    return photo;
}
} // namespace

// Most tests fill a card, open its screen, press the action button and then look at what is left
// behind: the words of the PDF, the requests kept by ReportOutput, the message boxes shown and
// whether the screen is still visible. Those records are shared by the whole program, so init and
// cleanup reset them around the tests.
class TestCardPrint : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests, and init and cleanup around each test and each of
    // its data rows.
    void initTestCase();
    void init();
    void cleanup();

    void shooterCardPutsEveryFieldInItsBox();
    void shooterValuesPrintLiterallyCutAndNeverWrapped();
    void shooterPageColoursAndPhotoPlacement();
    void weaponCardPutsEveryFieldInItsBox();
    void weaponOwnerIsCutAtTheBoxEdge();
    void previewAndPrintProduceTheSamePage();
    void screensShowTheirCaptionsAndButtons();
    void aMissingPhotoPrintsTheProgramPicture();
    void cancellingPrintsNothingAndCloses();
    // The _data suffix ties this slot to the test of the same name, which runs once for each row
    // added here.
    void shooterFailuresWarnAndClose_data();
    void shooterFailuresWarnAndClose();
    void weaponFailureIsLeftToTheProgramAndTheScreenStays();

private:
    // The path lies in the current environment, so it can be asked for only between init and
    // cleanup.
    QString pdf() const { return m_env->file(QStringLiteral("page.pdf")); }
    // Shows the screen and presses its action button, as the user does.
    void pressStampa(QDialog& screen) {
        // The screen has to be visible first, or a later check that it closed would pass without
        // proving anything.
        screen.show();
        // Both print screens and the preview use this object name for their action button,
        // whatever its caption. The click is handled before click() returns, so the tests read the
        // PDF straight afterwards.
        screen.findChild<QPushButton*>(QStringLiteral("btnStampa"))->click();
    }
    std::unique_ptr<TestEnvironment> m_env;
};

void TestCardPrint::initTestCase() {
    // Qt falls back on a substitute when the named family is not installed. Liberation Sans has
    // the same character widths as Arial, and Liberation Mono the same as Courier New, so long
    // values are cut at about the same place on such machines.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
}

void TestCardPrint::init() {
    // The environment comes first because pdf() on the next line asks it for the path.
    m_env = std::make_unique<TestEnvironment>();
    ReportOutput::setTestPdf(pdf());
    // The tests count requests from zero, so those of an earlier test must be gone.
    ReportOutput::clearRequests();
}

void TestCardPrint::cleanup() {
    // ReportOutput lets go of the path before the environment it belongs to is destroyed.
    ReportOutput::setTestPdf(QString());
    ReportOutput::clearRequests();
    m_env.reset();
}

void TestCardPrint::shooterCardPutsEveryFieldInItsBox() {
    // The table covers the 25 labelled fields. The name has no label and the attachment has no
    // place on the page, so both are set by hand below.
    S card = cardWithEveryField<S>(kShooterFields);
    card.setText(S::Tiratore, QStringLiteral("vTiratore"));
    card.setText(S::File01, QStringLiteral("vFile01"));
    TfrmStampaTiratori screen(nullptr, card, widePhoto());
    pressStampa(screen);

    QCOMPARE(ReportOutput::requests().size(), 1);
    const QList<PdfWord> words = readWords(pdf());
    // Shooter labels sit in strips 4.8 mm high, against 5 mm on the weapon card.
    verifyFieldBoxes(words, kShooterFields, 4.8);
    QCOMPARE(wordsIn(words, onSheet(2, 2.2, 186, 6)), QStringList{QStringLiteral("vTiratore")});
    // The name is centred on the title bar.
    const QRectF title = findWord(words, QStringLiteral("vTiratore"))->box;
    // The bar starts at 2 mm and is 186 mm wide, so its middle is at 10 + 2 + 93 = 105 mm, half
    // the width of an A4 sheet.
    QVERIFY(qAbs(title.center().x() - (kMargin + 2 + 93)) <= kTolerance);
    // 25 labels and 26 values, nothing else: attachments are not printed.
    QVERIFY(!findWord(words, QStringLiteral("vFile01")));
}

void TestCardPrint::shooterValuesPrintLiterallyCutAndNeverWrapped() {
    // The %1 would be replaced if the value went through QString::arg on its way to the page, and
    // the text is far too long for a box 76 mm wide.
    const QString address =
        QStringLiteral("Via dei Mille %1 angolo Corso Vittorio Emanuele II scala B interno 27 "
                       "presso studio associato");
    S card;
    card.setText(S::Tiratore, QStringLiteral("Rossi [Mario]"));
    // The blanks at both ends must not print, while the percent sign and the brackets must.
    card.setText(S::Note, QStringLiteral("   sconto 10% [socio]   "));
    card.setText(S::Indirizzo, address);
    // The postcode stays empty.
    TfrmStampaTiratori screen(nullptr, card, QImage());
    pressStampa(screen);
    const QList<PdfWord> words = readWords(pdf());

    QCOMPARE(wordsIn(words, onSheet(2, 2.2, 186, 6)),
             (QStringList{QStringLiteral("Rossi"), QStringLiteral("[Mario]")}));
    QCOMPARE(wordsIn(words, onSheet(1, 270, 188, 6)),
             (QStringList{QStringLiteral("sconto"), QStringLiteral("10%"), QStringLiteral("[socio]")}));
    // The box starts at 1 mm and its text 1 mm further in, so the first word belongs at 12 mm on
    // the sheet. Leading blanks that were kept would push it to the right.
    QVERIFY(qAbs(findWord(words, QStringLiteral("sconto"))->box.left() - (kMargin + 2)) <= kTolerance);

    // The address is cut at its box's right edge: a shorter beginning of it, on the one line.
    const QString printed = wordsIn(words, onSheet(113, 158, 76, 6)).join(QLatin1Char(' '));
    // An empty string is also a beginning of the address, so the lower bound of 10 characters
    // rules out an empty box. The upper bound proves that something was cut.
    QVERIFY2(printed.size() > 10 && printed.size() < address.size() && address.startsWith(printed),
             qPrintable(printed));
    // The box check cannot see text that wrapped to a place outside it, so the address's last word
    // is searched for on the whole page.
    QVERIFY(!findWord(words, QStringLiteral("associato")));

    // An empty field leaves an empty box under a label that is always there.
    QCOMPARE(wordsIn(words, onSheet(61, 172, 32, 6)), QStringList());
    QCOMPARE(wordsIn(words, onSheet(61, 167, 32, 4.8)), QStringList{QStringLiteral("CAP")});
}

void TestCardPrint::shooterPageColoursAndPhotoPlacement() {
    S card;
    card.setText(S::Tiratore, QStringLiteral("Rossi Mario"));
    // Colours are checked on the layout drawn straight into an image, so this test needs no screen
    // and no PDF.
    const ReportLayout layout = ShooterCardPage(card, widePhoto());
    const QImage sheet = RenderReportPageImage(layout, 0, 100);
    // At 100 dots to the inch a millimetre is about 3.94 dots.
    const double dotsPerMm = 100 / 25.4;
    auto pixel = [&](double x, double y) {
        // The point (5, 5) lies 15 mm from both edges of the sheet, which is dot 59 in both
        // directions.
        return sheet.pixelColor(qRound((x + kMargin) * dotsPerMm), qRound((y + kMargin) * dotsPerMm));
    };
    const QColor royalBlue(0x41, 0x69, 0xE1);
    QCOMPARE(pixel(5, 5), royalBlue);            // title bar, left of the name
    QCOMPARE(pixel(50, 155), royalBlue);         // a label strip, right of its label
    QCOMPARE(pixel(30, 161), QColor(Qt::white)); // inside a value box: no fill
    // A 4:1 photo fills the box's width and sits in the middle of its height.
    QCOMPARE(pixel(95, 81), QColor(0xC0, 0x39, 0x2B));
    QCOMPARE(pixel(2, 81), QColor(0xC0, 0x39, 0x2B));
    QCOMPARE(pixel(95, 20), QColor(Qt::white));
    QCOMPARE(pixel(95, 140), QColor(Qt::white));
}

void TestCardPrint::weaponCardPutsEveryFieldInItsBox() {
    // The page prints the time of printing, so the clock must stand still. The single-digit day,
    // month, minute and second also show that they are padded with zeros.
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    A card = cardWithEveryField<A>(kWeaponFields);
    // These four fields are missing from kWeaponFields because they have no label or sit at other
    // distances, so they are set and checked one by one.
    card.setText(A::Arma, QStringLiteral("vArma"));
    card.setText(A::Note, QStringLiteral("vNote"));
    card.setText(A::Prezzo, QStringLiteral("0,00"));
    card.setText(A::Segnala, ForSaleYes());
    TfrmStampaArma screen(nullptr, card, widePhoto());
    pressStampa(screen);
    const QList<PdfWord> words = readWords(pdf());

    verifyFieldBoxes(words, kWeaponFields, 5);
    QCOMPARE(wordsIn(words, onSheet(3, 3.2, 184, 6)), QStringList{QStringLiteral("vArma")});
    QCOMPARE(wordsIn(words, onSheet(68, 132.8, 20.8, 5)), QStringList{QStringLiteral("Valore:")});
    // A price of zero is printed like other prices and does not leave the box empty.
    QCOMPARE(wordsIn(words, onSheet(98, 132.8, 40.8, 5)), QStringList{QStringLiteral("0,00")});
    // The notes' value starts 6 mm below its label, at 263 against 257, where verifyFieldBoxes
    // expects 5.
    QCOMPARE(wordsIn(words, onSheet(1, 257, 188, 5.8)), QStringList{QStringLiteral("NOTE:")});
    QCOMPARE(wordsIn(words, onSheet(1, 263, 188, 6)), QStringList{QStringLiteral("vNote")});
    QCOMPARE(wordsIn(words, onSheet(1, 270, 188, 5.8)).join(QLatin1Char(' ')),
             QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:05:09"));
    // The for-sale mark is never printed.
    QVERIFY(!findWord(words, ForSaleYes()));
    QVERIFY(!screen.isVisible());
}

void TestCardPrint::weaponOwnerIsCutAtTheBoxEdge() {
    const QString owner = QStringLiteral("Associazione Sportiva Dilettantistica Tiro a Volo Monte Cavo "
                                         "Sezione Castelli Romani");
    A card;
    card.setText(A::Proprietario, owner);
    card.setText(A::CodFisc, QStringLiteral("RSSMRA70C05H501X"));
    // Here the page is built and printed without a screen, which checks the layout and
    // ReportOutput on their own.
    const ReportLayout layout = WeaponCardPage(card, QImage(), Clock::now());
    // With the file removed first, the words read below can only come from this print.
    QFile::remove(pdf());
    QVERIFY(ReportOutput::print(nullptr, layout));
    const QList<PdfWord> words = readWords(pdf());
    const QString printed = wordsIn(words, onSheet(1, 234, 188, 6)).join(QLatin1Char(' '));
    // As with the shooter's address, the printed text must be a true beginning of the owner's
    // name. Over 40 characters have to fit, so that a box cut far too early fails.
    QVERIFY2(printed.size() < owner.size() && owner.startsWith(printed) && printed.size() > 40,
             qPrintable(printed));
    // The tax code has 16 characters and fits its narrower box, so it must come out whole.
    QCOMPARE(wordsIn(words, onSheet(1, 248, 92, 6)), QStringList{QStringLiteral("RSSMRA70C05H501X")});
}

void TestCardPrint::previewAndPrintProduceTheSamePage() {
    S card = cardWithEveryField<S>(kShooterFields);
    card.setText(S::Tiratore, QStringLiteral("Bianchi Anna"));
    // Index 0 holds the printed page and index 1 the previewed one, following the order of the
    // loop below.
    QList<QList<PdfWord>> pages;
    QList<QImage> sheets;
    for (bool preview : {false, true}) {
        std::unique_ptr<QDialog> screen;
        if (preview)
            screen = std::make_unique<TfrmAnteprimaTiratori>(nullptr, card, widePhoto());
        else
            screen = std::make_unique<TfrmStampaTiratori>(nullptr, card, widePhoto());
        pressStampa(*screen);
        // Both passes write to the same PDF, so its words are kept before the next pass replaces
        // it.
        pages.append(readWords(pdf()));
        QProcess raster;
        // pdftoppm takes a prefix and adds the page number itself, so "sheet" becomes sheet-1.png.
        // A resolution of 40 dots to the inch keeps the images small.
        raster.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf(),
                      m_env->file(QStringLiteral("sheet"))});
        QVERIFY(raster.waitForFinished(60000));
        // The image is loaded now because the second pass writes the same file name.
        sheets.append(QImage(m_env->file(QStringLiteral("sheet-1.png"))));
    }
    QCOMPARE(ReportOutput::requests().size(), 2);
    QVERIFY(ReportOutput::requests()[1].preview);
    // Equal sizes are checked first, since the loop below uses one index for both lists.
    QCOMPARE(pages[1].size(), pages[0].size());
    // Two empty pages would also be equal, so the page must hold a full card's worth of words.
    QVERIFY(pages[0].size() > 50);
    for (qsizetype i = 0; i < pages[0].size(); ++i) {
        QCOMPARE(pages[1][i].text, pages[0][i].text);
        // The kTolerance of the other tests is not applied: print and preview must place the words
        // alike.
        QCOMPARE(pages[1][i].box, pages[0][i].box);
    }
    // Two images that failed to load would compare equal, so the first is checked to be a real
    // one.
    QVERIFY(!sheets[0].isNull());
    QCOMPARE(sheets[1], sheets[0]);
}

void TestCardPrint::screensShowTheirCaptionsAndButtons() {
    TfrmStampaTiratori print(nullptr, S(), QImage());
    TfrmAnteprimaTiratori preview(nullptr, S(), QImage());
    TfrmStampaArma weapon(nullptr, A(), QImage());
    const QList<std::tuple<QDialog*, QString, QString>> screens = {
        {&print, QStringLiteral(" Stampa scheda"), QStringLiteral("Stampa")},
        {&preview, QStringLiteral(" Anteprima di stampa"), QStringLiteral("Mostra anteprima")},
        {&weapon, QStringLiteral(" Stampa scheda"), QStringLiteral("Stampa")},
    };
    for (const auto& [screen, caption, action] : screens) {
        QCOMPARE(screen->windowTitle(), caption);
        QCOMPARE(screen->size(), QSize(364, 287));
        QCOMPARE(screen->findChild<QPushButton*>(QStringLiteral("btnStampa"))->text(), action);
        auto* annulla = screen->findChild<QPushButton*>(QStringLiteral("btnAnnulla"));
        QCOMPARE(annulla->text(), QStringLiteral("Annulla"));
        // isHidden tells whether the picture itself was hidden. isVisible would be false here in
        // either case, because the dialog has not been shown yet.
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("imgLogo"))->isHidden());
        screen->show();
        annulla->click();
        QVERIFY(!screen->isVisible());
    }
    // Leaving by Annulla must not reach ReportOutput at all, unlike a print cancelled later, which
    // is recorded.
    QVERIFY(ReportOutput::requests().isEmpty());
}

void TestCardPrint::aMissingPhotoPrintsTheProgramPicture() {
    const QImage fallback = CardPrintScreen::FallbackPicture();
    QVERIFY(!fallback.isNull());
    TfrmStampaArma withoutPhoto(nullptr, A(), QImage());
    withoutPhoto.show();
    // Images are compared by their pixels, so an equal copy of the fallback picture passes.
    QCOMPARE(withoutPhoto.photoToPrint(), fallback);

    // The photo is kept in a variable so that it can be painted over below. QImage separates a
    // shared copy when it is written to, so the later check fails only if the screen refers to
    // this very object.
    QImage photo = widePhoto();
    TfrmStampaTiratori withPhoto(nullptr, S(), photo);
    withPhoto.show();
    QCOMPARE(withPhoto.photoToPrint(), widePhoto());
    // The screen keeps its own copy: the editor's picture may change afterwards.
    photo.fill(Qt::green);
    QCOMPARE(withPhoto.photoToPrint(), widePhoto());
}

void TestCardPrint::cancellingPrintsNothingAndCloses() {
    TfrmStampaTiratori shooter(nullptr, S(), QImage());
    TfrmStampaArma weapon(nullptr, A(), QImage());
    for (QDialog* screen : {static_cast<QDialog*>(&shooter), static_cast<QDialog*>(&weapon)}) {
        // This plays the user who cancels the print, and it is set again before the press on the
        // second screen.
        ReportOutput::setNextPrintConfirmed(false);
        pressStampa(*screen);
        QVERIFY(!screen->isVisible());
    }
    QCOMPARE(ReportOutput::requests().size(), 2);
    // A cancelled print still leaves its request, marked as not printed, which is why two are
    // counted above.
    QVERIFY(!ReportOutput::requests()[0].printed && !ReportOutput::requests()[1].printed);
    QVERIFY(!QFile::exists(pdf()));
    // Cancelling is the user's choice and no failure, so no warning may appear.
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestCardPrint::shooterFailuresWarnAndClose_data() {
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("message");
    // The two screens differ in their wording, and the text is compared exactly, including the
    // order \n\r of its line breaks.
    QTest::newRow("print") << false
                           << QStringLiteral("Attenzione: la stampa non \u00E8 andata a buon fine.\n\r\n\r"
                                             "Si consiglia di ridurre le dimensioni della foto.");
    QTest::newRow("preview") << true
                             << QStringLiteral(
                                    "Attenzione: la visualizzazione dell'anteprima di stampa non \u00E8 "
                                    "andata a buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni "
                                    "della foto.");
}

void TestCardPrint::shooterFailuresWarnAndClose() {
    QFETCH(bool, preview);
    QFETCH(QString, message);
    // The page goes to a place that cannot exist: below a regular file.
    QFile blocker(m_env->file(QStringLiteral("file")));
    // Opening for writing creates the file. It has to exist, because it is what makes a path below
    // it impossible.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ReportOutput::setTestPdf(blocker.fileName() + QStringLiteral("/page.pdf"));
    std::unique_ptr<QDialog> screen;
    if (preview)
        screen = std::make_unique<TfrmAnteprimaTiratori>(nullptr, S(), widePhoto());
    else
        screen = std::make_unique<TfrmStampaTiratori>(nullptr, S(), widePhoto());
    pressStampa(*screen);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown()[0].kind, MessageBox::Kind::Warning);
    QCOMPARE(MessageBox::shown()[0].text, message);
    // After the warning the shooter screens close, while the weapon screen in the next test stays
    // open.
    QVERIFY(!screen->isVisible());
}

void TestCardPrint::weaponFailureIsLeftToTheProgramAndTheScreenStays() {
    QFile blocker(m_env->file(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ReportOutput::setTestPdf(blocker.fileName() + QStringLiteral("/page.pdf"));
    TfrmStampaArma screen(nullptr, A(), widePhoto());
    screen.show();
    // The button is kept because it is pressed twice, the first time inside a try block, so
    // pressStampa is not used.
    auto* stampa = screen.findChild<QPushButton*>(QStringLiteral("btnStampa"));
    try {
        stampa->click();
        // Reached only when click() returns normally, which means that the screen reported no
        // failure to its caller.
        QFAIL("the failure was swallowed");
    } catch (const std::exception& error) {
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("La stampa della scheda dell'arma non \u00E8 riuscita"));
    }
    QVERIFY(screen.isVisible());
    QVERIFY(MessageBox::shown().isEmpty());
    // The user can try again once the printer is back.
    ReportOutput::setTestPdf(pdf());
    // The same screen is used again with a path that can be written, so the failed attempt must
    // not have left it unusable.
    stampa->click();
    QVERIFY(QFile::exists(pdf()));
    QVERIFY(!screen.isVisible());
}

// Supplies main() with the application object that the widgets need.
QTEST_MAIN(TestCardPrint)
#include "test_cardprint.moc"
