/*
 * Finds the owner of each weapon among the shooters and reports what has lapsed. OwnerIndex is
 * filled once from the shooters: two key sets give each code and each name a number, and that
 * number is the place of its dates in the vector beside the set. LapsedOwners then only reads the
 * index, so several parts can look weapons up in it at once. Shooters and weapons go through the
 * same key functions, since a difference between the two sides would lose matches.
 */
#include "core/board/ownermatch.h"

#include "archive/inparts.h"

QString OwnerProblemText(OwnerProblem problem) {
    switch (problem) {
    case OwnerProblem::NotInArchive:
        return QStringLiteral("Proprietario non presente nell'archivio tiratori");
    case OwnerProblem::LicenceExpired:
        return QStringLiteral("Porto d'armi scaduto");
    case OwnerProblem::CardExpired:
        break;
    }
    return QStringLiteral("Tessera scaduta");
}

namespace {
// A fiscal code as the match compares it: trimmed, a-z made A-Z.
QStringView codeKey(QStringView code, KeyBuffer& key) {
    return UpperAsciiInto(TrimmedView(code), key);
}

// A name as the match compares it: as a code, then every run of white space made one space and
// none left at either end.
QStringView nameKey(QStringView name, KeyBuffer& key) {
    // The view lies in `key` and the result is written over it: a space is written only after at
    // least one was read, so writing does not overtake reading. "rossi   mario" becomes "ROSSI
    // MARIO".
    const QStringView capitals = codeKey(name, key);
    qsizetype length = 0;
    bool spaceDue = false;
    for (const QChar ch : capitals) {
        if (ch.isSpace()) {
            spaceDue = length > 0;
            continue;
        }
        if (spaceDue)
            key[length++] = u' ';
        spaceDue = false;
        key[length++] = ch.unicode();
    }
    return QStringView(key.data(), length);
}

// Each kind is compared by itself, so the licence date may come from one card and the membership
// date from another; an invalid date does not replace a valid one.
void keepLatest(QDate& best, const QDate& date) {
    if (date.isValid() && (!best.isValid() || date > best))
        best = date;
}

void add(TextKeys& keys, LargeVector<OwnerDates>& dates, QStringView key, const ShooterTable& shooters,
         qsizetype shooter) {
    if (key.isEmpty())
        return;
    const int id = keys.add(key);
    // An id equal to the size belongs to a key just added: the dates grow by one to stay in step
    // with the keys. A known key gives a smaller id.
    if (id == static_cast<int>(dates.size()))
        dates.emplace_back();
    OwnerDates& latest = dates[static_cast<size_t>(id)];
    keepLatest(latest.licence, shooters.date(shooter, ShooterDate::LicenceExpiry));
    keepLatest(latest.card, shooters.date(shooter, ShooterDate::CardExpiry));
}
} // namespace

QString OwnerCodeKey(QStringView code) {
    KeyBuffer key;
    return codeKey(code, key).toString();
}

QString OwnerNameKey(QStringView name) {
    KeyBuffer key;
    return nameKey(name, key).toString();
}

OwnerIndex::OwnerIndex(const ShooterTable& shooters)
    : m_codes(shooters.size(), 16), m_names(shooters.size(), 24) {
    m_byCode.reserve(static_cast<size_t>(shooters.size()));
    m_byName.reserve(static_cast<size_t>(shooters.size()));
    // The codes and the names are indexed side by side, each on a core of its own.
    RunInParts(2, 2, [&](int part, qsizetype, qsizetype) {
        // Part 0 writes only the codes and part 1 only the names, so they share nothing but the
        // shooters they read; each has a key buffer of its own.
        KeyBuffer key;
        for (qsizetype i = 0; i < shooters.size(); ++i) {
            if (part == 0)
                add(m_codes, m_byCode, codeKey(shooters.text(i, ShooterText::FiscalCode), key), shooters, i);
            else
                add(m_names, m_byName, nameKey(shooters.text(i, ShooterText::Name), key), shooters, i);
        }
    });
}

const OwnerDates* OwnerIndex::owner(const WeaponTable& weapons, qsizetype weapon) const {
    KeyBuffer key;
    const QStringView code = codeKey(weapons.text(weapon, WeaponText::FiscalCode), key);
    // The name counts only when the code is empty: a weapon whose code no card carries gets null
    // even if its owner's name is in the archive.
    const bool byName = code.isEmpty();
    const int found =
        byName ? m_names.find(nameKey(weapons.text(weapon, WeaponText::Owner), key)) : m_codes.find(code);
    if (found < 0)
        return nullptr;
    return &(byName ? m_byName : m_byCode)[static_cast<size_t>(found)];
}

QList<OwnerIssue> LapsedOwners(const WeaponTable& weapons, const ShooterTable& shooters, const QDate& today) {
    const OwnerIndex index(shooters);
    // The weapons are looked up in parts at once, each part's findings joined in file order.
    return CollectInParts<OwnerIssue>(
        weapons.size(), [&](qsizetype begin, qsizetype end, QList<OwnerIssue>& issues) {
            for (qsizetype i = begin; i < end; ++i) {
                const int at = static_cast<int>(i);
                if (TrimmedView(weapons.text(i, WeaponText::FiscalCode)).isEmpty() &&
                    TrimmedView(weapons.text(i, WeaponText::Owner)).isEmpty())
                    continue;
                const OwnerDates* owner = index.owner(weapons, i);
                if (owner == nullptr) {
                    issues.append({at, OwnerProblem::NotInArchive, QDate()});
                    continue;
                }
                // An expiry of today has not lapsed yet. The two tests are independent: one weapon
                // can give two issues, and an invalid date gives none.
                if (owner->licence.isValid() && owner->licence < today)
                    issues.append({at, OwnerProblem::LicenceExpired, owner->licence});
                if (owner->card.isValid() && owner->card < today)
                    issues.append({at, OwnerProblem::CardExpired, owner->card});
            }
        });
}

QList<OwnerIssue> LapsedOwners(const QList<WeaponFacts>& weapons, const QList<ShooterFacts>& shooters,
                               const QDate& today) {
    return LapsedOwners(WeaponTable(weapons), ShooterTable(shooters), today);
}
