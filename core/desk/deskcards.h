#pragma once
// What the desk reads of the two archives when its screen opens: each shooter card's name, fiscal
// code, card number and expiries, an index that finds candidates as the user types, and each
// shooter's weapons by the owner match of the lapsed-owner list. Built once per read of the
// archives, so that a keystroke costs a few binary searches and never a pass over the archive.

#include "core/board/boardcards.h"
#include "core/board/expiryrules.h"

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

// The shooter texts the desk reads.
inline constexpr ShooterTexts kDeskShooterTexts =
    ShooterText::Name | ShooterText::FiscalCode | ShooterText::Card;

class ShooterFinder {
public:
    ShooterFinder() = default;
    explicit ShooterFinder(const QList<ShooterFacts>& shooters);

    // The cards (indexes in the list given) whose card number, fiscal code, name or a word of the
    // name begins with the typed text, case and repeated blanks ignored: a card whose number is
    // exactly the text first, then card numbers, fiscal codes and names in alphabetical order;
    // each card once, at most `limit`.
    QList<int> candidates(const QString& typed, int limit) const;
    // The card whose card number is exactly the code; -1 when none is, or several are.
    int exactCard(const QString& code) const;

private:
    struct Key {
        QString text;
        int card;
    };
    static void sortKeys(std::vector<Key>& keys);
    static void addPrefixed(const std::vector<Key>& keys, const QString& prefix, QList<int>& found,
                            int limit);

    std::vector<Key> m_cards, m_codes, m_names;
};

// The cards of each archive as the desk keeps them, in file order; raise ArchiveError when the
// archive cannot be read.
QList<ShooterFacts> ReadDeskShooters();
QList<WeaponFacts> ReadDeskWeapons();

struct DeskCards {
    QList<ShooterFacts> shooters;
    QList<WeaponFacts> weapons;
    ShooterFinder finder;
    // For each shooter (by index), the weapons (by index) whose owner is that shooter.
    QHash<int, QList<int>> weaponsOf;

    // Both archives read once; raises ArchiveError when one cannot be read.
    static DeskCards read();
    static DeskCards from(QList<ShooterFacts> shooters, QList<WeaponFacts> weapons);
};

// A validity light at the desk, by the expiry board's rules: what expired before today is expired,
// what falls due within the board's 30 days is due, an empty or unreadable date is missing.
enum class Validity { Valid, Due, Expired, Missing };
struct ValidityLight {
    ExpiryKind kind = ExpiryKind::Certificate;
    Validity state = Validity::Missing;
    QDate date;
    // "Certificato medico: valido fino al 01/06/2027", "Tessera: scade il 20/12/2026 (tra 3
    // giorni)", "Porto d'armi: scaduto il 10/12/2026", "Tessera: mancante".
    QString text;
};
// The card's date that the light of that kind shows.
const StoredDay& ExpiryOf(const ShooterFacts& shooter, ExpiryKind kind);
ValidityLight ValidityOf(const ShooterFacts& shooter, ExpiryKind kind, const QDate& today);
