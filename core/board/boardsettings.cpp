/*
 * Keeps the board's window in the program settings and gives the start menu its count for today,
 * read afresh from the archive at each call.
 */
#include "core/board/boardsettings.h"

#include "archive/recordfile.h"
#include "common/clock.h"
#include "common/programsettings.h"

namespace {
const QString kDays = QStringLiteral("Scadenzario/Giorni");
const QString kExpired = QStringLiteral("Scadenzario/Scaduti");
} // namespace

ExpiryWindow StoredExpiryWindow() {
    ExpiryWindow window;
    // Text that is no number becomes 0 in toInt, and ValidWindowDays turns whatever is not among
    // kWindowChoices into 30.
    window.days = ValidWindowDays(ProgramSettings::value(kDays, window.days).toInt());
    window.includeExpired = ProgramSettings::value(kExpired, window.includeExpired).toBool();
    return window;
}

void StoreExpiryWindow(const ExpiryWindow& window) {
    ProgramSettings::setValue(kDays, window.days);
    ProgramSettings::setValue(kExpired, window.includeExpired);
}

std::optional<ExpiryCounts> CurrentExpiryCounts() {
    try {
        return CountExpiriesInArchive(Clock::today(), kStartMenuDays);
    } catch (const ArchiveError&) {
        // Kept apart from counts of zero: CurrentExpiryLine then shows no line.
        return std::nullopt;
    }
}

QString CurrentExpiryLine() {
    const std::optional<ExpiryCounts> counts = CurrentExpiryCounts();
    return counts ? ExpiryLine(*counts, kStartMenuDays) : QString();
}
