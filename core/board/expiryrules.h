#pragma once
// Which expiries the board lists: the medical certificate, the membership card and the firearms
// licence of every shooter, by calendar day from today. "Within 30 days" holds from today to the
// 30th day included; what expired before today is listed only when asked for. A date that is empty
// or not a valid dd/mm/yyyy date is never counted (the data checks name it instead).

#include "core/board/boardcards.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

enum class ExpiryKind { Certificate, Card, Licence };
inline constexpr std::array<ExpiryKind, 3> kExpiryKinds{ExpiryKind::Certificate, ExpiryKind::Card,
                                                        ExpiryKind::Licence};

// "Certificato medico", "Tessera", "Porto d'armi".
QString ExpiryKindName(ExpiryKind kind);
// The stored expiry of that kind on a card.
const StoredDay& ExpiryOf(const ShooterFacts& card, ExpiryKind kind);

struct ExpiryWindow {
    int days = 30;
    bool includeExpired = true;
};
// The windows the user can choose, in days.
inline constexpr std::array<int, 5> kWindowChoices{7, 15, 30, 60, 90};
// A stored choice that is not one of the windows gives the default of 30 days.
int ValidWindowDays(int days);

struct ExpiryRow {
    int card = 0; // index in the list of cards read
    ExpiryKind kind = ExpiryKind::Certificate;
    QDate date;
    int daysLeft = 0; // negative when already expired
};

// True when an expiry `daysLeft` days from today falls in the window.
bool InWindow(int daysLeft, const ExpiryWindow& window);
// Every expiry in the window, in date order (then file order).
QList<ExpiryRow> SelectExpiries(const QList<ShooterFacts>& cards, const QDate& today,
                                const ExpiryWindow& window);

struct ExpiryCounts {
    std::array<int, 3> byKind{};
    int expired = 0;
    int total() const { return byKind[0] + byKind[1] + byKind[2]; }
};
ExpiryCounts CountExpiries(const QList<ExpiryRow>& rows);
// The start menu's line, e.g. "Scadenze entro 30 giorni: 3 certificati medici, 5 tessere, 1 porto
// d'armi (2 già scaduti)"; empty when nothing is due.
QString ExpiryLine(const ExpiryCounts& counts, int days);
// The same counts straight from the shooters archive, decoding nothing but the three dates; raises
// ArchiveError when it cannot be read.
ExpiryCounts CountExpiriesInArchive(const QDate& today, const ExpiryWindow& window);
