/*
 * Serves the stored lines to a view, making the text of a row on request and replacing the whole
 * set inside a model reset.
 */
#include "lists/listmodel.h"

void ListLinesModel::setLines(ListLines lines) {
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

// Rows have no children, so a valid parent counts 0.
int ListLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant ListLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_lines.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_lines.at(index.row());
    case Qt::SizeHintRole:
        return m_rowSize.isValid() ? QVariant(m_rowSize) : QVariant();
    default:
        return QVariant();
    }
}
