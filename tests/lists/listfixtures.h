#pragma once
// Small archives for the list tests (cards given as field/text pairs, written straight into the
// program folder as the archive file, records one after another) and a few ways to drive a list.

#include "archive/records.h"
#include "common/programfolder.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QList>
#include <QListView>
#include <QPair>
#include <QStringList>
#include <QTest>
#include <initializer_list>

template <class Card> Card MakeCard(std::initializer_list<QPair<typename Card::Field, QString>> fields) {
    Card card;
    for (const auto& [field, text] : fields)
        card.setText(field, text);
    return card;
}

inline TSchedaTiratore Shooter(std::initializer_list<QPair<TSchedaTiratore::Field, QString>> fields) {
    return MakeCard<TSchedaTiratore>(fields);
}

inline TSchedaArma Weapon(std::initializer_list<QPair<TSchedaArma::Field, QString>> fields) {
    return MakeCard<TSchedaArma>(fields);
}

template <class Card> bool WriteArchive(const QList<Card>& cards) {
    QFile file(ProgramFolder::file(QString::fromLatin1(Card::Layout::FileName)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const Card& card : cards)
        file.write(card.bytes());
    return true;
}

// --- Driving a list screen ---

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
