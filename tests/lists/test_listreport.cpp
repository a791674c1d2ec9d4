/*
 * Checks the printed list both as a layout and as the PDF made from it. The print helper builds a
 * layout with a fixed date, sends it to ReportOutput and reads the text and positions back from
 * the file, so init has to name that file before a test prints. Positions on the PDF are in
 * millimetres from the paper's edge, while those in the layout start inside the 10 mm margins.
 */
#include "lists/listreport.h"
#include "output/reportrenderer.h"
#include "tests/output/reportpdftext.h"

#include <QTemporaryDir>
#include <QTest>

// The printed list, read back from the PDF it renders to.
class TestListReport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void titleLinesAndFooter();
    void heightRule();
    void longListGoesOnOverPages();
    void emptyList();

private:
    // A print that is not carried out returns an empty PdfText without trying to read a file.
    PdfText print(const QStringList& lines) {
        const ReportLayout layout =
            BuildListReport(QStringLiteral("Riepilogo tessere scadute"), lines, QDate(2026, 12, 17));
        if (!ReportOutput::print(nullptr, layout))
            return {};
        return ReadPdfText(m_dir->filePath(QStringLiteral("list.pdf")));
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {
// Pixels at 96 to the inch turned into millimetres: about 3.39 a line, so seven lines take about
// 23.75.
constexpr double kPitch = 12.822 * 25.4 / 96; // millimetres from one line to the next
constexpr double kExtra = 10 * 25.4 / 96;

// Zero padding keeps the labels apart in searches: Riga011 is not found inside Riga110, as Riga11
// would be.
QStringList numberedLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Riga%1").arg(i, 3, 10, QLatin1Char('0')) +
                     QStringLiteral("  Tel. 0461 12345     Quota: \u20AC 10,00"));
    return lines;
}
} // namespace

void TestListReport::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    ReportOutput::setTestPdf(m_dir->filePath(QStringLiteral("list.pdf")));
}

void TestListReport::cleanup() {
    // The path set by init would outlive the test, so it is cleared before the folder goes.
    ReportOutput::setTestPdf(QString());
    ReportOutput::clearRequests();
    m_dir.reset();
}

void TestListReport::titleLinesAndFooter() {
    // In Courier New at 8 points a character is about 1.69 mm wide, so FINE, after 171 characters,
    // starts about 290 mm in, beyond the 273 mm memo.
    const QString longLine =
        QStringLiteral("Rossi Mario") + QString(160, QLatin1Char(' ')) + QStringLiteral("FINE");
    const PdfText pdf = print({QStringLiteral("Bianchi Anna  Tel. 0461 1  Quota: \u20AC 10,00"), longLine});
    QCOMPARE(pdf.pages, 1);
    const PdfLine* title = pdf.find(QStringLiteral("Riepilogo tessere scadute"));
    QVERIFY(title);
    // Centred on the 273 mm band that starts 2 mm into the landscape page's printable area.
    QVERIFY(qAbs(title->box.center().x() - (10 + 2 + 273 / 2.0)) < 1.5);
    QVERIFY(title->box.top() > 10 && title->box.bottom() < 17);

    const PdfLine* first = pdf.find(QStringLiteral("Bianchi Anna Tel. 0461 1 Quota: \u20AC 10,00"));
    QVERIFY(first);
    QVERIFY(qAbs(first->box.left() - 13) < 0.5);
    QVERIFY(qAbs(first->box.top() - 18) < 1);
    const PdfLine* second = pdf.find(QStringLiteral("Rossi Mario"));
    QVERIFY(second);
    QVERIFY(qAbs((second->box.top() - first->box.top()) - kPitch) < 0.2);
    QVERIFY(!pdf.find(QStringLiteral("FINE"))); // past the memo's right edge: cut, not wrapped

    const PdfLine* footer = pdf.find(QStringLiteral("Stampa eseguita in data 17/12/2026"));
    QVERIFY(footer);
    QVERIFY(qAbs(footer->box.top() - (10 + 8 + 2 * kPitch + kExtra + 2)) < 1);
    QCOMPARE(pdf.lines.size(), 4);
}

void TestListReport::heightRule() {
    const ReportLayout layout = BuildListReport(QStringLiteral("T"), numberedLines(7), QDate(2026, 12, 17));
    QCOMPARE(layout.pageLayout.orientation(), QPageLayout::Landscape);
    QCOMPARE(layout.pageLayout.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
    const ReportItem* memo = layout.find(QStringLiteral("txtRiepilogo"));
    QVERIFY(memo);
    QCOMPARE(memo->rect, QRectF(3, 8, 273, 7 * kPitch));
    QCOMPARE(memo->font.family, QStringLiteral("Courier New"));
    QCOMPARE(memo->font.points, 8.0);
    QCOMPARE(memo->text.split(u'\n'), numberedLines(7)); // unchanged, in list order
    QCOMPARE(layout.find(QStringLiteral("txtPagina"))->rect.top(), 8 + 7 * kPitch + kExtra + 2);
}

void TestListReport::longListGoesOnOverPages() {
    const PdfText pdf = print(numberedLines(120));
    // 53 lines fit under the title, 56 on a page of their own.
    QCOMPARE(pdf.pages, 3);
    QVERIFY(pdf.find(QStringLiteral("Riga053"))->page == 0);
    const PdfLine* top = pdf.find(QStringLiteral("Riga054"));
    QCOMPARE(top->page, 1);
    QVERIFY(qAbs(top->box.top() - 10) < 1);
    QCOMPARE(pdf.find(QStringLiteral("Riga110"))->page, 2);
    QCOMPARE(pdf.find(QStringLiteral("Riga120"))->page, 2);
    QCOMPARE(pdf.find(QStringLiteral("Stampa eseguita"))->page, 2);
    QCOMPARE(pdf.find(QStringLiteral("Riepilogo tessere"))->page, 0); // the title once, on the first page
    // A line lost or repeated at a page break would move this count off 120.
    int printed = 0;
    for (const PdfLine& line : pdf.lines)
        printed += line.text.startsWith(QStringLiteral("Riga")) ? 1 : 0;
    QCOMPARE(printed, 120);
}

void TestListReport::emptyList() {
    const PdfText pdf = print({});
    QCOMPARE(pdf.pages, 1);
    QCOMPARE(pdf.lines.size(), 2);
    QVERIFY(pdf.find(QStringLiteral("Riepilogo tessere scadute")));
    const PdfLine* footer = pdf.find(QStringLiteral("Stampa eseguita in data 17/12/2026"));
    QVERIFY(footer);
    // With no lines the memo takes no height, so the footer moves up to about 22.65 mm.
    QVERIFY(qAbs(footer->box.top() - (10 + 8 + kExtra + 2)) < 1);
}

QTEST_MAIN(TestListReport)
#include "test_listreport.moc"
