/*
 * Turns text into hexadecimal digits and back with an XOR stream whose key feeds on its own
 * output. Encode and Decode both start from kInitialKey and advance through nextKey after each
 * byte, which keeps their keys in step. Since each key depends on the bytes before it, a scramble
 * must be decoded from its start.
 */
#include "core/access/crypt.h"

#include <cstdint>

namespace {
constexpr std::uint16_t kInitialKey = RADAVADI_CRYPT_K0;
constexpr std::uint16_t kMultiplier = RADAVADI_CRYPT_M;
constexpr std::uint16_t kAddend = RADAVADI_CRYPT_A;

// The key always advances with the scrambled byte, in both directions.
std::uint16_t nextKey(std::uint16_t key, std::uint8_t scrambled) {
    // Unsigned 32-bit arithmetic wraps on overflow, and the cast keeps the low 16 bits, so the key
    // is always taken modulo 65536.
    return static_cast<std::uint16_t>((std::uint32_t{scrambled} + key) * kMultiplier + kAddend);
}

int hexValue(QChar digit) {
    const char16_t c = digit.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}
} // namespace

QString Crypt::Encode(const QString& text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QString result;
    result.reserve(text.size() * 2);
    std::uint16_t key = kInitialKey;
    for (const QChar ch : text) {
        const auto plain = static_cast<std::uint8_t>(ch.unicode() & 0xFF);
        // Only the key's high byte masks the character; Decode applies the same mask again, which
        // restores it.
        const auto scrambled = static_cast<std::uint8_t>(plain ^ (key >> 8));
        result.append(QLatin1Char(kDigits[scrambled >> 4]));
        result.append(QLatin1Char(kDigits[scrambled & 0x0F]));
        key = nextKey(key, scrambled);
    }
    return result;
}

QString Crypt::Decode(const QString& hex) {
    const qsizetype pairs = hex.size() / 2;
    QString result;
    result.reserve(pairs);
    std::uint16_t key = kInitialKey;
    for (qsizetype i = 0; i < pairs; ++i) {
        const int high = hexValue(hex.at(2 * i));
        const int low = hexValue(hex.at(2 * i + 1));
        if (high < 0 || low < 0)
            throw DecodeError("not a hexadecimal pair");
        const auto scrambled = static_cast<std::uint8_t>(high * 16 + low);
        result.append(QChar(static_cast<char16_t>(scrambled ^ (key >> 8))));
        key = nextKey(key, scrambled);
    }
    return result;
}
