#pragma once
// The lines of a list screen for its QListView: one text per row, every row the same size (the
// lines are 1600 pixels wide so the view scrolls sideways), no per-row widgets.

#include <QAbstractListModel>
#include <QSize>
#include <QStringList>

class ListLinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(QStringList lines);
    void clear() { setLines(QStringList()); }
    const QStringList& lines() const { return m_lines; }
    void setRowSize(const QSize& size) { m_rowSize = size; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList m_lines;
    QSize m_rowSize;
};
