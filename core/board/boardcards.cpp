/*
 * Fills the shooter and weapon tables from archive records or from fact structures, turns rows
 * back into facts, and counts expiring dates. Reading a whole archive splits the record range into
 * parts, fills one table per part and joins them in file order. Columns are known only by
 * position, so the field arrays below and the pointer arrays in append and facts must keep the
 * same order. CountExpiriesInArchive builds no table: it goes through the raw records once.
 */
#include "core/board/boardcards.h"

#include "archive/archives.h"
#include "archive/inparts.h"
#include "common/textrules.h"
#include "core/board/expiryrules.h"
#include "core/lists/listselection.h"
#include "core/lists/storedtext.h"

namespace {
using S = TSchedaTiratore;
using W = TSchedaArma;

// The table's texts and dates in their order in a row.
constexpr std::array<S::Field, 7> kShooterTextFields{S::Tiratore, S::Sesso, S::DataNasc, S::CodFisc,
                                                     S::Tessera,  S::Cel,   S::Email};
// Runs parallel to kShooterTextFields: position i names the same column in both. Reordering one
// alone would make appendRecord test the flag of one text and read another.
constexpr std::array<ShooterText, 7> kShooterTexts{
    ShooterText::Name, ShooterText::Sex,    ShooterText::Birth, ShooterText::FiscalCode,
    ShooterText::Card, ShooterText::Mobile, ShooterText::Email};
// These positions are the date column numbers, matched by the days arrays in append and facts: 0
// is Studio, 2 is FineTes, 4 is FinePor.
constexpr std::array<S::Field, 5> kShooterDateFields{S::Studio, S::InizioTes, S::FineTes, S::InizioPor,
                                                     S::FinePor};
// Columns 0 to 3, in the order that WeaponTable's append and facts write out by number.
constexpr std::array<W::Field, 4> kWeaponTextFields{W::Arma, W::Matricola, W::Proprietario, W::CodFisc};

} // namespace

StoredDay DayFromText(const QString& text) {
    StoredDay day;
    const QString trimmed = Trim(text);
    day.date = ParseDateText(trimmed);
    // Blank text leaves an invalid date and no kept text, meaning no day at all. Text that does
    // not parse is kept trimmed, so it can still be shown as entered.
    if (!trimmed.isEmpty() && !day.date.isValid())
        day.invalid = new StoredDay::Text(trimmed);
    return day;
}

int ShooterTable::indexOf(ShooterText which) {
    // The position is the column number: Birth gives 2. A value not in the list gives 7, one past
    // the last column.
    return static_cast<int>(std::find(kShooterTexts.begin(), kShooterTexts.end(), which) -
                            kShooterTexts.begin());
}

ShooterTable::ShooterTable(const QList<ShooterFacts>& cards) {
    reserve(cards.size());
    for (const ShooterFacts& card : cards)
        append(card);
}

void ShooterTable::append(const ShooterFacts& card) {
    // The row must exist first: the texts and days that follow carry only a column number and go
    // into the row just added.
    addRow(card.number);
    const QString* texts[] = {&card.name, &card.sex,    &card.birth, &card.fiscalCode,
                              &card.card, &card.mobile, &card.email};
    for (int i = 0; i < 7; ++i)
        addText(i, *texts[i]);
    const StoredDay* days[] = {&card.certificate, &card.cardIssued, &card.cardExpiry, &card.licenceIssued,
                               &card.licenceExpiry};
    for (int i = 0; i < 5; ++i) {
        if (days[i]->invalid)
            setNotADay(i, days[i]->invalidText());
        else
            setDay(i, days[i]->date);
    }
}

ShooterFacts ShooterTable::facts(qsizetype card) const {
    // The reverse of append. The parameter is a row position, while the card's own number is read
    // from the table.
    ShooterFacts out;
    out.number = number(card);
    QString* texts[] = {&out.name, &out.sex, &out.birth, &out.fiscalCode, &out.card, &out.mobile, &out.email};
    for (int i = 0; i < 7; ++i)
        *texts[i] = textAt(card, i).toString();
    StoredDay* days[] = {&out.certificate, &out.cardIssued, &out.cardExpiry, &out.licenceIssued,
                         &out.licenceExpiry};
    for (int i = 0; i < 5; ++i) {
        days[i]->date = dateAt(card, i);
        // Only unparsed entries have text here, so an empty result tells a missing or valid date
        // from an invalid one.
        if (const QString text = notADateAt(card, i); !text.isEmpty())
            days[i]->invalid = new StoredDay::Text(text);
    }
    return out;
}

void ShooterTable::appendRecord(int number, const char* record, ShooterTexts texts) {
    addRow(number);
    for (int i = 0; i < 7; ++i) {
        // A text not asked for is neither decoded nor stored, which saves time and memory; the
        // dates below are read whatever the flags say.
        if (!texts.testFlag(kShooterTexts[static_cast<size_t>(i)]))
            continue;
        const QByteArrayView bytes =
            TrimmedStoredBytes(record, S::fieldSpec(kShooterTextFields[static_cast<size_t>(i)]));
        // Decodes straight into the table's own storage, with room for one QChar per stored byte,
        // so no temporary QString is made for each field.
        if (!bytes.isEmpty())
            StoredTextTo(reinterpret_cast<QChar*>(addText(i, bytes.size())), bytes, 0);
    }
    for (int i = 0; i < 5; ++i) {
        const CardFieldSpec& field = S::fieldSpec(kShooterDateFields[static_cast<size_t>(i)]);
        const QByteArrayView text = TrimmedStoredBytes(record, field);
        const QDate date = StoredDate(text);
        // Blank bytes go to setDay as an invalid date, meaning no day. Bytes that hold something
        // but no date are kept as text, the same distinction DayFromText makes.
        if (!text.isEmpty() && !date.isValid())
            setNotADay(i, FieldToText(record, field));
        else
            setDay(i, date);
    }
}

WeaponTable::WeaponTable(const QList<WeaponFacts>& cards) {
    reserve(cards.size());
    for (const WeaponFacts& card : cards)
        append(card);
}

void WeaponTable::append(const WeaponFacts& card) {
    addRow(card.number);
    addText(0, card.weapon);
    addText(1, card.serial);
    addText(2, card.owner);
    addText(3, card.fiscalCode);
}

WeaponFacts WeaponTable::facts(qsizetype card) const {
    return {number(card), textAt(card, 0).toString(), textAt(card, 1).toString(), textAt(card, 2).toString(),
            textAt(card, 3).toString()};
}

void WeaponTable::appendRecord(int number, const char* record) {
    addRow(number);
    for (int i = 0; i < 4; ++i) {
        // Trimmed while still bytes, so padding is never decoded or stored and an all-blank field
        // adds nothing.
        const QByteArrayView bytes =
            TrimmedStoredBytes(record, W::fieldSpec(kWeaponTextFields[static_cast<size_t>(i)]));
        if (!bytes.isEmpty())
            StoredTextTo(reinterpret_cast<QChar*>(addText(i, bytes.size())), bytes, 0);
    }
}

namespace {
// The whole archive read into a table, in parts at once (inparts.h); each part fills a table of its
// own with append(table, number, record), and the parts are joined in file order.
template <class Card, class Table, class Append> Table readTable(const Append& append) {
    CardArchive<Card> archive;
    archive.Open();
    const int count = archive.Count();
    // There must be at least one part, even for an empty archive, because parts.front() is taken
    // below. The vector keeps its size while the parts run, so references to its elements stay
    // valid.
    std::vector<Table> parts(static_cast<size_t>(PartsFor(count)));
    RunInParts(static_cast<int>(parts.size()), count, [&](int part, qsizetype begin, qsizetype end) {
        // Each part writes only to its own element, so the tables need no lock. The append
        // function is shared by the parts and must not change state of its own.
        Table& table = parts[static_cast<size_t>(part)];
        // The first part's rows take the others' when the parts are joined.
        table.reserve(part == 0 ? count : end - begin);
        // Parts count from 0 with the end excluded, records from 1: begin 250 and end 500 read 250
        // records starting at number 251.
        archive.ReadRangeRaw(static_cast<int>(begin) + 1, static_cast<int>(end - begin),
                             [&](int number, const char* record) { append(table, number, record); });
    });
    archive.Close();
    Table table = std::move(parts.front());
    // Joined by part index, not by which part finished first, so rows keep the order of the file.
    for (size_t part = 1; part < parts.size(); ++part)
        table.append(std::move(parts[part]));
    return table;
}
} // namespace

ShooterTable ReadShooterTable(ShooterTexts texts) {
    // The flags are captured by value, so every part tests its own lambda's copy without touching
    // the caller's variable.
    return readTable<TSchedaTiratore, ShooterTable>(
        [texts](ShooterTable& table, int number, const char* record) {
            table.appendRecord(number, record, texts);
        });
}

WeaponTable ReadWeaponTable() {
    return readTable<TSchedaArma, WeaponTable>(
        [](WeaponTable& table, int number, const char* record) { table.appendRecord(number, record); });
}

ExpiryCounts CountExpiriesInArchive(const QDate& today, int days) {
    ExpiryCounts counts;
    // The order here fixes the meaning of byKind: 0 for Studio, 1 for FineTes, 2 for FinePor.
    const S::Field fields[] = {S::Studio, S::FineTes, S::FinePor};
    ShooterArchive archive;
    archive.Open();
    archive.ReadAllRaw([&](int, const char* record) {
        // Counts every record, including those without any date. The other counters count dates,
        // so one card can add up to three to expired.
        ++counts.cards;
        for (size_t kind = 0; kind < 3; ++kind) {
            const QDate date = StoredDate(TrimmedStoredBytes(record, S::fieldSpec(fields[kind])));
            if (!date.isValid())
                continue;
            // Today itself is not expired. With today 10 March and days 30, 9 March gives -1 and
            // is expired, 10 March gives 0 and 9 April gives 30, both counted as expiring, while
            // 10 April gives 31 and is left out.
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
