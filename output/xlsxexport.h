#pragma once
// "Esporta in .xlsx" on the export screens: asks where to save the typed workbook (proposing a name
// in the program folder), writes what the grid holds, edits included, with the card's number and
// any hidden fields the screen names, and offers to open the file as the spreadsheet document's
// export does.

#include "core/output/xlsxworkbook.h"

#include <QList>

class ExportGridModel;
class QWidget;

// One column of the workbook: a grid column or a hidden field, by name ("colNum": the card's number).
struct XlsxExportColumn {
    QString source;
    QString title;
    XlsxCellKind kind = XlsxCellKind::Text;
};

inline XlsxExportColumn WorkbookColumn(const char* source, const char* title,
                                       XlsxCellKind kind = XlsxCellKind::Text) {
    return {QString::fromLatin1(source), QString::fromUtf8(title), kind};
}

struct XlsxExport {
    QString fileName;  // proposed in the program folder
    QString sheetName; // the workbook's only sheet
    QList<XlsxExportColumn> columns;
};

// The message shown when a workbook cannot be written.
QString XlsxWriteFailedMessage();

// Asks whether to open the file just exported, and opens it if so.
void OfferToOpenExport(QWidget* screen, const QString& path);

void ExportGridToXlsx(QWidget* screen, const ExportGridModel& model, const XlsxExport& workbook);
