/*
 * Lays a list of text lines out on landscape pages and sends the result to the printer.
 * BuildListReport works from its arguments alone; PrintListReport adds today's date. Positions are
 * in millimetres, and a running top edge carries from the title to the lines and on to the footer.
 */
#include "lists/listreport.h"

#include "common/clock.h"
#include "common/textrules.h"
#include "output/reportrenderer.h"

#include <cmath>

namespace {

constexpr double kMmPerUnit = 25.4 / 96.0; // the layout's units are pixels at 96 dots per inch
// About 3.392 mm from one line to the next.
constexpr double kLinePitch = 12.822 * kMmPerUnit;
constexpr double kBandExtra = 10 * kMmPerUnit;
constexpr double kTitleBand = 8;
constexpr double kFooterBand = 8;
const QColor kSlateGrey(0x70, 0x80, 0x90);

ReportItem& addStrip(ReportPage& page, const QString& name, const QRectF& rect, const QString& text,
                     double points) {
    ReportItem& strip =
        page.addText(name, rect, text, ReportFont{QStringLiteral("Verdana"), points, true}, Qt::AlignCenter);
    strip.fill = kSlateGrey;
    strip.color = Qt::white;
    return strip;
}

} // namespace

ReportLayout BuildListReport(const QString& title, const QStringList& lines, const QDate& printDate) {
    ReportLayout layout(QPageLayout::Landscape);
    const double pageHeight = layout.printableSize().height();
    ReportPage* page = &layout.addPage();
    addStrip(*page, QStringLiteral("txtTitolo"), QRectF(2, 1, 273, 5), title, 9);

    // The data band, split over as many pages as it needs.
    double top = kTitleBand;
    qsizetype next = 0;
    do {
        // Whole lines that fit below top; the tiny addition keeps rounding from losing a line that
        // fits exactly. If the printable height were 190 mm, the first page would take floor(182 /
        // 3.392) = 53 lines and a later one 56, so 100 lines would split into 53 and 47.
        const auto room = static_cast<qsizetype>(std::floor((pageHeight - top) / kLinePitch + 1e-9));
        const qsizetype count = std::min(room, lines.size() - next);
        // An empty list adds no text box, and the report is just the title and the footer.
        if (count > 0) {
            const QRectF box(3, top, 273, static_cast<double>(count) * kLinePitch);
            ReportItem& memo =
                page->addText(QStringLiteral("txtRiepilogo"), box, lines.mid(next, count).join(u'\n'),
                              ReportFont{QStringLiteral("Courier New"), 8, false});
            memo.linePitch = kLinePitch;
            next += count;
            top += box.height();
        }
        if (next < lines.size()) {
            page = &layout.addPage();
            top = 0;
        }
    } while (next < lines.size());
    top += kBandExtra;

    // The footer strip is not split: when its band does not fit, it goes alone onto a new page.
    if (top + kFooterBand > pageHeight + 1e-9) {
        page = &layout.addPage();
        top = 0;
    }
    addStrip(*page, QStringLiteral("txtPagina"), QRectF(3, top + 2, 272, 5),
             QStringLiteral("Stampa eseguita in data ") + DateText(printDate), 8);
    return layout;
}

void PrintListReport(QWidget* parent, const QString& title, const QStringList& lines) {
    ReportOutput::print(parent, BuildListReport(title, lines, Clock::today()));
}
