// The register's outputs that need no PDF reader: the visit counts, the charts dialog, the
// workbook, the period dialog and the QR codes of the membership cards.

#include "archive/archives.h"
#include "common/programsettings.h"
#include "core/desk/registerperiod.h"
#include "core/output/xlsxworkbook.h"
#include "deskoutputs/attendancecharts.h"
#include "deskoutputs/deskoutputs.h"
#include "deskoutputs/membershipcards.h"
#include "deskoutputs/registerperioddialog.h"
#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "output/reportrenderer.h"
#include "tests/deskoutputs/registerfixture.h"
#include "tests/output/sheetxml.h"
#include "tests/support/testenvironment.h"
#include "tests/support/zipreadback.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>
#include <qrencode.h>

using EntryList = QList<RegisterEntry>;
// Registers the list with Qt's meta-type system, which the "entries" column of countVisits_data
// and the matching QFETCH need to store a row's entries and hand them back.
Q_DECLARE_METATYPE(EntryList)

class TestDeskOutputs : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each test function, and around each data row of
    // countVisits, so a register or archive written by one test is not carried into the next.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() {
        // The test PDF and the recorded requests are static state of ReportOutput that outlives a
        // test. Left in place, they would upset the next test's count of requests. The PDF path
        // lies in the environment's folder, so it is withdrawn before the environment goes.
        ReportOutput::setTestPdf(QString());
        ReportOutput::clearRequests();
        m_env.reset();
    }
    void countVisits_data();
    void countVisits();
    void chartsShowTheYearsVisits();
    void periodEndingBeforeItBeginsIsRefused();
    void exportWritesTypedCells();
    void qrCodeDrawnIsTheCardNumbersCode();
    void cardsWithoutNumberAreLeftOut();

private:
    // Non-null from init to cleanup; the tests take their output paths from it through file().
    std::unique_ptr<TestEnvironment> m_env;
};

namespace {
// Builds an entry in memory, without an AttendanceRegister, so a row can choose its own sequence
// numbers and times. `refersTo` is the sequence of the entrance being closed, corrected or
// cancelled, and 0 for an entrance itself.
RegisterEntry entry(quint64 sequence, EntryKind kind, quint64 refersTo, const QDateTime& time,
                    const QString& discipline = QString()) {
    RegisterEntry e;
    e.sequence = sequence;
    e.kind = kind;
    e.refersTo = refersTo;
    e.time = time;
    // Tests for null, not for empty: the default argument leaves the field out altogether, as for
    // exits and cancellations, while a blank text such as " " is stored and reaches the count.
    if (!discipline.isNull())
        e.fields.insert(RegisterFields::Disciplina, discipline);
    return e;
}

QDateTime at(int year, int month, int day, int hour = 10, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The counts as a short text: months, weekdays and disciplines with a visit, then the total.
QString describe(const VisitCounts& counts) {
    // Zero counts are skipped, so a visit counted in the wrong month or weekday adds a part to the
    // text and fails the comparison. Index 0 is printed as 1: a visit on Tuesday 10/03/2026 sits
    // in months[2] and weekdays[1] and gives "m3=1 w2=1".
    QStringList parts;
    for (int i = 0; i < 12; ++i)
        if (counts.months[static_cast<size_t>(i)])
            parts.append(QStringLiteral("m%1=%2").arg(i + 1).arg(counts.months[static_cast<size_t>(i)]));
    for (int i = 0; i < 7; ++i)
        if (counts.weekdays[static_cast<size_t>(i)])
            parts.append(QStringLiteral("w%1=%2").arg(i + 1).arg(counts.weekdays[static_cast<size_t>(i)]));
    for (auto it = counts.disciplines.cbegin(); it != counts.disciplines.cend(); ++it)
        parts.append(it.key() + QLatin1Char('=') + QString::number(it.value()));
    // Written even when it is zero, so a year without visits reads "total=0" and not an empty
    // text.
    parts.append(QStringLiteral("total=") + QString::number(counts.total));
    return parts.join(u' ');
}

// Reads the bar heights of a chart holding exactly one bar series with one set. Other shapes give
// an empty list, which fails the caller's comparison instead of dereferencing a missing series or
// set.
QList<qreal> barValues(QChartView* view) {
    const auto series = view->chart()->series();
    if (series.size() != 1)
        return {};
    const auto* bars = qobject_cast<QBarSeries*>(series.first());
    if (!bars || bars->barSets().size() != 1)
        return {};
    QList<qreal> values;
    for (int i = 0; i < bars->barSets().first()->count(); ++i)
        values.append(bars->barSets().first()->at(i));
    return values;
}
} // namespace

// Each row pairs a list of entries with the text describe() must give for 2026, the year fixed in
// countVisits. No row expects more than one discipline, so the order in which describe() walks
// them doesn't matter.
void TestDeskOutputs::countVisits_data() {
    QTest::addColumn<EntryList>("entries");
    QTest::addColumn<QString>("expected");
    // 10/03/2026 is a Tuesday, 01/01/2026 a Thursday.
    QTest::newRow("an entrance") << EntryList{entry(1, EntryKind::Ingresso, 0, at(2026, 3, 10),
                                                    QStringLiteral("Pistola"))}
                                 << QStringLiteral("m3=1 w2=1 Pistola=1 total=1");
    QTest::newRow("an exit adds no visit")
        << EntryList{entry(1, EntryKind::Ingresso, 0, at(2026, 3, 10), QStringLiteral("Pistola")),
                     entry(2, EntryKind::Uscita, 1, at(2026, 3, 10, 12))}
        << QStringLiteral("m3=1 w2=1 Pistola=1 total=1");
    // Two entrances at the same moment, of which the cancellation names the first. The one left
    // must be the Carabina visit, and the cancellation's own day, Wednesday 11 March, must not
    // appear as w3.
    QTest::newRow("a cancelled entrance is no visit")
        << EntryList{entry(1, EntryKind::Ingresso, 0, at(2026, 3, 10), QStringLiteral("Pistola")),
                     entry(2, EntryKind::Ingresso, 0, at(2026, 3, 10), QStringLiteral("Carabina")),
                     entry(3, EntryKind::Annullamento, 1, at(2026, 3, 11))}
        << QStringLiteral("m3=1 w2=1 Carabina=1 total=1");
    // Both corrections refer to entrance 1, not to each other. The later one wins: the visit moves
    // to Carabina and leaves nothing under Pistola or Fossa olimpica, and the total stays 1.
    QTest::newRow("a correction sets the discipline")
        << EntryList{entry(1, EntryKind::Ingresso, 0, at(2026, 3, 10), QStringLiteral("Pistola")),
                     entry(2, EntryKind::Correzione, 1, at(2026, 3, 10, 11),
                           QStringLiteral("Fossa olimpica")),
                     entry(3, EntryKind::Correzione, 1, at(2026, 3, 10, 12), QStringLiteral("Carabina"))}
        << QStringLiteral("m3=1 w2=1 Carabina=1 total=1");
    // Four entrances around the two year ends, of which the middle two belong to 2026. 1 January
    // and 31 December 2026 are 364 days apart, exactly 52 weeks, so both are Thursdays and w4 is
    // 2.
    QTest::newRow("the year's first and last minutes")
        << EntryList{entry(1, EntryKind::Ingresso, 0, at(2025, 12, 31, 23, 59), QStringLiteral("Pistola")),
                     entry(2, EntryKind::Ingresso, 0, at(2026, 1, 1, 0, 0), QStringLiteral("Pistola")),
                     entry(3, EntryKind::Ingresso, 0, at(2026, 12, 31, 23, 59), QStringLiteral("Pistola")),
                     entry(4, EntryKind::Ingresso, 0, at(2027, 1, 1, 0, 0), QStringLiteral("Pistola"))}
        << QStringLiteral("m1=1 m12=1 w4=2 Pistola=2 total=2");
    // A discipline made of blanks counts as none and goes under "Non indicata", so the discipline
    // counts still add up to the total.
    QTest::newRow("no discipline") << EntryList{entry(1, EntryKind::Ingresso, 0, at(2026, 3, 15),
                                                      QStringLiteral(" "))}
                                   << QStringLiteral("m3=1 w7=1 Non indicata=1 total=1");
    // The entrance belongs to 2026 and its cancellation to 2027. The cancellation must still take
    // effect, so cancellations can't be filtered by the year being counted.
    QTest::newRow("a cancellation of another year's entrance")
        << EntryList{entry(1, EntryKind::Ingresso, 0, at(2026, 12, 31, 18), QStringLiteral("Pistola")),
                     entry(2, EntryKind::Annullamento, 1, at(2027, 1, 2))}
        << QStringLiteral("total=0");
}

void TestDeskOutputs::countVisits() {
    QFETCH(EntryList, entries);
    QFETCH(QString, expected);
    QCOMPARE(describe(CountVisits(entries, 2026)), expected);
}

void TestDeskOutputs::chartsShowTheYearsVisits() {
    {
        // The block destroys this register before the dialog opens. ShowAttendanceCharts is given
        // just a null parent, so the dialog has to find the entries in the register of the program
        // folder.
        AttendanceRegister reg;
        reg.Open();
        const auto pistol =
            MemberFields(QStringLiteral("Rossi Mario"), QStringLiteral("12"), QStringLiteral("Pistola"));
        const auto rifle =
            MemberFields(QStringLiteral("Bianchi Anna"), QStringLiteral("13"), QStringLiteral("Carabina"));
        AppendAt(reg, at(2025, 11, 4), EntryKind::Ingresso, 0, pistol); // another year
        AppendAt(reg, at(2026, 1, 5), EntryKind::Ingresso, 0, pistol);  // Monday
        AppendAt(reg, at(2026, 1, 5, 11), EntryKind::Ingresso, 0, rifle);
        // Closes entry 2, the pistol entrance of 5 January at 10:00; the 2025 entry took number 1.
        // Inserting an entrance above would shift this reference.
        AppendAt(reg, at(2026, 1, 5, 12), EntryKind::Uscita, 2, {});
        AppendAt(reg, at(2026, 2, 7), EntryKind::Ingresso, 0, rifle); // Saturday
        // The returned entry supplies the sequence number that the cancellation below refers to.
        const RegisterEntry cancelled = AppendAt(reg, at(2026, 2, 8), EntryKind::Ingresso, 0, pistol);
        AppendAt(reg, at(2026, 2, 8, 10, 5), EntryKind::Annullamento, cancelled.sequence,
                 {{RegisterFields::Motivo, QStringLiteral("Registrato per errore")}});
        // AppendAt leaves the clock at the last entry's moment, so the day on which the dialog
        // opens is set afterwards. Its year is the one the spin box must start with.
        Clock::setFixed(at(2026, 12, 17, 10, 30));
    }
    // Set as the handler's last step. The check macros inside the lambda normally return from the
    // lambda alone, and a dialog that never opened would run no check at all; the QVERIFY(shown)
    // after the call catches both.
    bool shown = false;
    Modal::pushHandler([&shown](QDialog& dialog) {
        auto* charts = qobject_cast<AttendanceChartsDialog*>(&dialog);
        QVERIFY(charts);
        QCOMPARE(charts->txtAnno->value(), 2026);
        // January holds the two entrances of the 5th, February the one of the 7th. The exit adds
        // nothing, and the cancelled entrance of the 8th is missing here and from Sunday, the last
        // weekday bar.
        QCOMPARE(barValues(charts->chartView(VisitChart::ByMonth)),
                 (QList<qreal>{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(barValues(charts->chartView(VisitChart::ByWeekday)), (QList<qreal>{2, 0, 0, 0, 0, 1, 0}));
        QCOMPARE(barValues(charts->chartView(VisitChart::ByDiscipline)), (QList<qreal>{2, 1}));
        // value(0) gives null when the chart has no horizontal axis, and the cast passes it on, so
        // the QVERIFY below fails cleanly. The categories then tell which bar is which: 2 is
        // Carabina, 1 is Pistola.
        auto* axis = qobject_cast<QBarCategoryAxis*>(
            charts->chartView(VisitChart::ByDiscipline)->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->categories(), (QStringList{QStringLiteral("Carabina"), QStringLiteral("Pistola")}));
        QCOMPARE(charts->lblTotale->text(), QStringLiteral("Visite nell'anno: 3"));

        // Another year: the series follow the spin box.
        charts->txtAnno->setValue(2025);
        // Index 10 is November, the month of the single 2025 entrance. value() yields 0 if the
        // list came back empty, so a missing chart fails the comparison too.
        QCOMPARE(barValues(charts->chartView(VisitChart::ByMonth)).value(10), 1.0);
        // One bar, not a Carabina bar at zero: a discipline without visits in the chosen year is
        // left off the chart.
        QCOMPARE(barValues(charts->chartView(VisitChart::ByDiscipline)), (QList<qreal>{1}));

        // Printed through the preview: one page a chart.
        QTest::mouseClick(charts->btnStampa, Qt::LeftButton);
        QCOMPARE(ReportOutput::requests().size(), 1);
        QVERIFY(ReportOutput::requests().first().preview);
        QCOMPARE(ReportOutput::requests().first().pages, 3);
        QTest::mouseClick(charts->btnChiudi, Qt::LeftButton);
        shown = true;
    });
    // Has to be set before the dialog is shown, because the handler clicks the print button while
    // ShowAttendanceCharts is still running.
    ReportOutput::setTestPdf(m_env->file(QStringLiteral("grafici.pdf")));
    ShowAttendanceCharts(nullptr);
    QVERIFY(shown);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestDeskOutputs::periodEndingBeforeItBeginsIsRefused() {
    RegisterPeriodDialog dialog(nullptr, QStringLiteral("Stampa registro"), QStringLiteral("&Stampa"));
    // The test sets no clock itself, so 17/12/2026 must already be the fixed day when the dialog
    // is built.
    QCOMPARE(dialog.from(), QDate(2026, 12, 17));
    QCOMPARE(dialog.to(), QDate(2026, 12, 17));
    QCOMPARE(dialog.txtDal->accessibleName(), QStringLiteral("Dal:"));
    QCOMPARE(dialog.txtAl->accessibleName(), QStringLiteral("Al:"));
    // "Dal" moved past "Al" takes it along.
    dialog.txtDal->setDate(QDate(2026, 12, 20));
    QCOMPARE(dialog.to(), QDate(2026, 12, 20));
    // "Dal" stands at 20 December by now, so this makes the period end 19 days before it begins.
    dialog.txtAl->setDate(QDate(2026, 12, 1));
    QTest::mouseClick(dialog.btnConferma, Qt::LeftButton);
    // The dialog is not executed, and a new QDialog's result is already 0, which equals Rejected.
    // The warning checked next is what proves that the click was handled and refused.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Warning);
    dialog.txtAl->setDate(QDate(2026, 12, 21));
    QTest::mouseClick(dialog.btnConferma, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestDeskOutputs::exportWritesTypedCells() {
    {
        AttendanceRegister reg;
        reg.Open();
        AppendAt(
            reg, at(2026, 12, 15), EntryKind::Ingresso, 0,
            MemberFields(QStringLiteral("Vecchi Paolo"), QStringLiteral("001"), QStringLiteral("Pistola")));
        auto fields =
            MemberFields(QStringLiteral("Rossi Mario"), QStringLiteral("0042"), QStringLiteral("Carabina"));
        fields.insert(RegisterFields::Munizioni, QStringLiteral("50"));
        fields.insert(RegisterFields::Note, QStringLiteral("Gara sociale"));
        AppendAt(reg, at(2026, 12, 16, 9, 15), EntryKind::Ingresso, 0, fields);
        // Refers to entry 2, the entrance at 09:15. The exit is given a reason but no name, so the
        // name expected in F3 has to come from that entrance.
        AppendAt(reg, at(2026, 12, 16, 11, 40), EntryKind::Uscita, 2,
                 {{RegisterFields::Motivo, QStringLiteral("Fine sessione")}});
        Clock::setFixed(at(2026, 12, 17, 10, 30));
    }
    const QString path = m_env->file(QStringLiteral("registro.xlsx"));
    // The handler moves the start alone; the end stays at the dialog's opening day, 17 December.
    // Entry 1, of the 15th, falls outside.
    Modal::pushHandler([](QDialog& dialog) {
        auto* period = qobject_cast<RegisterPeriodDialog*>(&dialog);
        QVERIFY(period);
        QCOMPARE(period->windowTitle(), QStringLiteral("Esporta registro"));
        period->txtDal->setDate(QDate(2026, 12, 16));
        QTest::mouseClick(period->btnConferma, Qt::LeftButton);
    });
    // The file name and the answer to the question are queued beforehand, since ExportRegister
    // asks for them while it runs. The question is answered no.
    FileDialog::setNextFileName(path);
    MessageBox::setNextConfirmation(false);
    ExportRegister(nullptr);

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Confirmation);
    QCOMPARE(FileDialog::requests().value(0).proposedName,
             m_env->file(QStringLiteral("Registro_Presenze.xlsx")));
    const auto zip = ZipReadBack(path);
    const QHash<QString, SheetCell> cells =
        SheetCells(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")).bytes);
    // A cell's style is an index into this list, which is how the date format of D2 is looked up
    // below.
    const QList<QString> formats = StyleFormats(zip.value(QStringLiteral("xl/styles.xml")).bytes);
    QCOMPARE(cells.value(QStringLiteral("A1")).text, QStringLiteral("N."));
    QCOMPARE(cells.value(QStringLiteral("D1")).text, QStringLiteral("Data"));
    // The day before the period is left out: the first row is entry 2.
    const SheetCell number = cells.value(QStringLiteral("A2"));
    // In a worksheet a cell without a type attribute is numeric, so an empty type tells a real
    // number from digits stored as text.
    QCOMPARE(number.type, QString());
    QCOMPARE(number.value, QStringLiteral("2"));
    const SheetCell day = cells.value(QStringLiteral("D2"));
    QCOMPARE(day.type, QString());
    // Spreadsheets store a date as a day count, and 30/12/1899 as day zero gives their numbers for
    // modern dates. 16/12/2026 becomes 46372, which would be displayed as that bare number without
    // the date format checked next.
    QCOMPARE(day.value, QString::number(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 16))));
    QCOMPARE(formats.value(day.style), QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(cells.value(QStringLiteral("E2")).text, QStringLiteral("09:15:00"));
    QCOMPARE(cells.value(QStringLiteral("G2")).text, QStringLiteral("0042")); // the card's zeros kept
    QCOMPARE(cells.value(QStringLiteral("L2")).type, QString());
    QCOMPARE(cells.value(QStringLiteral("L2")).value, QStringLiteral("50"));
    QCOMPARE(cells.value(QStringLiteral("M2")).text, QStringLiteral("Gara sociale"));
    // The exit: the entrance it closes as a number, the shooter's name from it, its own reason.
    QCOMPARE(cells.value(QStringLiteral("B3")).text, QStringLiteral("Uscita"));
    QCOMPARE(cells.value(QStringLiteral("C3")).value, QStringLiteral("2"));
    QCOMPARE(cells.value(QStringLiteral("F3")).text, QStringLiteral("Rossi Mario"));
    QCOMPARE(cells.value(QStringLiteral("M3")).text, QStringLiteral("Motivo: Fine sessione"));
    // Two entries fall in the period, so the rows end at 3, below the heading in row 1.
    QVERIFY(!cells.contains(QStringLiteral("A4")));
}

// Encodes the card number again with the QR library and compares that code, module by module, with
// the pixels of the rendered page. It therefore checks placement, size and quiet zone as well as
// the content.
void TestDeskOutputs::qrCodeDrawnIsTheCardNumbersCode() {
    QList<MembershipCard> cards;
    for (int i = 1; i <= 4; ++i)
        cards.append({QStringLiteral("Tiratore %1").arg(i), QStringLiteral("2026/%1").arg(i * 37), QString(),
                      QImage()});
    const ReportLayout layout = BuildMembershipCards(cards, QStringLiteral("Poligono"));
    constexpr int kDpi = 600;
    const QImage page = RenderReportPageImage(layout, 0, kDpi);
    const double dotsPerMm = kDpi / 25.4;
    // The first and the last of the four cards, numbered 2026/37 and 2026/148, so that an error in
    // the position of later cards shows up.
    for (int index : {0, 3}) {
        const QByteArray number = cards.at(index).number.toUtf8();
        // Version 0 lets the library pick the smallest code that fits; the final 1 keeps upper and
        // lower case distinct. Level and mode must match those used for the cards, or the patterns
        // would differ. The library allocates the code, hence QRcode_free as deleter.
        const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
            QRcode_encodeString(number.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
        QVERIFY(code);
        // A number of 7 or 8 bytes fits the smallest code, 21 modules wide, so the place is
        // divided into 29.
        const int modules = code->width + 8; // with the quiet zone of four modules
        const QRectF place = MembershipCardQrPlace(index).translated(10, 10); // the page's margins
        const double moduleMm = place.width() / modules;
        int differing = 0;
        for (int y = -4; y < code->width + 4; ++y) {
            for (int x = -4; x < code->width + 4; ++x) {
                // Modules of the quiet zone have no element in code->data. The test on `inside`
                // comes first in the && below, so the array isn't read out of bounds there, and
                // those modules are expected to be light.
                const bool inside = x >= 0 && y >= 0 && x < code->width && y < code->width;
                // Bit 0 of each byte is the module's colour; the higher bits hold other
                // information about the module and are masked off.
                const bool dark = inside && (code->data[y * code->width + x] & 1);
                // Samples the middle of each module, away from edges that rounding to pixels may
                // shift. The 4.5 is the quiet zone's four modules plus half a module: x = -4 falls
                // at 0.5 modules from the left edge of the place.
                const QPoint centre(qRound((place.left() + (x + 4.5) * moduleMm) * dotsPerMm),
                                    qRound((place.top() + (y + 4.5) * moduleMm) * dotsPerMm));
                const bool drawnDark = qGray(page.pixel(centre)) < 128;
                differing += drawnDark != dark;
            }
        }
        QCOMPARE(differing, 0);
    }
}

void TestDeskOutputs::cardsWithoutNumberAreLeftOut() {
    {
        ShooterArchive archive;
        archive.Open();
        // The second shooter gets an empty card number, the case under test. The records take
        // numbers 1 and 2 in this order.
        for (const auto& [name, number] : {std::pair{"Rossi Mario", "0042"}, std::pair{"Verdi Luca", ""}}) {
            TSchedaTiratore card;
            card.setText(TSchedaTiratore::Tiratore, QLatin1String(name));
            card.setText(TSchedaTiratore::Tessera, QLatin1String(number));
            archive.Append(card);
        }
        archive.Close();
    }
    ReportOutput::setTestPdf(m_env->file(QStringLiteral("tessere.pdf")));
    // 1 has a card number, 2 has none and 7 matches no record. Neither of the last two may stop
    // the print: the first card still fills its page.
    PrintMembershipCards(nullptr, {1, 2, 7});
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Warning);
    QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("Verdi Luca")));
    QVERIFY(!MessageBox::shown().first().text.contains(QStringLiteral("Rossi Mario")));
    QCOMPARE(ReportOutput::requests().size(), 1);
    QCOMPARE(ReportOutput::requests().first().pages, 1);

    // Nobody left to print: the message, and no preview.
    MessageBox::clearShown();
    // The first call left one message and one request behind. Both lists are emptied so that the
    // checks below concern the second call alone.
    ReportOutput::clearRequests();
    PrintMembershipCards(nullptr, {2});
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(ReportOutput::requests().isEmpty());
    // No shooter chosen: asked to choose one.
    MessageBox::clearShown();
    PrintMembershipCards(nullptr, {});
    QCOMPARE(MessageBox::shown().size(), 1);
    // An empty choice gives an information message, unlike the warning for shooters left out for
    // want of a number.
    QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Information);
    QVERIFY(ReportOutput::requests().isEmpty());
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestDeskOutputs)
#include "test_deskoutputs.moc"
