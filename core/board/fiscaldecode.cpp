/*
 * Reads a birth from fixed positions of the code, counted from 0: the year at 6 and 7, the month
 * letter at 8, the day at 9 and 10. The other characters are not looked at, so a birth that
 * decodes does not prove the whole code correct.
 */
#include "core/board/fiscaldecode.h"

#include "common/textrules.h"

namespace {
// The digit a character stands for in the numeric positions: itself, or its homonym letter.
int digitAt(const QString& code, qsizetype position) {
    static const QString homonymLetters = QStringLiteral("LMNPQRSTUV");
    const QChar ch = code.at(position);
    if (ch >= u'0' && ch <= u'9')
        return ch.unicode() - u'0';
    // Any other character gives -1, which the caller takes as unreadable.
    return static_cast<int>(homonymLetters.indexOf(ch));
}
} // namespace

bool FiscalCodeBirth::exists() const {
    static constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDaysInMonth[month - 1])
        return false;
    return month != 2 || day < 29 || year % 4 == 0;
}

std::optional<FiscalCodeBirth> DecodeFiscalCodeBirth(const QString& code) {
    const QString capitals = UpperAscii(code);
    if (capitals.size() != 16)
        return std::nullopt;
    const int yearTens = digitAt(capitals, 6), yearUnits = digitAt(capitals, 7);
    const int dayTens = digitAt(capitals, 9), dayUnits = digitAt(capitals, 10);
    const auto month = QStringLiteral("ABCDEHLMPRST").indexOf(capitals.at(8));
    if (yearTens < 0 || yearUnits < 0 || dayTens < 0 || dayUnits < 0 || month < 0)
        return std::nullopt;
    FiscalCodeBirth birth;
    birth.year = yearTens * 10 + yearUnits;
    birth.month = static_cast<int>(month) + 1;
    int day = dayTens * 10 + dayUnits;
    // 55 gives F and day 15; 40 stays M and then fails the range check, as does 72, which becomes
    // 32.
    birth.sex = day > 40 ? u'F' : u'M';
    if (day > 40)
        day -= 40;
    if (day < 1 || day > 31)
        return std::nullopt;
    birth.day = day;
    return birth;
}
