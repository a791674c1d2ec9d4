/*
 * Turns a layout in millimetres into painted pages and sends them to a printer, a preview window,
 * a PDF or an image. RenderReport walks the pages and RenderReportPage the items of each, and both
 * the device and the image paths end in the same drawing helpers. The scale, in dots per
 * millimetre, is worked out once per target and handed down. Printing and preview first look at a
 * shared test state: while it holds a PDF path, they render into that file and record a request
 * instead of opening a dialog.
 */
#include "output/reportrenderer.h"

#include "output/reportpreview.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

namespace {

// Pictures go to the device at no more than this resolution, so a large photo stays a small page.
constexpr double kMaxPictureDotsPerMm = 300 / 25.4;

QRectF toDevice(const QRectF& mm, double dotsPerMm) {
    return QRectF(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm);
}

// The size stays in points, so the paint device's own resolution turns it into dots; it must not
// be multiplied by dotsPerMm as well.
QFont deviceFont(const ReportFont& font) {
    QFont result(font.family);
    result.setPointSizeF(font.points);
    result.setBold(font.bold);
    result.setStyleStrategy(QFont::PreferAntialias);
    return result;
}

// The longest beginning of the line that fits the width: a line is cut at the box's edge, never
// wrapped and never shrunk.
QString fittingPart(const QString& line, const QFontMetricsF& metrics, double width) {
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    // Binary search on the number of characters: low always fits and high is the most that still
    // might. With 10 characters of which 6 fit, the tries are 5 (fits), 8 (no), 6 (fits), 7 (no),
    // and 6 is returned.
    qsizetype low = 0;
    qsizetype high = line.size();
    while (low < high) {
        // Rounding up matters: with low 6 and high 7, rounding down would try 6 again and the loop
        // would never end.
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(line.left(middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return line.left(low);
}

void drawFrame(QPainter& painter, const ReportItem& item, const QRectF& box, double dotsPerMm) {
    if (item.fill.isValid())
        painter.fillRect(box, item.fill);
    if (item.outline.isValid()) {
        QPen pen(item.outline);
        // A line is at least one dot wide. At 96 dpi the default 0.2 mm is about 0.76 dots and is
        // raised to 1; at 600 dpi it is 4.7 and stays.
        pen.setWidthF(std::max(item.outlineWidth * dotsPerMm, 1.0));
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // Without this a brush left on the painter would paint over the background just filled.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

void drawText(QPainter& painter, const ReportItem& item, const QRectF& box, double dotsPerMm) {
    if (item.text.isEmpty())
        return;
    const QRectF inner = box.adjusted(item.padding.left() * dotsPerMm, item.padding.top() * dotsPerMm,
                                      -item.padding.right() * dotsPerMm, -item.padding.bottom() * dotsPerMm);
    painter.setFont(deviceFont(item.font));
    painter.setPen(item.color);
    // Measured against the painter's device, so the widths are in the same dots as the box;
    // metrics for the screen would cut the lines at the wrong place.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QStringList lines = item.text.split(QLatin1Char('\n'));
    const double pitch = item.linePitch > 0 ? item.linePitch * dotsPerMm : metrics.lineSpacing();
    const int flags = static_cast<int>(item.alignment) | Qt::TextSingleLine;

    painter.save();
    // The clip is the whole box, not the padded area, and it is intersected with a clip already
    // set. The save and restore around it keep it from reaching the next item.
    painter.setClipRect(box, Qt::IntersectClip);
    if (lines.size() == 1) {
        painter.drawText(inner, flags, fittingPart(lines.first(), metrics, inner.width()));
    } else {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Each line gets its own strip, one pitch high, so the vertical alignment works inside
            // the strip and not over the whole box. With a 4 mm pitch and 10 mm of inner height,
            // strips start at 0, 4 and 8 mm; the fourth, at 12, ends the loop.
            const QRectF lineBox(inner.x(), inner.y() + static_cast<double>(i) * pitch, inner.width(), pitch);
            if (lineBox.top() >= inner.bottom())
                break;
            painter.drawText(lineBox, flags, fittingPart(lines.at(i), metrics, inner.width()));
        }
    }
    painter.restore();
}

void drawPicture(QPainter& painter, const ReportItem& item, const QRectF& box, double dotsPerMm) {
    if (item.picture.isNull() || box.isEmpty())
        return;
    QSizeF fitted = QSizeF(item.picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center().x() - fitted.width() / 2, box.center().y() - fitted.height() / 2,
                        fitted.width(), fitted.height());
    // Scale once to the resolution the page can show, not to the photo's own size.
    const double limit = std::min(dotsPerMm, kMaxPictureDotsPerMm) / dotsPerMm;
    // Example: a square picture on 50 mm at 600 dpi covers 1181 dots, the limit is 0.5, and 591
    // pixels a side are wanted. At least one pixel is kept, since a very thin picture could round
    // to zero.
    const QSize wanted = (target.size() * limit).toSize().expandedTo(QSize(1, 1));
    QImage picture = item.picture;
    // Pictures are only made smaller here; a small one goes as it is and drawImage stretches it.
    // The proportions can be ignored because the wanted size already has them.
    if (picture.width() > wanted.width() || picture.height() > wanted.height())
        picture = picture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.restore();
}

} // namespace

void RenderReportPage(QPainter& painter, const ReportPage& page, double dotsPerMm) {
    // Items are painted in list order, so a later one covers an earlier one where they overlap.
    // Texts and pictures also get their fill and outline, under their content.
    for (const ReportItem& item : page.items) {
        const QRectF box = toDevice(item.rect, dotsPerMm);
        drawFrame(painter, item, box, dotsPerMm);
        if (item.kind == ReportItem::Kind::Text)
            drawText(painter, item, box, dotsPerMm);
        else if (item.kind == ReportItem::Kind::Picture)
            drawPicture(painter, item, box, dotsPerMm);
    }
}

void RenderReport(const ReportLayout& layout, QPagedPaintDevice& device) {
    // Paper and margins must be in place before the painter begins, because begin opens the first
    // page with them.
    device.setPageLayout(layout.pageLayout);
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError("the page cannot be drawn on this device");
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (qsizetype i = 0; i < layout.pages.size(); ++i) {
        // The first page is already open after begin, so a layout of three pages asks for two new
        // ones.
        if (i > 0 && !device.newPage()) {
            painter.end();
            throw ReportError("no room for a new page");
        }
        RenderReportPage(painter, layout.pages.at(i), dotsPerMm);
    }
    if (!painter.end())
        throw ReportError("the pages could not be finished");
}

QImage RenderReportPageImage(const ReportLayout& layout, int pageIndex, int dpi) {
    const double dotsPerMm = dpi / 25.4;
    const QSizeF sheet = layout.pageLayout.fullRect(QPageLayout::Millimeter).size();
    // The image is the whole sheet, margins included: A4 upright at 96 dpi gives 794 by 1123
    // pixels.
    QImage image((sheet * dotsPerMm).toSize(), QImage::Format_RGB32);
    // The resolution is stored in the image so that fonts sized in points come out in proportion
    // to boxes sized in millimetres.
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    // A page number outside the layout gives a blank white sheet, not an error.
    if (pageIndex < 0 || pageIndex >= layout.pages.size())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QMarginsF margins = layout.pageLayout.margins(QPageLayout::Millimeter);
    // An image has no margins of its own, so the origin is moved to the corner of the printable
    // area, where item coordinates start.
    painter.translate(margins.left() * dotsPerMm, margins.top() * dotsPerMm);
    RenderReportPage(painter, layout.pages.at(pageIndex), dotsPerMm);
    return image;
}

// --- Printing and preview ---

namespace {
struct TestMode {
    QString pdf;
    std::optional<bool> nextConfirmed;
    QList<ReportOutput::Request> requests;
};

// One state for the whole process, created at first use; it lasts from one print to the next until
// it is reset.
TestMode& testMode() {
    static TestMode mode;
    return mode;
}

void renderToTestPdf(const ReportLayout& layout) {
    QPdfWriter writer(testMode().pdf);
    writer.setCreator(QStringLiteral("Radavadi"));
    RenderReport(layout, writer);
}

void prepare(QPrinter& printer, const ReportLayout& layout) {
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    // With no default printer the name is left alone, since QPrinter takes an empty name as a
    // request for PDF output.
    if (!defaultPrinter.isEmpty())
        printer.setPrinterName(defaultPrinter);
    printer.setPageLayout(layout.pageLayout);
    // Keeps the painter's origin at the margins, as the layout's coordinates expect.
    printer.setFullPage(false);
}
} // namespace

bool ReportOutput::print(QWidget* parent, const ReportLayout& layout) {
    TestMode& mode = testMode();
    if (!mode.pdf.isEmpty()) {
        const bool confirmed = mode.nextConfirmed.value_or(true);
        // The preset answer serves a single print and is used up before rendering, even if
        // rendering then throws. The request is recorded afterwards, so a failed rendering leaves
        // no entry.
        mode.nextConfirmed.reset();
        if (confirmed)
            renderToTestPdf(layout);
        mode.requests.append({false, confirmed, confirmed ? static_cast<int>(layout.pages.size()) : 0});
        return confirmed;
    }

    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, layout);
    QPrintDialog dialog(&printer, parent);
    // Replaces the whole set of options, so no page range or selection is offered; RenderReport
    // draws all the pages.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    RenderReport(layout, printer);
    return true;
}

void ReportOutput::preview(QWidget* parent, const ReportLayout& layout) {
    TestMode& mode = testMode();
    if (!mode.pdf.isEmpty()) {
        renderToTestPdf(layout);
        mode.requests.append({true, true, static_cast<int>(layout.pages.size())});
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, layout);
    // The preview asks for its pages from inside its own event handling: a failure is kept, the
    // window closed, and the failure raised once the window is gone.
    std::optional<ReportError> failure;
    // The paint function needs the dialog before it exists, so it reaches it through this pointer,
    // which is null until construction is over.
    ReportPreviewDialog* shown = nullptr;
    ReportPreviewDialog dialog(&printer, parent, [&](QPrinter* target) {
        try {
            RenderReport(layout, *target);
        } catch (const ReportError& error) {
            failure = error;
            // The call is queued so that the window closes from the event loop, after the painting
            // that failed has returned.
            if (shown)
                QMetaObject::invokeMethod(shown, &QDialog::reject, Qt::QueuedConnection);
        }
    });
    shown = &dialog;
    dialog.exec();
    if (failure)
        throw *failure;
}

void ReportOutput::setTestPdf(const QString& path) {
    testMode().pdf = path;
    // A preset answer is dropped here, so setNextPrintConfirmed has to come after this call. The
    // recorded requests are kept.
    testMode().nextConfirmed.reset();
}

void ReportOutput::setNextPrintConfirmed(bool confirmed) {
    testMode().nextConfirmed = confirmed;
}

QList<ReportOutput::Request> ReportOutput::requests() {
    return testMode().requests;
}

void ReportOutput::clearRequests() {
    testMode().requests.clear();
}
