#pragma once
// What an Italian fiscal code says of its holder's birth: the day (40 added for women), the month
// letter and the last two digits of the year. Codes given to homonyms replace digits by the letters
// L M N P Q R S T U V (0 to 9); they decode to the same birth.

#include <QChar>
#include <QString>
#include <optional>

struct FiscalCodeBirth {
    int day = 0;   // 1-31
    int month = 0; // 1-12
    int year = 0;  // 0-99: the century is not in the code
    QChar sex;     // 'M' or 'F'
};

// Nothing when the code is not 16 characters or its date part cannot be read.
std::optional<FiscalCodeBirth> DecodeFiscalCodeBirth(const QString& code);
