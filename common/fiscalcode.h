#pragma once
// The check character of an Italian fiscal code (natural person, sixteen characters). Only the
// check character is verified: letters standing in for digits, as in duplicate codes, pass when
// their check character fits.

#include <QChar>
#include <QString>
#include <QStringView>

enum class FiscalCodeCheck { WrongLength, Valid, Wrong };

// The letter the first fifteen characters call for, or a null QChar when one of them is not 0-9 or
// A-Z (a blank, a hyphen, an accented letter, a lower-case letter).
QChar FiscalCodeCheckCharacter(QStringView firstFifteen);

// Letters a-z count as capitals. A sixteen-character code with any character outside 0-9 and A-Z
// is wrong.
FiscalCodeCheck CheckFiscalCode(const QString& code);
