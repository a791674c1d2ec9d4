/*
 * Builds small layouts in memory, sends them through ReportOutput to a PDF in a temporary folder,
 * and reads the text back with its position in millimetres from the sheet's corner. Fills and
 * pictures leave no text to read, so they are checked on pixels of a page rendered to an image.
 * The output path and the list of requests belong to ReportOutput itself and outlive a single
 * test, so init() sets them up and cleanup() resets them around each one.
 */
#include "output/reportrenderer.h"
#include "tests/output/reportpdftext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The report layer: positions in millimetres land where they should on paper, lines are cut at
// their box and never wrapped, pictures keep their proportions, and print/preview obey the seam.
class TestReportRenderer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void textsLandAtTheirMillimetres();
    void centredAndCutTexts();
    void linesOfAMemoFollowThePitch();
    void everyPageIsPrinted();
    void fillsAndPicturesOnTheSheet();
    void objectsAreFoundByName();
    void cancelledPrintWritesNothing();
    void unwritableOutputRaisesAnError();

private:
    QString pdfPath() const { return m_dir->filePath(QStringLiteral("page.pdf")); }
    // A print that returns false gives an empty PdfText, so the caller fails on its page count or
    // on a null find() instead of reading a file that was not written.
    PdfText printed(const ReportLayout& layout) {
        if (!ReportOutput::print(nullptr, layout))
            return {};
        return ReadPdfText(pdfPath());
    }
    // Held by pointer so that each test gets a new folder; pdfPath() dereferences it, so it may be
    // called only between init() and cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {
const ReportFont kArial12{QStringLiteral("Arial"), 12, false};
const ReportFont kCourier8{QStringLiteral("Courier New"), 8, false};
} // namespace

void TestReportRenderer::init() {
    // The folder has to exist first, because pdfPath() on the next line reads it.
    m_dir = std::make_unique<QTemporaryDir>();
    ReportOutput::setTestPdf(pdfPath());
    ReportOutput::clearRequests();
}

void TestReportRenderer::cleanup() {
    // The test path is withdrawn before the folder it points into is deleted.
    ReportOutput::setTestPdf(QString());
    ReportOutput::clearRequests();
    m_dir.reset();
}

void TestReportRenderer::textsLandAtTheirMillimetres() {
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        ReportLayout layout(orientation);
        ReportPage& page = layout.addPage();
        page.addText(QStringLiteral("a"), QRectF(2, 1, 80, 6), QStringLiteral("ALFA"), kArial12);
        // Far from the origin, so that an error of scale would show as well as one of offset: 100
        // and 150 in the layout must come out as 110 and 160 on the sheet, in both orientations.
        page.addText(QStringLiteral("b"), QRectF(100, 150, 60, 6), QStringLiteral("BETA"), kArial12);
        const PdfText pdf = printed(layout);
        QCOMPARE(pdf.pages, 1);
        const PdfLine* alfa = pdf.find(QStringLiteral("ALFA"));
        const PdfLine* beta = pdf.find(QStringLiteral("BETA"));
        QVERIFY(alfa && beta);
        // The printable area starts 10 mm in from the sheet's edges.
        QVERIFY2(qAbs(alfa->box.left() - 12) < 1, qPrintable(QString::number(alfa->box.left())));
        QVERIFY2(qAbs(alfa->box.top() - 11) < 1, qPrintable(QString::number(alfa->box.top())));
        QVERIFY(qAbs(beta->box.left() - 110) < 1);
        QVERIFY2(qAbs(beta->box.top() - 160) < 1, qPrintable(QString::number(beta->box.top())));
    }
}

void TestReportRenderer::centredAndCutTexts() {
    ReportLayout layout;
    ReportPage& page = layout.addPage();
    page.addText(QStringLiteral("centre"), QRectF(0, 0, 190, 6), QStringLiteral("MEZZO"), kArial12,
                 Qt::AlignCenter);
    page.addText(QStringLiteral("long"), QRectF(0, 20, 30, 6),
                 QStringLiteral("VIA GIUSEPPE GARIBALDI NUMERO CENTOVENTITRE"), kArial12);
    page.addText(QStringLiteral("right"), QRectF(0, 40, 100, 6), QStringLiteral("DESTRA"), kArial12,
                 Qt::AlignRight | Qt::AlignVCenter);
    const PdfText pdf = printed(layout);

    const PdfLine* centre = pdf.find(QStringLiteral("MEZZO"));
    QVERIFY(centre);
    // The box runs from 0 to 190, so its middle is at 95, or 105 from the sheet's edge.
    QVERIFY(qAbs(centre->box.center().x() - (10 + 95)) < 1);

    const PdfLine* cut = pdf.find(QStringLiteral("VIA"));
    QVERIFY(cut);
    QVERIFY2(cut->text.size() < 20, qPrintable(cut->text)); // cut, not shrunk
    // What is left must be the beginning of the string: characters are lost at the end only.
    QVERIFY(QStringLiteral("VIA GIUSEPPE GARIBALDI").startsWith(cut->text));
    // The box ends at 30, which is 40 on the sheet; 0.2 mm is allowed for rounding.
    QVERIFY(cut->box.right() <= 10 + 30 + 0.2);
    QCOMPARE(pdf.lines.size(), 3); // nothing wrapped onto a second line

    const PdfLine* right = pdf.find(QStringLiteral("DESTRA"));
    QVERIFY(right);
    QVERIFY(qAbs(right->box.right() - 110) < 1);
}

void TestReportRenderer::linesOfAMemoFollowThePitch() {
    ReportLayout layout(QPageLayout::Landscape);
    ReportItem& memo =
        layout.addPage().addText(QStringLiteral("memo"), QRectF(3, 10, 273, 20),
                                 QStringLiteral("PRIMA\nSECONDA\nTERZA\nQUARTA\nQUINTA\nSESTA"), kCourier8);
    // Set through the reference addText() returns, so it changes the item already in the layout.
    memo.linePitch = 5;
    const PdfText pdf = printed(layout);
    const PdfLine* first = pdf.find(QStringLiteral("PRIMA"));
    const PdfLine* third = pdf.find(QStringLiteral("TERZA"));
    QVERIFY(first && third);
    // Two pitches of 5 mm separate the first line from the third. The tolerance is tight enough to
    // tell the pitch from the font's own spacing, as 8 points are only about 2.8 mm.
    QVERIFY(qAbs((third->box.top() - first->box.top()) - 10) < 0.3);
    QVERIFY(pdf.find(QStringLiteral("QUARTA")));  // 10 + 3 * 5 still inside the 20 mm box
    // The fifth line would start at 10 + 4 * 5 = 30, exactly the bottom edge of the box.
    QVERIFY(!pdf.find(QStringLiteral("QUINTA"))); // below the box: not printed
}

void TestReportRenderer::everyPageIsPrinted() {
    ReportLayout layout;
    for (int i = 1; i <= 3; ++i)
        layout.addPage().addText(QString(), QRectF(0, 0, 50, 6), QStringLiteral("PAGINA %1").arg(i),
                                 kArial12);
    const PdfText pdf = printed(layout);
    QCOMPARE(pdf.pages, 3);
    for (int i = 0; i < 3; ++i) {
        const QList<PdfLine> lines = pdf.onPage(i);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().text, QStringLiteral("PAGINA %1").arg(i + 1));
    }
    // Three pages make one request, not one for each page.
    QCOMPARE(ReportOutput::requests().size(), 1);
    QCOMPARE(ReportOutput::requests().first().pages, 3);
}

void TestReportRenderer::fillsAndPicturesOnTheSheet() {
    ReportLayout layout;
    ReportPage& page = layout.addPage();
    page.addBox(QRectF(0, 0, 40, 10), QColor(0x41, 0x69, 0xE1), QColor(0x41, 0x69, 0xE1));
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    page.addPicture(QStringLiteral("imgLogo"), QRectF(0, 20, 40, 40), wide);

    const int dpi = 100;
    const QImage sheet = RenderReportPageImage(layout, 0, dpi);
    // Takes millimetres from the sheet's corner, so the 10 mm margin is added by the callers. At
    // 100 dpi a pixel is about 0.25 mm: 30 mm falls on pixel 118.
    auto at = [&](double xMm, double yMm) {
        return sheet.pixelColor(qRound(xMm * dpi / 25.4), qRound(yMm * dpi / 25.4));
    };
    QCOMPARE(at(10 + 20, 10 + 5), QColor(0x41, 0x69, 0xE1));
    QCOMPARE(at(10 + 50, 10 + 5), QColor(Qt::white));
    // A 2:1 picture in a square box: full width, half height, centred vertically.
    QCOMPARE(at(10 + 2, 10 + 40), QColor(Qt::red));
    // The picture is 40 by 20 mm in a box from 20 to 60, so it covers 30 to 50. Depths 32 and 40
    // are therefore red, while 27 and 53 are inside the box but still white paper.
    QCOMPARE(at(10 + 38, 10 + 40), QColor(Qt::red));
    QCOMPARE(at(10 + 20, 10 + 32), QColor(Qt::red));
    QCOMPARE(at(10 + 20, 10 + 27), QColor(Qt::white));
    QCOMPARE(at(10 + 20, 10 + 53), QColor(Qt::white));
}

void TestReportRenderer::objectsAreFoundByName() {
    ReportLayout layout;
    layout.addPage().addText(QStringLiteral("txtTiratore"), QRectF(2, 2.2, 186, 6), QStringLiteral("Nome"),
                             kArial12, Qt::AlignCenter);
    // On the second page and with no image yet: the lookup by name has to go past the first page,
    // and setPicture() fills the item afterwards.
    layout.addPage().addPicture(QStringLiteral("imgLogo"), QRectF(1, 11, 188, 140));
    QVERIFY(layout.setText(QStringLiteral("txtTiratore"), QStringLiteral("[Rossi] 100%")));
    // An unknown name is reported by the return value and raises nothing.
    QVERIFY(!layout.setText(QStringLiteral("txtNessuno"), QStringLiteral("x")));
    QImage photo(10, 10, QImage::Format_RGB32);
    QVERIFY(layout.setPicture(QStringLiteral("imgLogo"), photo));
    QCOMPARE(layout.find(QStringLiteral("imgLogo"))->picture.size(), QSize(10, 10));
    // Texts are printed literally.
    QVERIFY(printed(layout).find(QStringLiteral("[Rossi] 100%")));
}

void TestReportRenderer::cancelledPrintWritesNothing() {
    ReportLayout layout;
    layout.addPage().addText(QString(), QRectF(0, 0, 50, 6), QStringLiteral("X"), kArial12);
    ReportOutput::setNextPrintConfirmed(false);
    QVERIFY(!ReportOutput::print(nullptr, layout));
    QVERIFY(!QFile::exists(pdfPath()));
    // A cancelled print is still recorded, with printed left false.
    QCOMPARE(ReportOutput::requests().size(), 1);
    QVERIFY(!ReportOutput::requests().first().printed);
    // The answer is used once; the preview never asks.
    ReportOutput::preview(nullptr, layout);
    // The cancelled print left no file, so this one can only come from the preview.
    QVERIFY(QFile::exists(pdfPath()));
    QVERIFY(ReportOutput::requests().last().preview);
    // No answer was set for this print, so its success shows that the earlier refusal was used up.
    QVERIFY(ReportOutput::print(nullptr, layout));
}

void TestReportRenderer::unwritableOutputRaisesAnError() {
    // An ordinary file stands where the output path needs a folder, so nothing can be created
    // below it whatever the user's permissions are.
    QFile blocker(m_dir->filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ReportOutput::setTestPdf(blocker.fileName() + QStringLiteral("/below/page.pdf"));
    ReportLayout layout;
    layout.addPage();
    QVERIFY_THROWS_EXCEPTION(ReportError, ReportOutput::print(nullptr, layout));
    QVERIFY_THROWS_EXCEPTION(ReportError, ReportOutput::preview(nullptr, layout));
}

QTEST_MAIN(TestReportRenderer)
#include "test_reportrenderer.moc"
