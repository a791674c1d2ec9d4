#pragma once
// The Italian VAT number (partita IVA, eleven digits): its check digit and the VAT office that
// issued it, read from digits 8 to 10.

#include <QString>
#include <QStringView>

// True for eleven digits whose last one is the check digit of the first ten.
bool VatNumberIsCorrect(QStringView number);

// The office of a three-digit code ("058" -> "Roma 1"); an empty text for a code not listed.
QString VatOfficeName(QStringView code);

// The office named by digits 8 to 10 of an eleven-character number; empty when not listed.
QString VatOfficeOfNumber(QStringView number);
