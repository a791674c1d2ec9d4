#pragma once
// Cards for the crash tests: every field is filled from the card's id, so a record that mixes two
// saves, or is cut short, is the card of no id at all. Shooter cards unless a weapon card is asked for.

#include "archive/records.h"

template <class Card = TSchedaTiratore> Card CrashCard(int id) {
    Card card;
    for (int field = 0; field < Card::FieldCount; ++field) {
        const int capacity = Card::fields()[field].capacity;
        const QString unit = QStringLiteral("%1#%2:").arg(id).arg(field);
        card.setText(static_cast<typename Card::Field>(field), unit.repeated(capacity / unit.size() + 1));
    }
    return card;
}

// The id whose card the record holds, or -1 when it is no whole crash card.
template <class Card = TSchedaTiratore> int CrashCardId(QByteArrayView record) {
    const Card card = Card::fromBytes(record);
    bool ok = false;
    const int id = card.text(static_cast<typename Card::Field>(0)).section(QLatin1Char('#'), 0, 0).toInt(&ok);
    return ok && CrashCard<Card>(id).bytes() == record ? id : -1;
}
