/*
 * Lays out a table as lines of fixed-width text, headings first, and sends them through the list
 * report to the print dialog.
 */
#include "board/boardreport.h"

#include "common/clock.h"
#include "lists/listreport.h"
#include "output/reportrenderer.h"

namespace {
QString line(const QStringList& cells, const QList<int>& widths) {
    QString text;
    for (qsizetype column = 0; column < cells.size(); ++column) {
        if (column > 0)
            text += QStringLiteral("  ");
        // With a width of 5, "Beretta" becomes "Beret" and "M" gains four blanks, so columns line
        // up in a fixed-pitch font. A column without a width is written whole, like the last.
        if (column + 1 < cells.size() && column < widths.size())
            text += cells[column].left(widths[column]).leftJustified(widths[column]);
        else
            text += cells[column];
    }
    return text;
}
} // namespace

QStringList BoardReportLines(const QStringList& headers, const QList<QStringList>& rows,
                             const QList<int>& widths) {
    QStringList lines{line(headers, widths)};
    for (const QStringList& row : rows)
        lines.append(line(row, widths));
    return lines;
}

void PrintBoard(QWidget* parent, const QString& title, const QStringList& headers,
                const QList<QStringList>& rows, const QList<int>& widths) {
    ReportOutput::print(parent,
                        BuildListReport(title, BoardReportLines(headers, rows, widths), Clock::today()));
}
