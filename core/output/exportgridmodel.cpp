/*
 * Holds the export grid's cells as packed bytes and presents them to a Qt view. ExportRows is
 * filled row by row, then handed to the model through setRows, which replaces the previous rows.
 * Edits are kept apart, keyed by row and field column, and fieldCell looks there before the packed
 * rows, so display and export read the same text. Grid columns count the number column and field
 * columns do not, hence the shifts by one.
 */
#include "core/output/exportgridmodel.h"

#include "archive/cardfield.h"

#include <cstring>

void ExportRows::reserve(int rows) {
    m_rows.reserve(static_cast<size_t>(rows));
    m_lengths.reserve(static_cast<size_t>(rows) * static_cast<size_t>(m_fieldColumns));
}

// Finds room for one whole row, which must fit in a single block. When the rest of the last block
// is too short it stays unused and the row opens a new one, so a row is never split.
char* ExportRows::roomFor(qsizetype bytes, RowStart& start) {
    if (m_blocks.empty() || m_lastBlockUsed + bytes > static_cast<qsizetype>(kMemoryBlockBytes)) {
        m_blocks.push_back(NewMemoryBlock());
        m_lastBlockUsed = 0;
    }
    start = {static_cast<quint32>(m_blocks.size() - 1), static_cast<quint32>(m_lastBlockUsed)};
    char* room = m_blocks.back().get() + m_lastBlockUsed;
    m_lastBlockUsed += bytes;
    return room;
}

// Cells beyond kMaxCellBytes are cut, so that each length fits its byte. Numbered rows are counted
// from the top, so all of them must be added before padTo adds any empty ones.
void ExportRows::appendCardRow(const QByteArrayView* cells) {
    const size_t columns = static_cast<size_t>(m_fieldColumns);
    const size_t firstLength = m_lengths.size();
    m_lengths.resize(firstLength + columns);
    quint8* lengths = m_lengths.data() + firstLength;
    qsizetype total = 0;
    for (size_t i = 0; i < columns; ++i) {
        const auto length = static_cast<quint8>(std::min<qsizetype>(cells[i].size(), kMaxCellBytes));
        lengths[i] = length;
        total += length;
    }
    RowStart start{0, 0};
    char* out = roomFor(total, start);
    m_rows.push_back(start);
    for (size_t i = 0; i < columns; ++i) {
        if (lengths[i] == 0)
            continue; // an empty cell's view may be null, which memcpy must never see
        std::memcpy(out, cells[i].data(), lengths[i]);
        out += lengths[i];
    }
    ++m_numberedRows;
}

void ExportRows::padTo(int rows) {
    if (rowCount() >= rows)
        return;
    // The start given here is never read: all the lengths of these rows are 0, and cell returns
    // before looking for a block. Padding therefore works with no block at all.
    m_rows.resize(static_cast<size_t>(rows), RowStart{0, 0});
    m_lengths.resize(static_cast<size_t>(rows) * static_cast<size_t>(m_fieldColumns), 0);
}

QByteArrayView ExportRows::cell(int row, int fieldColumn) const {
    const quint8* lengths = m_lengths.data() + static_cast<size_t>(row) * static_cast<size_t>(m_fieldColumns);
    if (lengths[fieldColumn] == 0)
        return QByteArrayView();
    const RowStart start = m_rows[static_cast<size_t>(row)];
    qsizetype offset = start.offset;
    // Only lengths are stored, so a cell's place is the sum of those before it: with lengths 5, 0
    // and 3, the third cell starts 5 bytes into the row.
    for (int i = 0; i < fieldColumn; ++i)
        offset += lengths[i];
    return QByteArrayView(m_blocks[start.block].get() + offset, lengths[fieldColumn]);
}

// The row store is sized from the members, not from the parameters, which have been moved from by
// then; m_rows must stay declared after both lists. With 7 columns and 2 hidden fields it gets 6 +
// 2 = 8 field columns.
ExportGridModel::ExportGridModel(QList<GridColumn> columns, QStringList hiddenFields, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_hiddenFields(std::move(hiddenFields)),
      m_rows(static_cast<int>(m_columns.size() - 1 + m_hiddenFields.size())) {
    m_rows.padTo(kEmptyRows);
}

// Shown fields come first and hidden ones follow: with 7 grid columns, shown fields are 0 to 5 and
// the first hidden field is 6.
int ExportGridModel::fieldColumnOf(const QString& name) const {
    for (qsizetype column = 1; column < m_columns.size(); ++column) {
        if (m_columns[column].name == name)
            return static_cast<int>(column - 1);
    }
    const qsizetype hidden = m_hiddenFields.indexOf(name);
    return hidden < 0 ? -1 : static_cast<int>(m_columns.size() - 1 + hidden);
}

void ExportGridModel::setRows(ExportRows rows) {
    beginResetModel();
    m_rows = std::move(rows);
    // Edits are keyed by row number, so old ones would land on other cards. The reset around the
    // change makes views drop their indexes.
    m_edits.clear();
    endResetModel();
}

// An edit wins even when it is empty, so a cleared cell stays blank. The view returned points into
// the model and must not be kept across setData or setRows.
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
    // Padding rows get an empty number. Hidden fields are not reached from here, since columnCount
    // covers the shown columns only.
    if (index.column() == 0)
        return index.row() < m_rows.numberedRows() ? QString::number(index.row() + 1) : QString();
    return DecodeWindows1252(fieldCell(index.row(), index.column() - 1));
}

bool ExportGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The number column must be marked readOnly by whoever builds the columns: flags makes no
    // exception for it, and it has no field column to store an edit under.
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
    // UserRole gives the column's screen name, the one fieldColumnOf looks up, while DisplayRole
    // gives the visible heading.
    if (role == Qt::UserRole)
        return m_columns[section].name;
    return QVariant();
}
