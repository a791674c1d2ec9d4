/*
 * Packs a record's number and old bytes into one self-checking byte string and unpacks it again.
 * Both directions share one fixed layout, and decoding yields an entry only when length, tag,
 * record size, checksum and number all hold.
 */
#include "archive/recordjournal.h"

#include <limits>

namespace {
constexpr QByteArrayView kTag = "RDVJRNL1";
constexpr qsizetype kHeader = 8 + 4 + 4; // tag, record size, number
constexpr qsizetype kChecksum = 8;

// FNV-1a over every byte before the checksum: a torn or mixed journal fails it.
quint64 checksum(QByteArrayView bytes) {
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : bytes) {
        // Without the cast, a negative char would sign-extend and flip the upper 56 bits too.
        hash ^= static_cast<quint8>(byte);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// Lowest byte first on every machine: 258 in 4 bytes becomes 02 01 00 00.
void putNumber(QByteArray& out, quint64 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

quint64 number(QByteArrayView bytes, qsizetype at, int size) {
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes[at + i]);
    return value;
}
} // namespace

QString RecordJournal::pathFor(const QString& archivePath) {
    return archivePath + QStringLiteral("-journal");
}

qsizetype RecordJournal::sizeFor(int recordSize) {
    return kHeader + recordSize + kChecksum;
}

// oldBytes must be exactly recordSize long, or decode refuses the result by its length.
QByteArray RecordJournal::encode(int recordSize, int recordNumber, QByteArrayView oldBytes) {
    QByteArray out;
    out.reserve(sizeFor(recordSize));
    out.append(kTag.data(), kTag.size());
    putNumber(out, static_cast<quint32>(recordSize), 4);
    putNumber(out, static_cast<quint32>(recordNumber), 4);
    out.append(oldBytes.data(), oldBytes.size());
    putNumber(out, checksum(out), 8);
    return out;
}

std::optional<RecordJournal::Entry> RecordJournal::decode(QByteArrayView bytes, int recordSize) {
    // The exact length comes first, keeping the fixed offsets below in range: records of 100 bytes
    // need 16 + 100 + 8 = 124.
    if (recordSize <= 0 || bytes.size() != sizeFor(recordSize) || !bytes.startsWith(kTag))
        return std::nullopt;
    if (number(bytes, 8, 4) != static_cast<quint64>(recordSize))
        return std::nullopt;
    const qsizetype body = kHeader + recordSize;
    if (number(bytes, body, 8) != checksum(bytes.first(body)))
        return std::nullopt;
    const quint64 recordNumber = number(bytes, 12, 4);
    // Records count from 1, and a larger number would not survive the cast to int.
    if (recordNumber < 1 || recordNumber > static_cast<quint64>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return Entry{static_cast<int>(recordNumber), bytes.sliced(kHeader, recordSize).toByteArray()};
}
