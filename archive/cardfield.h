#pragma once
// A CardField is a length byte followed by a fixed number of Windows-1252 character slots.
// These are the two conversions between a stored field and a screen text.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct CardFieldSpec {
    const char* name; // the field's name, as in the editor control without "txt"
    int offset;       // from the start of the record
    int capacity;     // characters; the field occupies capacity + 1 bytes
};

// Windows-1252: 0x80-0x9F from our own table, the rest Latin-1; anything else becomes "?".
QByteArray EncodeWindows1252(const QString& text);
QString DecodeWindows1252(QByteArrayView bytes);

// The stored characters of a field: as many as the length byte says, never more than capacity.
QByteArrayView StoredBytes(const char* record, const CardFieldSpec& field);
// Field to screen text: decode, then trim.
QString FieldToText(const char* record, const CardFieldSpec& field);
// Screen text to field: trim, encode, cut to capacity; unused slots are zero bytes.
void TextToField(char* record, const CardFieldSpec& field, const QString& text);
