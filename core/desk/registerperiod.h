#pragma once
// The register read over a period, as the printed register, the export and the charts show it:
// each entry's kind in words, who it is about and what it says, and the visits counted by month,
// weekday and discipline.

#include "core/desk/attendanceregister.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <array>

// The entries of the days from `from` to `to`, both included, in order.
QList<RegisterEntry> ReadRegisterPeriod(AttendanceRegister& reg, QDate from, QDate to);

// "Ingresso", or the kind with the entry it refers to: "Uscita (voce n. 12)".
QString EntryKindText(const RegisterEntry& entry);
// The kind alone: "Ingresso", "Uscita", "Correzione", "Annullamento".
QString EntryKindName(EntryKind kind);
// The entries by their sequence numbers; the pointers live as long as the list does.
using EntriesBySequence = QHash<quint64, const RegisterEntry*>;
EntriesBySequence IndexBySequence(const QList<RegisterEntry>& entries);
// The fields that describe the entry: its own, or for an exit or a cancellation (which hold the
// reason only) those of the entry it refers to, when at hand, with the reason added.
QMap<QString, QString> EntryFields(const RegisterEntry& entry, const EntriesBySequence& entries);
// Surname and name as one text.
QString EntryName(const QMap<QString, QString>& fields);
// The shooter's weapons and the range's, one a line.
QString EntryWeapons(const QMap<QString, QString>& fields);
// Notes, reason, admission despite an expired card and a guest's document, one a line.
QString EntryNotes(const QMap<QString, QString>& fields);

// Visits of a year: the entrances of that year that were not cancelled, with the discipline of
// their latest correction. The weekdays run from Monday (0) to Sunday (6).
struct VisitCounts {
    std::array<int, 12> months{};
    std::array<int, 7> weekdays{};
    QMap<QString, int> disciplines;
    int total = 0;
};
VisitCounts CountVisits(const QList<RegisterEntry>& entries, int year);
// The discipline's name in the counts when an entrance names none.
QString NoDisciplineText();
