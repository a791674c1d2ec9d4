/*
 * Shows rows in a table that can be sorted and filtered, and reports the row a user picks by its
 * tag. The rows sit in BoardTableModel; a proxy between it and the view does the sorting and
 * filtering, so a row number on screen is not a row number in the model. Whatever reads a tag or
 * cells for a shown row first maps it back through the proxy. Enter and double-click both end in
 * chooseCurrent, which emits rowChosen.
 */
#include "board/boardtable.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <algorithm>

BoardTableModel::BoardTableModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), m_headers(std::move(headers)) {}

// The reset makes the proxy and the view drop their old indexes, so the selection and current row
// are lost; BoardTable::setRows then sets a current row again.
void BoardTableModel::setRows(BoardRows rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QStringList BoardTableModel::cells(int row) const {
    QStringList texts;
    for (int column = 0; column < m_headers.size(); ++column)
        texts.append(m_rows.text(row, column));
    return texts;
}

int BoardTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table has no children, so a valid parent must answer 0.
    return parent.isValid() ? 0 : m_rows.count;
}

int BoardTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant BoardTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row(), column = index.column();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_rows.text(row, column);
    // The proxy sorts on this role. A row source may supply a typed key, so that numbers or dates
    // sort by value; without a valid key the shown text is used.
    if (role == Qt::UserRole) {
        QVariant key = m_rows.key ? m_rows.key(row, column) : QVariant();
        return key.isValid() ? key : QVariant(m_rows.text(row, column));
    }
    return {};
}

QVariant BoardTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return m_headers.value(section);
    return {};
}

BoardTable::BoardTable(const QString& objectName, const QString& accessibleName, const QStringList& headers,
                       const QList<int>& widths, QWidget* parent)
    : QTableView(parent), m_rows(new BoardTableModel(headers, this)),
      m_shown(new QSortFilterProxyModel(this)) {
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    m_shown->setSourceModel(m_rows);
    m_shown->setSortRole(Qt::UserRole);
    m_shown->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_shown->setSortLocaleAware(false);
    setModel(m_shown);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then moves on to the next widget instead of stepping through the cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    for (int column = 0; column < widths.size(); ++column)
        setColumnWidth(column, widths[column]);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse events arrive at the viewport rather than at the table, so double-clicks are caught
    // there by eventFilter.
    viewport()->installEventFilter(this);
}

void BoardTable::setRows(BoardRows rows) {
    m_rows->setRows(std::move(rows));
    makeFirstRowCurrent();
}

void BoardTable::makeFirstRowCurrent() {
    // Only the cursor moves: no row is chosen, so a reminder still goes to every row.
    if (m_shown->rowCount() > 0)
        selectionModel()->setCurrentIndex(m_shown->index(0, 0), QItemSelectionModel::NoUpdate);
}

// Tags follow the order on screen and leave out rows the filter hides.
QList<int> BoardTable::shownTags() const {
    QList<int> tags;
    for (int row = 0; row < m_shown->rowCount(); ++row)
        tags.append(m_rows->tag(m_shown->mapToSource(m_shown->index(row, 0)).row()));
    return tags;
}

QList<int> BoardTable::chosenTags() const {
    QModelIndexList chosen = selectionModel()->selectedRows();
    // No selection means every shown row, which is why moving the cursor must not select anything.
    if (chosen.isEmpty())
        return shownTags();
    // selectedRows() promises no order, so the rows are put in screen order before their tags are
    // read.
    std::sort(chosen.begin(), chosen.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<int> tags;
    for (const QModelIndex& index : chosen)
        tags.append(m_rows->tag(m_shown->mapToSource(index).row()));
    return tags;
}

QList<QStringList> BoardTable::shownCells() const {
    QList<QStringList> cells;
    for (int row = 0; row < m_shown->rowCount(); ++row)
        cells.append(m_rows->cells(m_shown->mapToSource(m_shown->index(row, 0)).row()));
    return cells;
}

void BoardTable::showOnly(int column, const QString& text) {
    m_shown->setFilterKeyColumn(column);
    // Anchors and escaping demand the whole cell, taken literally: "A.B" becomes ^A\.B$ and does
    // not match "AxB". An empty text sets an empty pattern, which lets every row through.
    m_shown->setFilterRegularExpression(
        text.isEmpty()
            ? QString()
            : QString(QStringLiteral("^") + QRegularExpression::escape(text) + QStringLiteral("$")));
    makeFirstRowCurrent();
}

void BoardTable::rowsArriveSortedBy(int column) {
    // Column -1 puts the proxy back in the model's own order, so the caller must already have
    // delivered the rows sorted by this column.
    m_shown->sort(-1);
    // Only the heading's mark moves: the view would sort the rows again on its signal.
    const QSignalBlocker quiet(horizontalHeader());
    horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

void BoardTable::chooseCurrent() {
    const QModelIndex current = currentIndex();
    if (current.isValid())
        emit rowChosen(m_rows->tag(m_shown->mapToSource(current).row()));
}

bool BoardTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex at = indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (at.isValid()) {
            setCurrentIndex(at);
            chooseCurrent();
        }
        // Consumed even over blank space, so the view's own double-click handling does not run as
        // well.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void BoardTable::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        chooseCurrent();
        // Accepted so that Enter does not travel on to a parent dialog, which could press its
        // default button.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void BoardTable::focusInEvent(QFocusEvent* event) {
    // Tabbing into the table makes its first row current, so that Enter recalls a row at once.
    QTableView::focusInEvent(event);
    // An existing current row is kept, so coming back to the table does not lose the user's place.
    if (!currentIndex().isValid())
        makeFirstRowCurrent();
}
