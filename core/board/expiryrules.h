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
// The card's date that holds the expiry of that kind.
ShooterDate ExpiryField(ExpiryKind kind);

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
// Every expiry in the window in the board's order: what falls due, soonest first, then what has
// already expired, most recent first (then file order).
QList<ExpiryRow> SelectExpiries(const ShooterTable& cards, const QDate& today, const ExpiryWindow& window);
QList<ExpiryRow> SelectExpiries(const QList<ShooterFacts>& cards, const QDate& today,
                                const ExpiryWindow& window);

// The board's "Giorni": the days left ("0" today, "30"), or for what has expired "scaduto da 7 gg".
QString DaysLeftText(int daysLeft);

// What the start menu's line counts: the expiries of each kind from today to the window's last day,
// and apart from them every expiry already past, whatever its kind.
struct ExpiryCounts {
    std::array<int, 3> byKind{};
    int expired = 0;
    int cards = 0; // the cards read
    int total() const { return byKind[0] + byKind[1] + byKind[2]; }
};
ExpiryCounts CountExpiries(const QList<ExpiryRow>& rows);
// The start menu's line, e.g. "In scadenza entro 30 giorni: 3 certificati medici, 5 tessere, 1 porto
// d'armi. Già scaduti: 2."; it says so plainly when nothing is due and nothing has expired, and is
// empty when there is no card at all.
QString ExpiryLine(const ExpiryCounts& counts, int days);
// The start menu's counts straight from the shooters archive for a window of `days` days, decoding
// nothing but the three dates; raises ArchiveError when it cannot be read.
ExpiryCounts CountExpiriesInArchive(const QDate& today, int days);
