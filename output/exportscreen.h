#pragma once
// What the two export screens share: the whole archive in a grid, one row per card, written on
// request to a spreadsheet document in the program folder, then offered to the desktop to open.
// Each screen gives its archive, columns, file and sheet; the rest of the behaviour is here.

#include "core/output/exportgridmodel.h"
#include "core/output/spreadsheetdocument.h"
#include "output/xlsxexport.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QTableView;
class QToolButton;
namespace FieldKit {
class StatusLine;
}

// Told how many of how many cards have been read.
using ReadProgress = std::function<void(int done, int total)>;

struct ExportSetup {
    QString caption;
    QString logo;     // resource of the title picture
    QString gridName; // what a screen reader calls the grid
    QString fileName; // in the program folder
    QList<GridColumn> grid;
    QStringList hiddenFields; // read with the cards after the grid's fields, for the .xlsx alone
    SpreadsheetSheet sheet;   // one exported column for each grid column after the number
    // The archive's rows, or nothing when the grid stays as it is (no card, or no archive).
    std::function<std::optional<ExportRows>(const ReadProgress&)> readArchive;
    std::function<void(QWidget* opener)> openHelp;
    XlsxExport workbook; // what "Esporta in .xlsx" writes beside the document
};

class ExportScreen : public QDialog {
    Q_OBJECT
public:
    ExportScreen(QWidget* owner, ExportSetup setup);

    // True once the grid has been filled from the archive (just after the screen first shows).
    bool gridFilled() const { return m_filled; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void fillGrid();
    void cmdEsportaClick();
    void writeDocument(const QString& path);

    ExportSetup m_setup;
    ExportGridModel* m_model = nullptr;
    bool m_fillQueued = false;
    bool m_filled = false;

    QTableView* grdRecords = nullptr;
    QToolButton* cmdEsporta = nullptr;
    QToolButton* cmdEsportaXlsx = nullptr;
    QToolButton* cmdGuida = nullptr;
    QToolButton* cmdEsci = nullptr;
    QLabel* panInfo = nullptr;
    FieldKit::StatusLine* m_statusLine = nullptr;
};
