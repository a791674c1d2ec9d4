#pragma once
// The lines of a list screen for its QListView: one text per row, every row the same size (the
// lines are 1600 pixels wide so the view scrolls sideways), no per-row widgets. A row's text is
// made from the compact lines only when the view asks for it.

#include "core/lists/linestore.h"

#include <QAbstractListModel>
#include <QSize>

class ListLinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(ListLines lines);
    void clear() { setLines(ListLines()); }
    const ListLines& lines() const { return m_lines; }
    void setRowSize(const QSize& size) { m_rowSize = size; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    ListLines m_lines;
    QSize m_rowSize;
};
