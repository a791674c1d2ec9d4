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
        const QString name = FoldedName(shooter.name);
        for (qsizetype at = 0; at >= 0 && at < name.size(); at = name.indexOf(u' ', at)) {
            if (name.at(at) == u' ')
                ++at;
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
        return order != 0 ? order < 0 : a.card < b.card;
    });
}

void ShooterFinder::addPrefixed(const std::vector<Key>& keys, const QString& prefix, QList<int>& found,
                                int limit) {
    auto at = std::lower_bound(keys.cbegin(), keys.cend(), prefix,
                               [](const Key& key, const QString& text) { return key.text < text; });
    for (; at != keys.cend() && found.size() < limit && at->text.startsWith(prefix); ++at) {
        if (!found.contains(at->card))
            found.append(at->card);
    }
}

QList<int> ShooterFinder::candidates(const QString& typed, int limit) const {
    const QString prefix = foldedCode(typed);
    QList<int> found;
    if (prefix.isEmpty() || limit <= 0)
        return found;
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
    if (auto next = at + 1; next != m_cards.cend() && next->text == wanted)
        return -1;
    return at->card;
}

DeskCards DeskCards::read() {
    return from(ReadShooterFacts(kDeskShooterTexts), ReadWeaponFacts());
}

DeskCards DeskCards::from(QList<ShooterFacts> shooters, QList<WeaponFacts> weapons) {
    DeskCards cards;
    cards.finder = ShooterFinder(shooters);
    const OwnerIndex owners(shooters);
    for (qsizetype i = 0; i < weapons.size(); ++i) {
        for (int owner : owners.owners(weapons[i]))
            cards.weaponsOf[owner].append(static_cast<int>(i));
    }
    cards.shooters = std::move(shooters);
    cards.weapons = std::move(weapons);
    return cards;
}

ValidityLight ValidityOf(const ShooterFacts& shooter, ExpiryKind kind, const QDate& today) {
    ValidityLight light;
    light.kind = kind;
    const StoredDay& day = ExpiryOf(shooter, kind);
    const bool feminine = kind == ExpiryKind::Card;
    const QString label = ExpiryKindName(kind) + QStringLiteral(": ");
    if (!day.valid()) {
        light.state = Validity::Missing;
        light.text = label + (day.empty ? QStringLiteral("mancante")
                                        : QStringLiteral("data non valida (%1)").arg(day.invalidText));
        return light;
    }
    light.date = day.date;
    const QString date = day.date.toString(QStringLiteral("dd/MM/yyyy"));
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
