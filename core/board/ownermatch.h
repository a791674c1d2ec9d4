#pragma once
// Weapons whose owner is not in order: the owner is found in the shooters archive by fiscal code,
// or, for a weapon without one, by name (letters A-Z folded, blanks trimmed and single). An owner
// whose firearms licence or membership card has expired, or who is not in the archive at all, is
// listed. When several cards carry the owner's code or name, the latest date among them counts.

#include "core/board/boardcards.h"
#include "core/board/textkeys.h"

#include <QDate>
#include <QList>
#include <QString>
#include <vector>

// The shooter texts the owner match reads.
inline constexpr ShooterTexts kOwnerMatchTexts = ShooterText::Name | ShooterText::FiscalCode;

enum class OwnerProblem { NotInArchive, LicenceExpired, CardExpired };
// "Proprietario non presente nell'archivio tiratori", "Porto d'armi scaduto", "Tessera scaduta".
QString OwnerProblemText(OwnerProblem problem);

// What the owner match needs of the cards sharing one code or name: the latest valid expiry of each
// kind among them (invalid when none has one).
struct OwnerDates {
    QDate licence;
    QDate card;
};

class OwnerIndex {
public:
    explicit OwnerIndex(const ShooterTable& shooters);
    // The dates of this weapon's owner; null when no card is the owner.
    const OwnerDates* owner(const WeaponTable& weapons, qsizetype weapon) const;

private:
    TextKeys m_codes, m_names;
    LargeVector<OwnerDates> m_byCode, m_byName;
};

// The keys the match compares, for a caller that needs the cards themselves rather than their dates:
// a fiscal code trimmed with a-z made A-Z; a name the same, every run of white space made one space.
QString OwnerCodeKey(QStringView code);
QString OwnerNameKey(QStringView name);

struct OwnerIssue {
    int weapon = 0; // index in the list of weapons read
    OwnerProblem problem = OwnerProblem::NotInArchive;
    QDate since; // the expiry; invalid for an owner not in the archive
};

// Weapons without an owner's name or code are left out: there is no owner to check.
QList<OwnerIssue> LapsedOwners(const WeaponTable& weapons, const ShooterTable& shooters, const QDate& today);
QList<OwnerIssue> LapsedOwners(const QList<WeaponFacts>& weapons, const QList<ShooterFacts>& shooters,
                               const QDate& today);
