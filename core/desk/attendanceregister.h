#pragma once
// The register of attendance: an append-only file in the program folder, "Registro_Presenze.dat",
// whose entries are never rewritten. An exit, a correction or a cancellation is a new entry that
// refers to an earlier one. Each entry carries a sequence number and a BLAKE2b hash chained to the
// previous entry, so that a changed byte, a removed entry or an inserted one shows.
//
// Layout (all integers little-endian):
//   file header, 16 bytes:  "RVREGPRE" (8), version u32 = 1, reserved u32 = 0
//   entry, repeated:
//     length    u32   bytes of the whole entry, this field and the closing length included
//     sequence  u64   1 for the first entry, then one more each time
//     kind      u8    1 ingresso, 2 uscita, 3 correzione, 4 annullamento
//     reserved  3 bytes of 0
//     refers    u64   the sequence number the entry refers to, 0 if none
//     time      i64   milliseconds since 1970-01-01 UTC; never less than the previous entry's
//     fields    u32   how many; then for each: name length u16, value length u32, the UTF-8 name
//                     and value, in the names' order
//     previous  32    the previous entry's hash (zeros before the first)
//     hash      32    BLAKE2b-256 of every byte of the entry before it
//     length    u32   the same length again, so that the last entry can be found from the end
//
// The times never go back, so the entries are in date order. Beside the register, the day index
// "Registro_Presenze.idx" holds for each day the offset and sequence number of its first entry
// (24 bytes a row: Julian day i64, offset i64, sequence u64); it is checked before use and rebuilt
// from the register whenever it does not match, so a day is read without reading the whole file.
//
// Appends hold an exclusive advisory lock on the register (as the archives do) and reach the disk
// before they return. A partial entry at the end, left by an append cut short, is moved to a file
// "Registro_Presenze.dat-troncato-<ms>" beside it (with "~2", "~3"... should one
// exist already) and cut off at the next open or append; whole
// entries are never cut.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

enum class EntryKind : quint8 { Ingresso = 1, Uscita = 2, Correzione = 3, Annullamento = 4 };

struct RegisterEntry {
    quint64 sequence = 0;
    EntryKind kind = EntryKind::Ingresso;
    quint64 refersTo = 0;
    QDateTime time;
    QMap<QString, QString> fields;
    QByteArray previousHash;
    QByteArray hash;
};

namespace RegisterFormat {
constexpr int HeaderSize = 16;
constexpr int HashSize = 32;
// The most bytes one entry may take.
constexpr quint32 MaxEntrySize = 1 << 20;

QByteArray fileHeader();
bool isFileHeader(QByteArrayView bytes);
// The entry's bytes, its hash computed over them.
QByteArray encode(quint64 sequence, EntryKind kind, quint64 refersTo, qint64 msecs,
                  const QMap<QString, QString>& fields, QByteArrayView previousHash);

enum class Decoded { Whole, Torn, Damaged };
// An entry checked but not unpacked: enough to follow the chain.
struct Frame {
    Decoded result = Decoded::Torn;
    quint32 length = 0; // the bytes taken, for Whole and Damaged
    quint64 sequence = 0;
    qint64 msecs = 0;
    QByteArrayView previousHash;
    QByteArrayView hash;
};
// Checks the entry at the start of the bytes as decode does, without unpacking its fields.
Frame frame(QByteArrayView bytes);
struct DecodeResult {
    Decoded result = Decoded::Torn;
    RegisterEntry entry; // for Whole only
    quint32 length = 0;  // the bytes taken, for Whole and Damaged
};
// The entry at the start of the bytes. Torn: the bytes end before the entry does (or it has no
// sensible length); Damaged: whole, but its hash or its contents do not hold.
DecodeResult decode(QByteArrayView bytes);
// Whether the bytes left at the end are an append cut short (a partial entry, or zeros) rather
// than an entry changed in place.
bool isTornTail(QByteArrayView rest);
} // namespace RegisterFormat

// What a check of the chain found.
struct ChainCheck {
    enum class Result { Intact, Altered, Removed, Inserted, Torn };
    Result result = Result::Intact;
    quint64 sequence = 0; // the first entry altered, removed or inserted (or after which it is torn)
    quint64 entries = 0;  // whole entries read
    QByteArray lastHash;  // the check value: the hash of the last entry of an intact chain
};

class AttendanceRegister {
public:
    // The register in the program folder; a path given is for tests and tools.
    AttendanceRegister();
    explicit AttendanceRegister(QString path);
    ~AttendanceRegister();
    AttendanceRegister(const AttendanceRegister&) = delete;
    AttendanceRegister& operator=(const AttendanceRegister&) = delete;

    static QString fileName();

    // Every operation but Close throws ArchiveError on failure. Open creates the register when
    // missing, checks its tail and sets aside a torn one.
    void Open();
    // Appends an entry timed now (or at the last entry's time, should the clock be behind) and
    // returns it as stored.
    RegisterEntry Append(EntryKind kind, quint64 refersTo, const QMap<QString, QString>& fields);
    // The entries of one day, in order.
    QList<RegisterEntry> ReadDay(QDate day);
    // Today's entries that are on the range now: each entrance neither closed by an exit nor
    // cancelled, with the fields of its latest correction.
    QList<RegisterEntry> PresentNow();
    void Close();

    QString path() const { return m_path; }
    quint64 lastSequence() const { return m_lastSequence; }
    // Where the last open or append put a torn tail, empty when there was none.
    QString tornTailSetAside() const { return m_tornSetAside; }
    // The first whole entry after the last indexed day whose hash did not hold, 0 when none.
    quint64 tailAlteredAt() const { return m_tailAlteredAt; }

    // Reads the whole chain, without a lock: naming the first entry that was altered, removed or
    // inserted.
    static ChainCheck Verify(const QString& path);

private:
    struct DayRow {
        qint64 day;
        qint64 offset;
        quint64 sequence;
    };
    class Lock;
    void requireOpen() const;
    QString indexPath() const;
    qint64 fileSize() const;
    QByteArray readAt(qint64 offset, qint64 size) const;
    std::optional<RegisterEntry> entryAt(qint64 offset) const;
    void loadIndex();
    void rebuildIndex();
    void writeIndex() const;
    bool rowHolds(const DayRow& row) const;
    qint64 dayOf(qint64 msecs) const;
    void refresh();
    void setAsideTail(qint64 from, qint64 size);
    void noteEntry(const RegisterFormat::Frame& entry, qint64 offset);

    QString m_path;
    int m_fd = -1;
    QList<DayRow> m_days;
    qint64 m_end = 0;
    quint64 m_lastSequence = 0;
    qint64 m_lastMsecs = 0;
    QByteArray m_lastHash;
    mutable qint64 m_dayStart = 0; // the local day last worked out, as [m_dayStart, m_dayEnd) in ms
    mutable qint64 m_dayEnd = 0;
    mutable qint64 m_day = 0;
    QString m_tornSetAside;
    quint64 m_tailAlteredAt = 0;
};
