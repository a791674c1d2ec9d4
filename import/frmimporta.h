#pragma once
// "Importa da foglio di calcolo": shooters or weapons from a .xlsx, .ods, .csv or our own .xls.
// The user picks the archive and the file, sees each column's field (and may change it), sees the
// rows as the cards will hold them with the cells that cannot be read marked, chooses what to do
// with duplicates and unreadable cells, and imports after a backup, with "Annulla" on the way.

#include "core/import/cardimport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TfrmImporta : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImporta(QWidget* owner);

    // The rows the preview shows at most; the import takes them all.
    static constexpr int kPreviewRows = 200;

signals:
    // Cards were added or updated.
    void archiveChanged();

private:
    void cmdFileClick();
    void readFile();
    void showPreview();
    void cmdImportaClick();
    ImportKind kind() const;
    QList<int> targets() const;
    CsvSettings csvSettings() const;
    // Every row of the file after the headers, turned into cards; false when the file cannot be read.
    bool convertAll(QList<ImportedRow>& rows, int limit);

    QRadioButton* rbTiratori;
    QRadioButton* rbArmi;
    QPushButton* cmdFile;
    QLabel* lblFile;
    QComboBox* cboSeparatore;
    QComboBox* cboCodifica;
    QTableWidget* tblColonne;
    QTableWidget* tblAnteprima;
    QLabel* lblProblemi;
    QComboBox* cboDuplicati;
    QComboBox* cboCelle;
    QPushButton* cmdImporta;
    QPushButton* cmdChiudi;

    QString m_path;
    SheetFormat m_format = SheetFormat::Csv;
    QStringList m_headers;
};
