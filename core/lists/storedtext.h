#pragma once
// Stored fields read in place, for scans over a whole archive: the same characters the card's own
// conversion gives (decode, then trim), without building a text for every field on the way.

#include "archive/cardfield.h"

#include <QByteArrayView>
#include <QString>
#include <array>

// The stored characters without those of code 32 or lower at either end. The code page keeps every
// code below 33 where it is, so these are exactly the characters of the trimmed text.
QByteArrayView TrimmedStoredBytes(const char* record, const CardFieldSpec& field);

// List order and find fold A-Z as a-z and leave every other character as it is: in a text, and in
// stored bytes, where the code page keeps A-Z where ASCII has them.
inline char16_t FoldListCharacter(char16_t ch) {
    return (ch >= u'A' && ch <= u'Z') ? static_cast<char16_t>(ch + 32) : ch;
}
inline char FoldListByte(char ch) {
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch;
}

// The number of characters StoredTextTo writes for these stored bytes and width.
inline qsizetype StoredTextLength(QByteArrayView text, int width) {
    return width > 0 ? width : text.size();
}

// Writes the stored bytes' characters at `out`: cut or padded with spaces to `width` characters, or
// whole when width is 0. Returns the position after the last one written.
QChar* StoredTextTo(QChar* out, QByteArrayView text, int width);

// Each stored byte's place in the order of list lines (A-Z as a-z, every other character by its
// code), counted from 1: bytes of equal rank are the same character once folded. No byte has 0,
// which stands for "past the end of the text".
const std::array<quint8, 256>& StoredByteRanks();

// The stored byte whose character this is, or -1 when the code page has none.
int StoredByteOf(char16_t character);
