#pragma once
// The board's tables on paper: the list report of the list screens (A4 landscape, title band,
// Courier New lines, date of printing at the foot), with a heading line and one line per row in
// fixed-width columns.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Each column is cut or padded to its width (in characters) and two spaces part the columns; the
// last column is whole.
QStringList BoardReportLines(const QStringList& headers, const QList<QStringList>& rows,
                             const QList<int>& widths);
// Through the print dialog, with today's date at the foot.
void PrintBoard(QWidget* parent, const QString& title, const QStringList& headers,
                const QList<QStringList>& rows, const QList<int>& widths);
