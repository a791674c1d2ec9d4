#include "core/board/boardcards.h"

#include "archive/archives.h"
#include "common/textrules.h"
#include "core/board/expiryrules.h"
#include "core/lists/listselection.h"
#include "core/lists/storedtext.h"

namespace {
using S = TSchedaTiratore;
using W = TSchedaArma;

StoredDay storedDay(const char* record, S::Field field) {
    const QByteArrayView text = TrimmedStoredBytes(record, S::fieldSpec(field));
    StoredDay day;
    day.date = StoredDate(text);
    if (!text.isEmpty() && !day.date.isValid())
        day.invalid = new StoredDay::Text(FieldToText(record, S::fieldSpec(field)));
    return day;
}

// The field's screen text, built in one allocation straight from the stored bytes (none when empty).
QString storedText(const char* record, const CardFieldSpec& field) {
    const QByteArrayView bytes = TrimmedStoredBytes(record, field);
    if (bytes.isEmpty())
        return QString();
    QString text(bytes.size(), Qt::Uninitialized);
    StoredTextTo(text.data(), bytes, 0);
    return text;
}

QString text(const char* record, S::Field field) {
    return storedText(record, S::fieldSpec(field));
}
} // namespace

StoredDay DayFromText(const QString& text) {
    StoredDay day;
    const QString trimmed = Trim(text);
    day.date = ParseDateText(trimmed);
    if (!trimmed.isEmpty() && !day.date.isValid())
        day.invalid = new StoredDay::Text(trimmed);
    return day;
}

QList<ShooterFacts> ReadShooterFacts(ShooterTexts texts) {
    const struct {
        ShooterText text;
        S::Field field;
        QString ShooterFacts::*member;
    } wanted[] = {{ShooterText::Name, S::Tiratore, &ShooterFacts::name},
                  {ShooterText::Sex, S::Sesso, &ShooterFacts::sex},
                  {ShooterText::Birth, S::DataNasc, &ShooterFacts::birth},
                  {ShooterText::FiscalCode, S::CodFisc, &ShooterFacts::fiscalCode},
                  {ShooterText::Card, S::Tessera, &ShooterFacts::card},
                  {ShooterText::Mobile, S::Cel, &ShooterFacts::mobile},
                  {ShooterText::Email, S::Email, &ShooterFacts::email}};
    QList<ShooterFacts> facts;
    ShooterArchive archive;
    archive.Open();
    facts.reserve(archive.Count());
    archive.ReadAllRaw([&](int number, const char* record) {
        // Filled where it stays: a card moved in afterwards would be written twice.
        ShooterFacts& card = facts.emplaceBack();
        card.number = number;
        for (const auto& one : wanted) {
            if (texts.testFlag(one.text))
                card.*one.member = text(record, one.field);
        }
        card.certificate = storedDay(record, S::Studio);
        card.cardIssued = storedDay(record, S::InizioTes);
        card.cardExpiry = storedDay(record, S::FineTes);
        card.licenceIssued = storedDay(record, S::InizioPor);
        card.licenceExpiry = storedDay(record, S::FinePor);
    });
    archive.Close();
    return facts;
}

ExpiryCounts CountExpiriesInArchive(const QDate& today, int days) {
    ExpiryCounts counts;
    const S::Field fields[] = {S::Studio, S::FineTes, S::FinePor};
    ShooterArchive archive;
    archive.Open();
    archive.ReadAllRaw([&](int, const char* record) {
        ++counts.cards;
        for (size_t kind = 0; kind < 3; ++kind) {
            const QDate date = StoredDate(TrimmedStoredBytes(record, S::fieldSpec(fields[kind])));
            if (!date.isValid())
                continue;
            const auto daysLeft = static_cast<int>(today.daysTo(date));
            if (daysLeft < 0)
                ++counts.expired;
            else if (daysLeft <= days)
                ++counts.byKind[kind];
        }
    });
    archive.Close();
    return counts;
}

QList<WeaponFacts> ReadWeaponFacts() {
    QList<WeaponFacts> facts;
    WeaponArchive archive;
    archive.Open();
    facts.reserve(archive.Count());
    archive.ReadAllRaw([&](int number, const char* record) {
        WeaponFacts& card = facts.emplaceBack();
        card.number = number;
        card.weapon = storedText(record, W::fieldSpec(W::Arma));
        card.serial = storedText(record, W::fieldSpec(W::Matricola));
        card.owner = storedText(record, W::fieldSpec(W::Proprietario));
        card.fiscalCode = storedText(record, W::fieldSpec(W::CodFisc));
    });
    archive.Close();
    return facts;
}
