#pragma once
// The register of a period as a typed workbook: one row per entry, the date as a date cell and the
// numbers (entry, the entry referred to, ammunition) as numbers.

#include "core/desk/attendanceregister.h"

#include <QList>
#include <QString>

// Throws SpreadsheetWriteError; a failure leaves whatever was at path before.
void WriteRegisterWorkbook(const QString& path, const QList<RegisterEntry>& entries);
