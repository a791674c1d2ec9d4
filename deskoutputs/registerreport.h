#pragma once
// The printed register of attendance: A4 landscape pages with the range's name, the period, the
// column headers on every page, the entries in order and "Pagina N di M"; the foot of the last page
// carries the chain's check value, so a printed page can be compared with the file later.

#include "core/desk/attendanceregister.h"
#include "output/reportlayout.h"

#include <QDate>
#include <QList>
#include <QString>

struct RegisterReportInput {
    QString rangeName;
    QDate from;
    QDate to;
    QList<RegisterEntry> entries; // the period's, in order
    ChainCheck chain;             // of the whole register
    QDate printDate;
};

ReportLayout BuildRegisterReport(const RegisterReportInput& input);

// The range's name from the program settings, or the program's title when it has none.
QString RangeName();
// "del 17/12/2026", or "dal 01/12/2026 al 17/12/2026".
QString PeriodText(QDate from, QDate to);
// The last hash of an intact chain as 64 hexadecimal digits; a text saying where the chain breaks
// otherwise.
QString ChainCheckText(const ChainCheck& chain);
