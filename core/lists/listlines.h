#pragma once
// The list lines of the five list screens: the three fixed-width layouts, their sort order and
// find-in-list. A line is the only link between a list and its archive: recall finds the card
// again by rebuilding lines, so these functions must give the same text for the same card.

#include "archive/records.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// Each layout reads the fields straight from a stored record (Size bytes).
using ListLineBuilder = QString (*)(const char* record);

// Name, telephone, mobile, membership card, its expiry and the fee.
QString ShooterListLine(const char* record);
// Make and model, calibre, serial number, owner, year and value.
QString WeaponListLine(const char* record);
// Name, mobile, fiscal code, sports body and the medical certificate's expiry.
QString CertificateListLine(const char* record);

inline QString ShooterListLine(const TSchedaTiratore& card) {
    return ShooterListLine(card.bytes().constData());
}
inline QString WeaponListLine(const TSchedaArma& card) {
    return WeaponListLine(card.bytes().constData());
}
inline QString CertificateListLine(const TSchedaTiratore& card) {
    return CertificateListLine(card.bytes().constData());
}

// Whole-line order: A-Z compare as a-z, every other character by its code.
bool ListLineLess(QStringView a, QStringView b);
// Sorts in that order; lines equal in it keep the order in which they came.
void SortListLines(QStringList& lines);

// True when the needle (already folded to lower case) occurs in the text with its A-Z folded.
// An empty needle occurs nowhere.
bool ContainsFolded(QStringView text, QStringView foldedNeedle);

// Find in list: the line to select for the typed text, given the selected line (a valid index)
// and the last find text, which it updates. The same text, whatever the case of A-Z, goes on from
// the line after the selected one and wraps; a new text starts from the first line. Returns the
// selected line unchanged when no line holds the text.
int FindInList(const QStringList& lines, int selected, const QString& typed, QString& lastFind);
