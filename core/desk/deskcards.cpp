/*
 * Turns the shooter and weapon archives into lists the desk keeps in memory, and judges a card's
 * expiry dates. Reading fills two lists; the finder then builds sorted keys over the shooters, and
 * each weapon is joined to its owners. Finder results and the weapon map refer to shooters and
 * weapons by position, so they hold just as long as the lists keep their order. The validity
 * functions stand apart from this and work on one card and a given day.
 */
#include "core/desk/deskcards.h"

#include "common/textrules.h"
#include "core/board/ownermatch.h"

#include <algorithm>

namespace {
// A card number or a fiscal code as the finder compares it.
QString foldedCode(const QString& text) {
    return UpperAscii(Trim(text)).simplified();
}
} // namespace

ShooterFinder::ShooterFinder(const QList<ShooterFacts>& shooters) {
    m_cards.reserve(shooters.size());
    m_codes.reserve(shooters.size());
    m_names.reserve(shooters.size() * 2);
    for (qsizetype i = 0; i < shooters.size(); ++i) {
        const int card = static_cast<int>(i);
        const ShooterFacts& shooter = shooters[i];
        if (QString number = foldedCode(shooter.card); !number.isEmpty())
            m_cards.push_back({std::move(number), card});
        if (QString code = foldedCode(shooter.fiscalCode); !code.isEmpty())
            m_codes.push_back({std::move(code), card});
        // The whole name, and from each later word on, so that a given name finds the card too.
        const QString name = OwnerNameKey(shooter.name);
        // For "ROSSI MARIO" the first pass stores the whole key at 0; the blank found at 5 moves
        // the start to 6 and stores "MARIO"; the next search gives -1 and ends the loop. An empty
        // name stores nothing.
        for (qsizetype at = 0; at >= 0 && at < name.size(); at = name.indexOf(u' ', at)) {
            if (name.at(at) == u' ')
                ++at;
            // These keys are folded by OwnerNameKey but searched with text folded by foldedCode,
            // so the two foldings have to agree for a name to be found.
            m_names.push_back({name.mid(at), card});
        }
    }
    sortKeys(m_cards);
    sortKeys(m_codes);
    sortKeys(m_names);
}

void ShooterFinder::sortKeys(std::vector<Key>& keys) {
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        const int order = QString::compare(a.text, b.text);
        // Equal texts fall back to the card's position, so namesakes come out in archive order;
        // std::sort alone does not keep it.
        return order != 0 ? order < 0 : a.card < b.card;
    });
}

void ShooterFinder::addPrefixed(const std::vector<Key>& keys, const QString& prefix, QList<int>& found,
                                int limit) {
    // Sorting puts keys with a common prefix side by side: for "MAR" the search skips "LUCA",
    // lands on "MARIO" and the loop stops at "NERI". It needs the order sortKeys made.
    auto at = std::lower_bound(keys.cbegin(), keys.cend(), prefix,
                               [](const Key& key, const QString& text) { return key.text < text; });
    for (; at != keys.cend() && found.size() < limit && at->text.startsWith(prefix); ++at) {
        // One card can match through its number, its code and several words of its name; a repeat
        // is skipped without using up the limit.
        if (!found.contains(at->card))
            found.append(at->card);
    }
}

QList<int> ShooterFinder::candidates(const QString& typed, int limit) const {
    const QString prefix = foldedCode(typed);
    QList<int> found;
    if (prefix.isEmpty() || limit <= 0)
        return found;
    // The limit is at least 1 here, so the exact card always fits, and addPrefixed will not add it
    // again.
    if (const int exact = exactCard(prefix); exact >= 0)
        found.append(exact);
    addPrefixed(m_cards, prefix, found, limit);
    addPrefixed(m_codes, prefix, found, limit);
    addPrefixed(m_names, prefix, found, limit);
    return found;
}

int ShooterFinder::exactCard(const QString& code) const {
    const QString wanted = foldedCode(code);
    auto at = std::lower_bound(m_cards.cbegin(), m_cards.cend(), wanted,
                               [](const Key& key, const QString& text) { return key.text < text; });
    if (wanted.isEmpty() || at == m_cards.cend() || at->text != wanted)
        return -1;
    // Equal numbers are neighbours after sorting and lower_bound stops at the first, so looking at
    // one more key is enough to detect a shared number.
    if (auto next = at + 1; next != m_cards.cend() && next->text == wanted)
        return -1;
    return at->card;
}

QList<ShooterFacts> ReadDeskShooters() {
    const ShooterTable table = ReadShooterTable(kDeskShooterTexts);
    QList<ShooterFacts> shooters;
    shooters.reserve(table.size());
    for (qsizetype i = 0; i < table.size(); ++i)
        shooters.append(table.facts(i));
    return shooters;
}

QList<WeaponFacts> ReadDeskWeapons() {
    const WeaponTable table = ReadWeaponTable();
    QList<WeaponFacts> weapons;
    weapons.reserve(table.size());
    for (qsizetype i = 0; i < table.size(); ++i)
        weapons.append(table.facts(i));
    return weapons;
}

DeskCards DeskCards::read() {
    return from(ReadDeskShooters(), ReadDeskWeapons());
}

DeskCards DeskCards::from(QList<ShooterFacts> shooters, QList<WeaponFacts> weapons) {
    DeskCards cards;
    cards.finder = ShooterFinder(shooters);
    // A weapon is a shooter's as the lapsed-owner list matches them: by fiscal code, or by name
    // for a weapon without one; every card carrying that code or name is an owner.
    QHash<QString, QList<int>> byCode, byName;
    for (qsizetype i = 0; i < shooters.size(); ++i) {
        if (QString code = OwnerCodeKey(shooters[i].fiscalCode); !code.isEmpty())
            byCode[code].append(static_cast<int>(i));
        if (QString name = OwnerNameKey(shooters[i].name); !name.isEmpty())
            byName[name].append(static_cast<int>(i));
    }
    for (qsizetype i = 0; i < weapons.size(); ++i) {
        const QString code = OwnerCodeKey(weapons[i].fiscalCode);
        // A weapon with a code that no card carries gets no owner; the name is not tried as a
        // second chance. Empty names were never put in the map, so a weapon with neither matches
        // nobody.
        const QList<int> owners =
            code.isEmpty() ? byName.value(OwnerNameKey(weapons[i].owner)) : byCode.value(code);
        for (int owner : owners)
            cards.weaponsOf[owner].append(static_cast<int>(i));
    }
    // Moved last, because the finder and the loops above still read both lists.
    cards.shooters = std::move(shooters);
    cards.weapons = std::move(weapons);
    return cards;
}

// The result refers into the shooter passed in, so it must not outlive that card.
const StoredDay& ExpiryOf(const ShooterFacts& shooter, ExpiryKind kind) {
    switch (ExpiryField(kind)) {
    case ShooterDate::Certificate:
        return shooter.certificate;
    case ShooterDate::CardExpiry:
        return shooter.cardExpiry;
    default:
        break;
    }
    return shooter.licenceExpiry;
}

ValidityLight ValidityOf(const ShooterFacts& shooter, ExpiryKind kind, const QDate& today) {
    ValidityLight light;
    light.kind = kind;
    const StoredDay& day = ExpiryOf(shooter, kind);
    const bool feminine = kind == ExpiryKind::Card;
    const QString label = ExpiryKindName(kind) + QStringLiteral(": ");
    if (!day.valid()) {
        // Empty and unreadable dates share this state and leave the light's date null; the text
        // tells them apart.
        light.state = Validity::Missing;
        light.text = label + (day.empty() ? QStringLiteral("mancante")
                                          : QStringLiteral("data non valida (%1)").arg(day.invalidText()));
        return light;
    }
    light.date = day.date;
    const QString date = day.date.toString(QStringLiteral("dd/MM/yyyy"));
    // Counted from today to the expiry: a card that ended yesterday gives -1 and is expired, one
    // ending today gives 0 and is not.
    const int daysLeft = static_cast<int>(today.daysTo(day.date));
    if (daysLeft < 0) {
        light.state = Validity::Expired;
        light.text =
            label + (feminine ? QStringLiteral("scaduta il ") : QStringLiteral("scaduto il ")) + date;
    } else if (InWindow(daysLeft, ExpiryWindow{ExpiryWindow{}.days, false})) {
        light.state = Validity::Due;
        light.text =
            label + QStringLiteral("scade il ") + date +
            (daysLeft == 0 ? QStringLiteral(" (oggi)") : QStringLiteral(" (tra %1 giorni)").arg(daysLeft));
    } else {
        light.state = Validity::Valid;
        light.text =
            label + (feminine ? QStringLiteral("valida fino al ") : QStringLiteral("valido fino al ")) + date;
    }
    return light;
}
