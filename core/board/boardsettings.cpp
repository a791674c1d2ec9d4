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
    window.days = ValidWindowDays(ProgramSettings::value(kDays, window.days).toInt());
    window.includeExpired = ProgramSettings::value(kExpired, window.includeExpired).toBool();
    return window;
}

void StoreExpiryWindow(const ExpiryWindow& window) {
    ProgramSettings::setValue(kDays, window.days);
    ProgramSettings::setValue(kExpired, window.includeExpired);
}

QString CurrentExpiryLine() {
    const ExpiryWindow window = StoredExpiryWindow();
    try {
        return ExpiryLine(CountExpiriesInArchive(Clock::today(), window), window.days);
    } catch (const ArchiveError&) {
        return QString();
    }
}
