#pragma once
// Small archives for the list tests: cards given as field/text pairs, written straight into the
// program folder as the archive file, records one after another.

#include "archive/records.h"
#include "common/programfolder.h"

#include <QFile>
#include <QList>
#include <QPair>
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
