/*
 * Reads stored fields without building a text for each. One table of 256 characters, filled on
 * first use by the archive's own decoder, serves the writing of lines, the ranking of bytes and
 * the reverse lookup, so all three agree with the decoded text.
 */
#include "core/lists/storedtext.h"

#include <algorithm>
#include <array>

namespace {
// Each stored byte's character, taken once from the archive's own conversion.
const std::array<char16_t, 256>& characters() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> result{};
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            result[static_cast<size_t>(code)] = DecodeWindows1252(QByteArrayView(&byte, 1)).at(0).unicode();
        }
        return result;
    }();
    return table;
}
} // namespace

// Bytes are compared as unsigned: where char is signed, an accented letter would be negative and
// be trimmed like a space. A blank field gives an empty view.
QByteArrayView TrimmedStoredBytes(const char* record, const CardFieldSpec& field) {
    const QByteArrayView bytes = StoredBytes(record, field);
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && static_cast<unsigned char>(bytes[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= 32)
        --end;
    return bytes.sliced(begin, end - begin);
}

// The caller provides room for StoredTextLength characters. "Beretta" at width 10 writes 7
// characters and 3 spaces; at width 5 it writes "Beret".
QChar* StoredTextTo(QChar* out, QByteArrayView text, int width) {
    const qsizetype used = width > 0 ? std::min<qsizetype>(text.size(), width) : text.size();
    const auto& table = characters();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (qsizetype i = 0; i < used; ++i)
        out[i] = QChar(table[bytes[i]]);
    QChar* const end = out + StoredTextLength(text, width);
    std::fill(out + used, end, QLatin1Char(' '));
    return end;
}

// Folds every character, sorts the distinct results and takes each one's position plus 1. As A-Z
// merge with a-z, at most 230 ranks remain, which fit in a byte with 0 left free.
const std::array<quint8, 256>& StoredByteRanks() {
    static const std::array<quint8, 256> ranks = [] {
        std::array<char16_t, 256> folded{};
        for (size_t code = 0; code < 256; ++code)
            folded[code] = FoldListCharacter(characters()[code]);
        std::array<char16_t, 256> order = folded;
        std::sort(order.begin(), order.end());
        const auto last = std::unique(order.begin(), order.end());
        std::array<quint8, 256> result{};
        for (size_t code = 0; code < 256; ++code)
            result[code] =
                static_cast<quint8>(std::lower_bound(order.begin(), last, folded[code]) - order.begin() + 1);
        return result;
    }();
    return ranks;
}

int StoredByteOf(char16_t character) {
    const auto& table = characters();
    const auto found = std::find(table.begin(), table.end(), character);
    return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}
