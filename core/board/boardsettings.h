#pragma once
// The board's remembered window, and the start menu's line.

#include "core/board/expiryrules.h"

#include <optional>

// From Radavadi.ini ("Scadenzario/Giorni", "Scadenzario/Scaduti"); 30 days with what has already
// expired when missing or unreadable.
ExpiryWindow StoredExpiryWindow();
void StoreExpiryWindow(const ExpiryWindow& window);

// The start menu's window: the same whatever the board was last set to.
inline constexpr int kStartMenuDays = 30;
// The start menu's counts for today: what falls due within kStartMenuDays and, apart, what has
// already expired, whatever the board shows. Reads the shooters archive once; nothing when it
// cannot be read.
std::optional<ExpiryCounts> CurrentExpiryCounts();
// Their line (see ExpiryLine); empty when the archive holds no card or cannot be read.
QString CurrentExpiryLine();
