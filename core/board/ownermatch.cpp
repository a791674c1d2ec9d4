#include "core/board/ownermatch.h"

#include "common/textrules.h"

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

QString FoldedName(const QString& name) {
    return UpperAscii(Trim(name)).simplified();
}

namespace {
void keepLatest(QDate& best, const StoredDay& day) {
    if (day.valid() && (!best.isValid() || day.date > best))
        best = day.date;
}

void add(QHash<QString, OwnerDates>& index, const QString& key, const ShooterFacts& shooter) {
    if (key.isEmpty())
        return;
    OwnerDates& dates = index[key];
    keepLatest(dates.licence, shooter.licenceExpiry);
    keepLatest(dates.card, shooter.cardExpiry);
}
} // namespace

OwnerIndex::OwnerIndex(const QList<ShooterFacts>& shooters) {
    for (const ShooterFacts& shooter : shooters) {
        add(m_byCode, UpperAscii(Trim(shooter.fiscalCode)), shooter);
        add(m_byName, FoldedName(shooter.name), shooter);
    }
}

const OwnerDates* OwnerIndex::owner(const WeaponFacts& weapon) const {
    const QString code = UpperAscii(Trim(weapon.fiscalCode));
    const QHash<QString, OwnerDates>& index = code.isEmpty() ? m_byName : m_byCode;
    const auto found = index.constFind(code.isEmpty() ? FoldedName(weapon.owner) : code);
    return found == index.cend() ? nullptr : &found.value();
}

QList<OwnerIssue> LapsedOwners(const QList<WeaponFacts>& weapons, const QList<ShooterFacts>& shooters,
                               const QDate& today) {
    const OwnerIndex index(shooters);
    QList<OwnerIssue> issues;
    for (qsizetype i = 0; i < weapons.size(); ++i) {
        const WeaponFacts& weapon = weapons[i];
        const int at = static_cast<int>(i);
        if (Trim(weapon.fiscalCode).isEmpty() && Trim(weapon.owner).isEmpty())
            continue;
        const OwnerDates* owner = index.owner(weapon);
        if (owner == nullptr) {
            issues.append({at, OwnerProblem::NotInArchive, QDate()});
            continue;
        }
        if (owner->licence.isValid() && owner->licence < today)
            issues.append({at, OwnerProblem::LicenceExpired, owner->licence});
        if (owner->card.isValid() && owner->card < today)
            issues.append({at, OwnerProblem::CardExpired, owner->card});
    }
    return issues;
}
