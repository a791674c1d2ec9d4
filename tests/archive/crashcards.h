#pragma once
// Cards for the crash tests: every field is filled from the card's id, so a record that mixes two
// saves, or is cut short, is the card of no id at all.

#include "archive/records.h"

inline TSchedaTiratore CrashCard(int id) {
    TSchedaTiratore card;
    for (int field = 0; field < TSchedaTiratore::FieldCount; ++field) {
        const int capacity = TSchedaTiratore::fields()[field].capacity;
        const QString unit = QStringLiteral("%1#%2:").arg(id).arg(field);
        card.setText(static_cast<TSchedaTiratore::Field>(field), unit.repeated(capacity / unit.size() + 1));
    }
    return card;
}

// The id whose card the record holds, or -1 when it is no whole crash card.
inline int CrashCardId(QByteArrayView record) {
    const TSchedaTiratore card = TSchedaTiratore::fromBytes(record);
    bool ok = false;
    const int id = card.text(TSchedaTiratore::Tiratore).section(QLatin1Char('#'), 0, 0).toInt(&ok);
    return ok && CrashCard(id).bytes() == record ? id : -1;
}
