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

OwnerIndex::OwnerIndex(const QList<ShooterFacts>& shooters) {
    for (qsizetype i = 0; i < shooters.size(); ++i) {
        const QString code = UpperAscii(Trim(shooters[i].fiscalCode));
        if (!code.isEmpty())
            m_byCode[code].append(static_cast<int>(i));
        const QString name = FoldedName(shooters[i].name);
        if (!name.isEmpty())
            m_byName[name].append(static_cast<int>(i));
    }
}

QList<int> OwnerIndex::owners(const WeaponFacts& weapon) const {
    const QString code = UpperAscii(Trim(weapon.fiscalCode));
    if (!code.isEmpty())
        return m_byCode.value(code);
    return m_byName.value(FoldedName(weapon.owner));
}

namespace {
// The latest valid date among the owner's cards; invalid when none has one.
QDate latest(const QList<ShooterFacts>& shooters, const QList<int>& cards, StoredDay ShooterFacts::*field) {
    QDate best;
    for (int card : cards) {
        const StoredDay& day = shooters[card].*field;
        if (day.valid() && (!best.isValid() || day.date > best))
            best = day.date;
    }
    return best;
}
} // namespace

QList<OwnerIssue> LapsedOwners(const QList<WeaponFacts>& weapons, const QList<ShooterFacts>& shooters,
                               const QDate& today) {
    const OwnerIndex index(shooters);
    QList<OwnerIssue> issues;
    for (qsizetype i = 0; i < weapons.size(); ++i) {
        const WeaponFacts& weapon = weapons[i];
        const int at = static_cast<int>(i);
        if (Trim(weapon.fiscalCode).isEmpty() && Trim(weapon.owner).isEmpty())
            continue;
        const QList<int> owners = index.owners(weapon);
        if (owners.isEmpty()) {
            issues.append({at, OwnerProblem::NotInArchive, QDate()});
            continue;
        }
        const QDate licence = latest(shooters, owners, &ShooterFacts::licenceExpiry);
        if (licence.isValid() && licence < today)
            issues.append({at, OwnerProblem::LicenceExpired, licence});
        const QDate card = latest(shooters, owners, &ShooterFacts::cardExpiry);
        if (card.isValid() && card < today)
            issues.append({at, OwnerProblem::CardExpired, card});
    }
    return issues;
}
