#pragma once
// The export screens' grid: one row per card, the card's number first, then one column per
// exported field. Texts are kept as their stored Windows-1252 bytes, one after another, so a
// large archive fits in little memory; the view decodes only the cells it shows. Edits stay in
// the grid (they never reach the archive) and are what the export writes.

#include "archive/nativememory.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

struct GridColumn {
    QString name; // the column's name on the screen, "colNum", "colTiratore", ...
    QString header;
    int width;
    bool readOnly;
};

// Cell texts of a whole grid, filled a card at a time. A row's cells lie one after another in
// large blocks that never move, each cell's length in one byte (a card field holds at most 250
// characters), so a large archive costs little more memory than its texts.
class ExportRows {
public:
    static constexpr int kMaxCellBytes = 255;

    explicit ExportRows(int fieldColumns = 0) : m_fieldColumns(fieldColumns) {}

    int fieldColumns() const { return m_fieldColumns; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // Rows numbered 1, 2, ... from the top; the rows after them have no number.
    int numberedRows() const { return m_numberedRows; }

    void reserve(int rows);
    // Adds a numbered row from fieldColumns() texts of at most kMaxCellBytes bytes each.
    void appendCardRow(const QByteArrayView* cells);
    // Adds empty, unnumbered rows until there are as many as asked.
    void padTo(int rows);

    QByteArrayView cell(int row, int fieldColumn) const;

private:
    struct RowStart {
        quint32 block;
        quint32 offset;
    };
    char* roomFor(qsizetype bytes, RowStart& start);

    int m_fieldColumns;
    int m_numberedRows = 0;
    std::vector<MemoryBlock> m_blocks;
    qsizetype m_lastBlockUsed = 0;
    std::vector<RowStart> m_rows;
    std::vector<quint8> m_lengths; // fieldColumns() per row
};

class ExportGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kEmptyRows = 10;
    // The first column holds the card's number; the rest hold fields. Hidden fields are read with
    // the cards, after the shown ones, for the .xlsx alone: the grid neither shows nor edits them.
    ExportGridModel(QList<GridColumn> columns, QStringList hiddenFields = {}, QObject* parent = nullptr);

    const QList<GridColumn>& columns() const { return m_columns; }
    void setRows(ExportRows rows);
    // The Windows-1252 text of a field cell as the export writes it (edits included).
    QByteArrayView fieldCell(int row, int fieldColumn) const;
    // The field column of a grid column or hidden field by name; -1 for the number or an unknown name.
    int fieldColumnOf(const QString& name) const;
    // Rows 0 to numberedRows() - 1 hold the cards numbered 1, 2, ...
    int numberedRows() const { return m_rows.numberedRows(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static quint64 key(int row, int fieldColumn) { return (quint64(row) << 32) | quint32(fieldColumn); }

    QList<GridColumn> m_columns;
    QStringList m_hiddenFields;
    ExportRows m_rows;
    QHash<quint64, QByteArray> m_edits;
};
