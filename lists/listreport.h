#pragma once
// The printed list of every list screen ("Riepilogo dati"): A4 landscape, a title band, the lines
// in Courier New 8 exactly as listed, and a footer with the date of printing after the last line.

#include "output/reportlayout.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

// The data band holds the lines one pitch apart (12.822 units of 1/96 inch) plus 10 units; when it
// does not fit the page it goes on over the next pages.
ReportLayout BuildListReport(const QString& title, const QStringList& lines, const QDate& printDate);

// Prints the list with today's date through the print dialog; cancelling it prints nothing.
void PrintListReport(QWidget* parent, const QString& title, const QStringList& lines);
