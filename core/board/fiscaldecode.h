#pragma once
// What an Italian fiscal code says of its holder's birth: the day (40 added for women), the month
// letter and the last two digits of the year. Codes given to homonyms replace digits by the letters
// L M N P Q R S T U V (0 to 9); they decode to the same birth. A code can be read and still name a
// day its month does not have (31 February): exists() tells.

#include <QChar>
#include <QString>
#include <optional>

struct FiscalCodeBirth {
    int day = 0;   // 1-31
    int month = 0; // 1-12
    int year = 0;  // 0-99: the century is not in the code
    QChar sex;     // 'M' or 'F'

    // Whether the month has that day. The century is unknown, so a year ending in 00, 04, ... 96
    // counts as a leap year (2000 was one).
    bool exists() const;
};

// Nothing when the code is not 16 characters or its date part cannot be read (a letter outside
// the sets, a day outside 1-31 and 41-71).
std::optional<FiscalCodeBirth> DecodeFiscalCodeBirth(const QString& code);
