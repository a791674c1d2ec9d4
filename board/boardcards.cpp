/*
 * Turns the shooter and weapon archives into plain lists of facts, one per card, that no longer
 * depend on the archive. Each reader opens its archive, copies the fields out of every raw record
 * inside a callback, then closes it; exceptions are not caught here and reach the caller. Dates
 * become a StoredDay, which keeps apart an empty field, a valid date and text that is no date,
 * whether they come from a record or from a string.
 */
#include "board/boardcards.h"

#include "archive/archives.h"
#include "common/textrules.h"
#include "lists/listselection.h"
#include "lists/storedtext.h"

namespace {
using S = TSchedaTiratore;
using W = TSchedaArma;

StoredDay storedDay(const char* record, S::Field field) {
    const QByteArrayView text = TrimmedStoredBytes(record, S::fieldSpec(field));
    StoredDay day;
    day.empty = text.isEmpty();
    day.date = StoredDate(text);
    // The text is decoded only for a field that holds something other than a date, so the usual
    // card skips that conversion. With invalidText unset and empty false, the date is valid.
    if (!day.empty && !day.date.isValid())
        day.invalidText = FieldToText(record, S::fieldSpec(field));
    return day;
}

QString text(const char* record, S::Field field) {
    return FieldToText(record, S::fieldSpec(field));
}
} // namespace

// Follows the same three outcomes as storedDay, for text already in hand: blanks alone count as
// empty, not as an invalid date.
StoredDay DayFromText(const QString& text) {
    StoredDay day;
    const QString trimmed = Trim(text);
    day.empty = trimmed.isEmpty();
    day.date = ParseDateText(trimmed);
    if (!day.empty && !day.date.isValid())
        day.invalidText = trimmed;
    return day;
}

QList<ShooterFacts> ReadShooterFacts() {
    QList<ShooterFacts> facts;
    ShooterArchive archive;
    archive.Open();
    facts.reserve(archive.Count());
    archive.ReadAllRaw([&](int number, const char* record) {
        ShooterFacts card;
        card.number = number;
        card.name = text(record, S::Tiratore);
        card.sex = text(record, S::Sesso);
        card.birth = text(record, S::DataNasc);
        card.fiscalCode = text(record, S::CodFisc);
        card.card = text(record, S::Tessera);
        card.mobile = text(record, S::Cel);
        card.email = text(record, S::Email);
        card.certificate = storedDay(record, S::Studio);
        card.cardIssued = storedDay(record, S::InizioTes);
        card.cardExpiry = storedDay(record, S::FineTes);
        card.licenceIssued = storedDay(record, S::InizioPor);
        card.licenceExpiry = storedDay(record, S::FinePor);
        facts.append(std::move(card));
    });
    archive.Close();
    return facts;
}

QList<WeaponFacts> ReadWeaponFacts() {
    QList<WeaponFacts> facts;
    WeaponArchive archive;
    archive.Open();
    facts.reserve(archive.Count());
    archive.ReadAllRaw([&](int number, const char* record) {
        WeaponFacts card;
        card.number = number;
        card.weapon = FieldToText(record, W::fieldSpec(W::Arma));
        card.serial = FieldToText(record, W::fieldSpec(W::Matricola));
        card.owner = FieldToText(record, W::fieldSpec(W::Proprietario));
        card.fiscalCode = FieldToText(record, W::fieldSpec(W::CodFisc));
        facts.append(std::move(card));
    });
    archive.Close();
    return facts;
}
