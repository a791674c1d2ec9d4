/*
 * Exports the rows of a grid model to a workbook at a path the user picks. The column list is
 * turned into two parallel sequences, titles with kinds for the sheet and field positions for the
 * data, and the writer then pulls each cell through a callback and reports its rows to a progress
 * window. A failure that arrives as an exception ends in one message; success leads to the offer
 * to open the file.
 */
#include "output/xlsxexport.h"

#include "common/programfolder.h"
#include "core/output/exportgridmodel.h"
#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "output/workprogress.h"

#include <QDir>
#include <vector>

namespace {
// Stands in for a field column where the card's number is wanted; a real column is never negative.
constexpr int kCardNumber = -1;

XlsxSheet sheetOf(const XlsxExport& workbook) {
    XlsxSheet sheet{workbook.sheetName, {}};
    for (const XlsxExportColumn& column : workbook.columns)
        sheet.columns.append({column.title, column.kind});
    return sheet;
}

// The model's field column of each workbook column, or kCardNumber.
std::vector<int> sourcesOf(const ExportGridModel& model, const XlsxExport& workbook) {
    // Kept in the same order as the columns built by sheetOf, because the writer's column index is
    // used to look up this list.
    std::vector<int> sources;
    for (const XlsxExportColumn& column : workbook.columns) {
        const int field = column.source == u"colNum" ? kCardNumber : model.fieldColumnOf(column.source);
        Q_ASSERT_X(column.source == u"colNum" || field >= 0, "sourcesOf", "a workbook column names no field");
        sources.push_back(field);
    }
    return sources;
}
} // namespace

QString XlsxWriteFailedMessage() {
    return QStringLiteral("Attenzione: il sistema non permette di scrivere il file .xlsx.\r\n\r\n"
                          "Accertarsi che la cartella scelta sia scrivibile, che il disco non sia pieno "
                          "e che il file non sia gi\u00E0 aperto.");
}

void ExportGridToXlsx(QWidget* screen, const ExportGridModel& model, const XlsxExport& workbook) {
    const QString path =
        FileDialog::getSaveFileName(screen, QStringLiteral("Esporta in formato .xlsx"),
                                    QStringLiteral("Cartella di lavoro Excel (*.xlsx)"),
                                    ProgramFolder::file(workbook.fileName), QStringLiteral("xlsx"));
    // No path means no export, and nothing has been written yet.
    if (path.isEmpty())
        return;
    try {
        const int rows = model.rowCount();
        // Lives inside the try block, so its window and wait cursor are gone before either the
        // error message or the question about opening appears.
        WorkProgress progress(screen, QStringLiteral("Esportazione delle schede in corso..."), rows);
        const std::vector<int> sources = sourcesOf(model, workbook);
        // Declared outside the callback because the returned view points into it. The text holds
        // until the next card number is asked for.
        QByteArray number;
        WriteXlsxWorkbook(
            path, sheetOf(workbook), rows,
            [&](int row, int column) {
                const int source = sources[static_cast<size_t>(column)];
                if (source != kCardNumber)
                    return model.fieldCell(row, source);
                // Rows count from 0 and cards from 1. With three numbered rows out of four, the
                // cells read 1, 2, 3 and empty.
                number = row < model.numberedRows() ? QByteArray::number(row + 1) : QByteArray();
                return QByteArrayView(number);
            },
            [&progress](int written) { progress.step(written); });
    } catch (const std::exception&) {
        MessageBox::error(screen, XlsxWriteFailedMessage());
        return;
    }
    OfferToOpenExport(screen, path);
}

// The path is given native separators and put in quotes, so a folder or file name with spaces
// stays in one piece.
void OfferToOpenExport(QWidget* screen, const QString& path) {
    if (MessageBox::confirm(screen,
                            QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                           "Si vuole aprire il file di Excel?")))
        TMisc::Open(QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'));
}
