#pragma once
// Draws a ReportLayout with one QPainter routine onto any paged device (QPrinter for printing and
// preview, QPdfWriter in tests), and the two ways a screen sends a layout out: the print dialog
// with the default printer preselected, and the preview window at 100 %. Tests set a PDF file
// instead, so no dialog opens and the pages can be read back.

#include "output/reportlayout.h"

#include <QImage>
#include <QList>
#include <QString>
#include <stdexcept>

class QPagedPaintDevice;
class QPainter;
class QWidget;

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every page of the layout onto the device, one device page each, in the layout's paper, orientation
// and margins. Throws ReportError when the device cannot be painted on.
void RenderReport(const ReportLayout& layout, QPagedPaintDevice& device);
// One page, with the painter's origin at the top-left corner of the printable area; the painter's
// device has dotsPerMm dots per millimetre.
void RenderReportPage(QPainter& painter, const ReportPage& page, double dotsPerMm);
// The whole sheet of one page as a picture at the given resolution.
QImage RenderReportPageImage(const ReportLayout& layout, int pageIndex, int dpi);

class ReportOutput {
public:
    // Shows the print dialog (printer choice, copies) with the default printer preselected and prints
    // when it is confirmed. False when the dialog was cancelled: nothing is printed then.
    static bool print(QWidget* parent, const ReportLayout& layout);
    // Shows the layout in a modal preview window at 100 % zoom; the user may print from there.
    static void preview(QWidget* parent, const ReportLayout& layout);

    // Tests only. With a PDF path set, no dialog opens: a confirmed print and a preview are rendered
    // into that file (replaced each time), a cancelled print writes nothing. An empty path returns
    // to the real dialogs.
    static void setTestPdf(const QString& path);
    // The answer of the next print dialog only; confirmed when none is preset.
    static void setNextPrintConfirmed(bool confirmed);
    struct Request {
        bool preview = false;
        bool printed = false; // a preview counts as printed once rendered
        int pages = 0;
    };
    static QList<Request> requests();
    static void clearRequests();
};
