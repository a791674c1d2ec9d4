#include "output/xlsxexport.h"

#include "common/programfolder.h"
#include "core/output/exportgridmodel.h"
#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "output/workprogress.h"

#include <QDir>

namespace {
QString askOpen() {
    return QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                          "Si vuole aprire il file di Excel?");
}
QString writeFailed() {
    return QStringLiteral("Attenzione: il sistema non permette di scrivere il file .xlsx.\r\n\r\n"
                          "Accertarsi che la cartella scelta sia scrivibile, che il disco non sia pieno "
                          "e che il file non sia gi\u00E0 aperto.");
}

XlsxSheet sheetOf(const ExportGridModel& model, const XlsxExport& workbook) {
    XlsxSheet sheet{workbook.sheetName, {}};
    // The card's number (the first grid column) is not exported, as in the spreadsheet document.
    for (qsizetype column = 1; column < model.columns().size(); ++column) {
        const GridColumn& grid = model.columns()[column];
        sheet.columns.append({grid.header, workbook.kinds.value(grid.name, XlsxCellKind::Text)});
    }
    return sheet;
}
} // namespace

void ExportGridToXlsx(QWidget* screen, const ExportGridModel& model, const XlsxExport& workbook) {
    const QString path =
        FileDialog::getSaveFileName(screen, QStringLiteral("Esporta in formato .xlsx"),
                                    QStringLiteral("Cartella di lavoro Excel (*.xlsx)"),
                                    ProgramFolder::file(workbook.fileName), QStringLiteral("xlsx"));
    if (path.isEmpty())
        return;
    try {
        const int rows = model.rowCount();
        WorkProgress progress(screen, QStringLiteral("Esportazione delle schede in corso..."), rows);
        WriteXlsxWorkbook(
            path, sheetOf(model, workbook), rows,
            [&model](int row, int column) { return model.fieldCell(row, column); },
            [&progress](int written) { progress.step(written); });
    } catch (const std::exception&) {
        MessageBox::error(screen, writeFailed());
        return;
    }
    if (MessageBox::confirm(screen, askOpen()))
        TMisc::Open(QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'));
}
