#include "common/fiscalcode.h"

#include "common/textrules.h"

#include <array>

namespace {
constexpr qsizetype kCodeLength = 16;

// The published value of each character in an odd position (1st, 3rd, ... 15th), 0-9 then A-Z.
constexpr std::array<int, 10> kOddDigits = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
constexpr std::array<int, 26> kOddLetters = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                             20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// -1 for a character the rule has no value for.
int characterValue(QChar ch, bool oddPosition) {
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return oddPosition ? kOddDigits[c - u'0'] : c - u'0';
    if (c >= u'A' && c <= u'Z')
        return oddPosition ? kOddLetters[c - u'A'] : c - u'A';
    return -1;
}
} // namespace

QChar FiscalCodeCheckCharacter(QStringView firstFifteen) {
    if (firstFifteen.size() != kCodeLength - 1)
        return QChar();
    int sum = 0;
    for (qsizetype i = 0; i < firstFifteen.size(); ++i) {
        // Positions count from 1, so index 0 is the first odd position.
        const int value = characterValue(firstFifteen.at(i), i % 2 == 0);
        if (value < 0)
            return QChar();
        sum += value;
    }
    return QChar(u'A' + sum % 26);
}

FiscalCodeCheck CheckFiscalCode(const QString& code) {
    const QString capitals = UpperAscii(code);
    if (capitals.size() != kCodeLength)
        return FiscalCodeCheck::WrongLength;
    const QChar expected = FiscalCodeCheckCharacter(QStringView(capitals).first(kCodeLength - 1));
    return !expected.isNull() && expected == capitals.at(kCodeLength - 1) ? FiscalCodeCheck::Valid
                                                                          : FiscalCodeCheck::Wrong;
}
