#pragma once
// "Esporta in .xlsx" on the export screens: asks where to save the typed workbook (proposing a name
// in the program folder), writes what the grid holds, edits included, and offers to open the file
// as the spreadsheet document's export does.

#include "core/output/xlsxworkbook.h"

#include <QHash>

class ExportGridModel;
class QWidget;

struct XlsxExport {
    QString fileName;                   // proposed in the program folder
    QString sheetName;                  // the workbook's only sheet
    QHash<QString, XlsxCellKind> kinds; // by grid column name; the other columns are text
};

void ExportGridToXlsx(QWidget* screen, const ExportGridModel& model, const XlsxExport& workbook);
