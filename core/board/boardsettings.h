#pragma once
// The board's remembered window and the start menu's line built from it.

#include "core/board/expiryrules.h"

// From Radavadi.ini ("Scadenzario/Giorni", "Scadenzario/Scaduti"); 30 days with what has already
// expired when missing or unreadable.
ExpiryWindow StoredExpiryWindow();
void StoreExpiryWindow(const ExpiryWindow& window);

// The start menu's line for today and the remembered window: reads the shooters archive once.
// Empty when nothing is due or the archive cannot be read.
QString CurrentExpiryLine();
