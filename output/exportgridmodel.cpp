/*
 * Holds the exported cards as one run of Windows-1252 bytes plus a list of cell end offsets, and
 * shows them to a table view behind an extra number column. A new batch of rows replaces the old
 * one whole through setRows. Edits sit in a separate map that fieldCell consults before the stored
 * text, so the grid and the export read the same value.
 */
#include "output/exportgridmodel.h"

#include "archive/cardfield.h"

void ExportRows::reserve(int rows, qsizetype textBytes) {
    m_cellEnds.reserve(static_cast<size_t>(rows) * static_cast<size_t>(m_fieldColumns));
    m_text.reserve(textBytes);
}

// Cells must arrive row by row, field by field, since only the count of earlier ends places a
// cell. "AB" then "C" gives the ends 2 and 3; an empty cell repeats the previous end.
void ExportRows::appendCell(QByteArrayView text) {
    m_text.append(text);
    m_cellEnds.push_back(m_text.size());
}

void ExportRows::padTo(int rows) {
    const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(m_fieldColumns);
    // Each added end equals the text's size, so the new cells read as empty. Surplus rows are
    // never cut.
    if (m_cellEnds.size() < cells)
        m_cellEnds.resize(cells, m_text.size());
}

QByteArrayView ExportRows::cell(int row, int fieldColumn) const {
    // With 3 field columns, row 2, column 1 is entry 7 and runs from end 6 to end 7. The indexes
    // are not checked here.
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(m_fieldColumns) + fieldColumn;
    const qsizetype begin = at == 0 ? 0 : m_cellEnds[at - 1];
    return QByteArrayView(m_text.constData() + begin, m_cellEnds[at] - begin);
}

ExportGridModel::ExportGridModel(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)),
      m_rows(static_cast<int>(m_columns.size()) - 1) {
    m_rows.padTo(kEmptyRows);
}

void ExportGridModel::setRows(ExportRows rows) {
    beginResetModel();
    m_rows = std::move(rows);
    // Edits are keyed by row and column, so old ones would land on other cards.
    m_edits.clear();
    endResetModel();
}

QByteArrayView ExportGridModel::fieldCell(int row, int fieldColumn) const {
    if (!m_edits.isEmpty()) {
        const auto edited = m_edits.constFind(key(row, fieldColumn));
        if (edited != m_edits.constEnd())
            return *edited;
    }
    return m_rows.cell(row, fieldColumn);
}

int ExportGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int ExportGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ExportGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    if (index.column() == 0)
        return index.row() < m_rows.numberedRows() ? QString::number(index.row() + 1) : QString();
    return DecodeWindows1252(fieldCell(index.row(), index.column() - 1));
}

bool ExportGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Column 0 has no stored cell, so it must be declared readOnly: an edit there would be keyed
    // to field column -1.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Kept in the code page the document is written in: what the grid shows is what is exported.
    m_edits.insert(key(index.row(), index.column() - 1), EncodeWindows1252(value.toString()));
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ExportGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_columns[index.column()].readOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ExportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].header;
    if (role == Qt::UserRole)
        return m_columns[section].name;
    return QVariant();
}
