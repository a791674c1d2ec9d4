#include "archive/cardfield.h"

#include "common/textrules.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {
// Code points of bytes 0x80-0x9F; 0 marks the five bytes Windows-1252 leaves undefined.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encodeChar(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] != 0 && kHighTable[i] == code)
            return static_cast<char>(0x80 + i);
    }
    // The five undefined bytes were read as their C1 control codes: write them back as they were,
    // so that a card read and saved unchanged keeps every byte.
    if (code >= 0x80 && code <= 0x9F && kHighTable[code - 0x80] == 0)
        return static_cast<char>(code);
    return '?';
}
} // namespace

QByteArray EncodeWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t code : text.toUcs4())
        out.append(encodeChar(code));
    return out;
}

QString DecodeWindows1252(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        char16_t code = b;
        if (b >= 0x80 && b <= 0x9F) {
            code = kHighTable[b - 0x80];
            if (code == 0)
                code = b; // undefined bytes keep their C1 control code, as most decoders do
        }
        *dst++ = QChar(code);
    }
    return out;
}

QByteArrayView StoredBytes(const char* record, const CardFieldSpec& field) {
    const int length = std::min<int>(static_cast<unsigned char>(record[field.offset]), field.capacity);
    return QByteArrayView(record + field.offset + 1, length);
}

QString FieldToText(const char* record, const CardFieldSpec& field) {
    return Trim(DecodeWindows1252(StoredBytes(record, field)));
}

void TextToField(char* record, const CardFieldSpec& field, const QString& text) {
    const QByteArray encoded = EncodeWindows1252(Trim(text));
    const int length = std::min<int>(static_cast<int>(encoded.size()), field.capacity);
    record[field.offset] = static_cast<char>(length);
    std::memcpy(record + field.offset + 1, encoded.constData(), length);
    std::memset(record + field.offset + 1 + length, 0, field.capacity - length);
}
