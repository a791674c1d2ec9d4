#pragma once
// The tables of the board and of the lapsed-owner list: rows of texts with a sort key per cell,
// every column sortable by clicking its heading, rows chosen whole. Enter or a double click on a
// row asks for its card (rowChosen, with the row's tag: the card's index in what was read).
// A cell's text is made only when the view asks for it (when it is painted, read or compared), so
// a board of a million rows costs no more than the few on screen.

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <functional>

class QSortFilterProxyModel;

struct BoardRows {
    int count = 0;
    std::function<QString(int row, int column)> text;
    // What a column sorts by; an invalid value (or no function) sorts by the cell's text.
    std::function<QVariant(int row, int column)> key;
    // The row's tag; the row's index when there is no function.
    std::function<int(int row)> tag;
};

class BoardTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    BoardTableModel(QStringList headers, QObject* parent);
    void setRows(BoardRows rows);
    int tag(int row) const { return m_rows.tag ? m_rows.tag(row) : row; }
    QStringList cells(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headers;
    BoardRows m_rows;
};

class BoardTable : public QTableView {
    Q_OBJECT
public:
    // Column widths in pixels; the last column takes what is left.
    BoardTable(const QString& objectName, const QString& accessibleName, const QStringList& headers,
               const QList<int>& widths, QWidget* parent);
    BoardTableModel* rows() const { return m_rows; }
    // Replaces the rows; the first shown row becomes current without being chosen.
    void setRows(BoardRows rows);
    QSortFilterProxyModel* shown() const { return m_shown; }
    // The rows as shown (filtered and sorted), top to bottom: their tags.
    QList<int> shownTags() const;
    // The tags of the chosen rows, top to bottom; every shown row when none is chosen.
    QList<int> chosenTags() const;
    // The texts of the shown rows, top to bottom.
    QList<QStringList> shownCells() const;
    // Shows only the rows whose cell in `column` is exactly `text` (all rows for an empty text).
    void showOnly(int column, const QString& text);
    // The rows come already in ascending order of `column`: its heading shows that order, and no
    // row is sorted until a heading is clicked.
    void rowsArriveSortedBy(int column);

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
