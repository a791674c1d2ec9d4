#pragma once
// Text rules shared by every screen: trimming, the program's upper case, dates and money texts.
// Dates are always dd/mm/yyyy and money always has a decimal comma, whatever the user's locale.

#include <QAnyStringView>
#include <QDate>
#include <QString>

// Removes every leading and trailing character whose code is 32 or lower.
QString Trim(const QString& text);
// Only a-z become A-Z; accented and other letters stay as they are.
QString UpperAscii(const QString& text);
// Only A-Z become a-z (the folding of searches).
QString LowerAscii(const QString& text);
// True when every character is one of 0-9 (an empty text holds too).
bool IsAllDigits(const QString& text);

// "dd/mm/yyyy".
QString DateText(const QDate& date);
// Reads "dd/mm/yyyy" strictly (ASCII digits only); an invalid QDate for anything else. Stored card
// bytes are read in place as Latin-1 text.
QDate ParseDateText(QAnyStringView text);
// "hh:mm:ss".
QString TimeText(const QTime& time);

// The money text of a typed amount: digits, a comma and exactly two decimals ("0,00" when empty
// or unreadable). Rounds half a cent up on the 80-bit extended value of the typed double.
QString FormatMoneyText(const QString& text);
