#pragma once
// Writes entries into the register of the test's program folder at chosen moments.

#include "common/clock.h"
#include "core/desk/attendanceregister.h"
#include "core/desk/registerfields.h"

#include <QDateTime>
#include <QMap>
#include <QString>

inline QMap<QString, QString> MemberFields(const QString& name, const QString& card,
                                           const QString& discipline) {
    return {{RegisterFields::Nominativo, name},
            {RegisterFields::Tessera, card},
            {RegisterFields::Postazione, QStringLiteral("3")},
            {RegisterFields::Disciplina, discipline},
            {RegisterFields::Armi, QStringLiteral("Beretta 92 - 9x21 - matr. A123")}};
}

// Appends an entry timed at `moment`; the clock is left there.
inline RegisterEntry AppendAt(AttendanceRegister& reg, const QDateTime& moment, EntryKind kind,
                              quint64 refersTo, const QMap<QString, QString>& fields) {
    Clock::setFixed(moment);
    return reg.Append(kind, refersTo, fields);
}
