#pragma once
// The tables of the board and of the lapsed-owner list: rows of texts with a sort key per cell,
// every column sortable by clicking its heading, rows chosen whole. Enter or a double click on a
// row asks for its card (rowChosen, with the row's tag: the card's index in what was read).

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <QVariant>

class QSortFilterProxyModel;

struct BoardRow {
    QStringList cells;
    QVariantList keys; // what each column sorts by; the cell's text where missing
    int tag = 0;
};

class BoardTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    BoardTableModel(QStringList headers, QObject* parent);
    void setRows(QList<BoardRow> rows);
    const BoardRow& row(int index) const { return m_rows.at(index); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headers;
    QList<BoardRow> m_rows;
};

class BoardTable : public QTableView {
    Q_OBJECT
public:
    // Column widths in pixels; the last column takes what is left.
    BoardTable(const QString& objectName, const QString& accessibleName, const QStringList& headers,
               const QList<int>& widths, QWidget* parent);
    BoardTableModel* rows() const { return m_rows; }
    // Replaces the rows; the first shown row becomes current without being chosen.
    void setRows(QList<BoardRow> rows);
    QSortFilterProxyModel* shown() const { return m_shown; }
    // The rows as shown (filtered and sorted), top to bottom: their tags.
    QList<int> shownTags() const;
    // The tags of the chosen rows, top to bottom; every shown row when none is chosen.
    QList<int> chosenTags() const;
    // The texts of the shown rows, top to bottom.
    QList<QStringList> shownCells() const;
    // Shows only the rows whose cell in `column` is exactly `text` (all rows for an empty text).
    void showOnly(int column, const QString& text);

signals:
    void rowChosen(int tag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void chooseCurrent();
    void makeFirstRowCurrent();

    BoardTableModel* m_rows;
    QSortFilterProxyModel* m_shown;
};
