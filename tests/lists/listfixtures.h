#pragma once
// The list tests' small archives (tests/core/lists/listcards.h) and a few ways to drive a list.

#include "tests/core/lists/listcards.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QStringList>
#include <QTest>

inline QListView* LinesView(QWidget& screen) {
    return screen.findChild<QListView*>(QStringLiteral("lstRecords"));
}

// The lines as the list shows them, top to bottom.
inline QStringList ShownLines(QWidget& screen) {
    QStringList lines;
    const QAbstractItemModel* model = LinesView(screen)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines.append(model->index(row, 0).data().toString());
    return lines;
}

inline int SelectedLine(QWidget& screen) {
    const QModelIndexList selected = LinesView(screen)->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// A double click on the row (or on the empty list below the rows, with row -1): the first press
// chooses the line, as a user's does.
inline void DoubleClickLine(QWidget& screen, int row) {
    QListView* view = LinesView(screen);
    const QPoint where = row < 0 ? QPoint(20, view->viewport()->height() - 5)
                                 : QPoint(20, view->visualRect(view->model()->index(row, 0)).center().y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, where);
}
