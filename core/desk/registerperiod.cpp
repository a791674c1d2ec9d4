/*
 * Gathers register entries over a span of days and turns them into the texts and figures shown to
 * people. Callers read the entries, index them by sequence number and merge an exit's or
 * cancellation's fields with those of the entry it refers to; the merged map then feeds the
 * functions for name, weapons and notes. The visit count works on the list directly, without that
 * index. The index holds pointers into the caller's list, so the list must stay alive and
 * unchanged while the index is in use.
 */
#include "core/desk/registerperiod.h"

#include "core/desk/registerfields.h"

// From 30 January to 2 February this reads four days. An invalid `from`, or one later than `to`,
// gives an empty list.
QList<RegisterEntry> ReadRegisterPeriod(AttendanceRegister& reg, QDate from, QDate to) {
    QList<RegisterEntry> entries;
    for (QDate day = from; day.isValid() && day <= to; day = day.addDays(1))
        entries.append(reg.ReadDay(day));
    return entries;
}

QString EntryKindName(EntryKind kind) {
    switch (kind) {
    case EntryKind::Ingresso:
        return QStringLiteral("Ingresso");
    case EntryKind::Uscita:
        return QStringLiteral("Uscita");
    case EntryKind::Correzione:
        return QStringLiteral("Correzione");
    case EntryKind::Annullamento:
        return QStringLiteral("Annullamento");
    }
    return QString();
}

QString EntryKindText(const RegisterEntry& entry) {
    const QString name = EntryKindName(entry.kind);
    if (entry.refersTo == 0)
        return name;
    return name + QStringLiteral(" (voce n. ") + QString::number(entry.refersTo) + QLatin1Char(')');
}

EntriesBySequence IndexBySequence(const QList<RegisterEntry>& entries) {
    EntriesBySequence index;
    index.reserve(entries.size());
    // A sequence number met twice keeps the later entry.
    for (const RegisterEntry& entry : entries)
        index.insert(entry.sequence, &entry);
    return index;
}

QMap<QString, QString> EntryFields(const RegisterEntry& entry, const EntriesBySequence& entries) {
    if (entry.kind != EntryKind::Uscita && entry.kind != EntryKind::Annullamento)
        return entry.fields;
    QMap<QString, QString> fields;
    // The referred entry may lie outside the list that was indexed; the lookup then gives a null
    // pointer and the entry's own fields stand alone. One step is followed, not a chain.
    if (const RegisterEntry* earlier = entries.value(entry.refersTo))
        fields = earlier->fields;
    // The exit's own reason, never the referred entry's.
    fields.remove(RegisterFields::Motivo);
    fields.remove(RegisterFields::Note);
    // Must follow the removals: put in first, the entry's own reason and notes would be dropped
    // with the earlier ones.
    fields.insert(entry.fields);
    return fields;
}

QString EntryName(const QMap<QString, QString>& fields) {
    const QString name = fields.value(RegisterFields::Nominativo);
    if (!name.isEmpty())
        return name;
    const QString joined =
        fields.value(RegisterFields::Cognome) + QLatin1Char(' ') + fields.value(RegisterFields::Nome);
    return joined.trimmed();
}

namespace {
void addLine(QStringList& lines, const QString& text) {
    if (!text.trimmed().isEmpty())
        lines.append(text.trimmed());
}
} // namespace

QString EntryWeapons(const QMap<QString, QString>& fields) {
    QStringList lines;
    addLine(lines, fields.value(RegisterFields::Armi));
    addLine(lines, fields.value(RegisterFields::ArmiPoligono));
    return lines.join(u'\n');
}

QString EntryNotes(const QMap<QString, QString>& fields) {
    QStringList lines;
    addLine(lines, fields.value(RegisterFields::Note));
    if (!fields.value(RegisterFields::Motivo).isEmpty())
        lines.append(QStringLiteral("Motivo: ") + fields.value(RegisterFields::Motivo));
    if (!fields.value(RegisterFields::AmmessoNonostante).isEmpty())
        lines.append(QStringLiteral("Ammesso nonostante: ") +
                     fields.value(RegisterFields::AmmessoNonostante));
    // The presence of the key marks a guest, even when its value is empty.
    if (fields.contains(RegisterFields::Ospite)) {
        QString guest = QStringLiteral("Ospite");
        const QString number = fields.value(RegisterFields::DocumentoNumero);
        if (!number.isEmpty()) {
            const QString document =
                fields.value(RegisterFields::DocumentoTipo) + QStringLiteral(" n. ") + number;
            guest += QStringLiteral(", ") + document.trimmed();
        }
        lines.append(guest);
    }
    return lines.join(u'\n');
}

QString NoDisciplineText() {
    return QStringLiteral("Non indicata");
}

// Needs the entries in register order. Entrance 5, corrected by entry 8, is held under 5 with the
// fields of 8; a cancellation that refers to 5 takes it out, and a later correction of 5 finds no
// key and is passed over.
VisitCounts CountVisits(const QList<RegisterEntry>& entries, int year) {
    QHash<quint64, const RegisterEntry*> latest; // each entrance, or its latest correction
    for (const RegisterEntry& entry : entries) {
        if (entry.kind == EntryKind::Ingresso) {
            latest.insert(entry.sequence, &entry);
        } else if (entry.kind == EntryKind::Correzione && latest.contains(entry.refersTo)) {
            latest.insert(entry.refersTo, &entry);
        } else if (entry.kind == EntryKind::Annullamento) {
            latest.remove(entry.refersTo);
        }
    }
    VisitCounts counts;
    // The day comes from the entrance itself, so a correction written days later does not move the
    // visit; it changes the discipline alone.
    for (const RegisterEntry& entry : entries) {
        const auto found = latest.constFind(entry.sequence);
        if (entry.kind != EntryKind::Ingresso || found == latest.cend())
            continue;
        // The visit is on the day the shooter came in, wherever the clock's zone puts it.
        const QDate day = entry.time.toLocalTime().date();
        if (day.year() != year)
            continue;
        ++counts.months[static_cast<size_t>(day.month() - 1)];
        ++counts.weekdays[static_cast<size_t>(day.dayOfWeek() - 1)];
        QString discipline = (*found)->fields.value(RegisterFields::Disciplina).trimmed();
        if (discipline.isEmpty())
            discipline = NoDisciplineText();
        ++counts.disciplines[discipline];
        ++counts.total;
    }
    return counts;
}
