/*
 * Keeps the attendance register, a file of entries that is only added to, where each entry carries
 * the hash of the one before. RegisterFormat turns entries into bytes and back; AttendanceRegister
 * holds the open file, an index of the first entry of each day, and the end, number, time and hash
 * of the last entry. Open must come before Append, ReadDay and PresentNow. Append locks the file,
 * calls refresh to take in what other desks have written, then writes and syncs. ReadDay goes
 * through the index, while Verify walks a whole file from its path alone.
 */
#include "core/desk/attendanceregister.h"

#include "archive/datafiles.h"
#include "archive/diskwrites.h"
#include "archive/nativefile.h"
#include "archive/recordfile.h"
#include "common/clock.h"
#include "common/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sodium.h>
#include <thread>
#include <vector>

namespace {
constexpr char kMagic[] = "RVREGPRE";
constexpr quint32 kVersion = 1;
// length, sequence, kind and reserved, refers, time, field count
constexpr int kFixedSize = 4 + 8 + 4 + 8 + 8 + 4;
// An entry with no fields: the 36 fixed bytes, the previous hash, its own hash and the length
// repeated at the end.
constexpr int kMinEntrySize = kFixedSize + 2 * RegisterFormat::HashSize + 4;
// Day, offset and sequence, 8 bytes each, as writeIndex puts them.
constexpr int kRowSize = 24;
// encode and frame both apply this limit, so what is written can be read back.
constexpr int kMaxFields = 256;
// The times an entry may hold: the years 1900 to 9999.
constexpr qint64 kEarliest = -2208988800000;
constexpr qint64 kLatest = 253402300799999;

// Reads errno, so it must be called straight after the call that failed, before anything else can
// change it.
[[noreturn]] void fail(const char* what) {
    throw ArchiveError(std::string(what) + ": " + std::strerror(errno));
}

// Little-endian whatever the machine, so desks of different kinds can share one file.
template <typename T> void put(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

template <typename T> T get(const char* at) {
    return qFromLittleEndian<T>(at);
}

// No key is used, and frame hashes the same way: if the two differed, every entry written would
// read back as damaged.
QByteArray blake2b(QByteArrayView bytes) {
    QByteArray out(RegisterFormat::HashSize, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), static_cast<size_t>(out.size()),
                       reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<size_t>(bytes.size()), nullptr, 0);
    return out;
}

// Reads a file from an offset in large pieces, always holding the longest entry's worth of bytes
// ahead (or all that is left).
class ChunkedReader {
public:
    // Holds the file by reference, so the file must outlive the reader.
    ChunkedReader(QFile& file, qint64 from) : m_file(file) { m_file.seek(from); }
    QByteArrayView rest() {
        // What is left is moved to the front of a new buffer, so a view given by an earlier call
        // must not be used after this one.
        if (m_buffer.size() - m_at < qsizetype(RegisterFormat::MaxEntrySize) && !m_file.atEnd()) {
            m_buffer = m_buffer.sliced(m_at) + m_file.read(4 << 20);
            m_at = 0;
        }
        return QByteArrayView(m_buffer).sliced(m_at);
    }
    void skip(qsizetype bytes) { m_at += bytes; }

private:
    QFile& m_file;
    QByteArray m_buffer;
    qsizetype m_at = 0;
};

// True when the lock is held, false where the file system has none to give; any other error
// throws. Lock keeps the answer to know whether it has something to release.
bool lockWhole(int fd) {
    if (NativeFile::lock(fd, NativeFile::Lock::Exclusive, NativeFile::Wait::Yes))
        return true;
    // A share without record locks: the register is written there without one, as the archives are.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOTSUP)
        return false;
    fail("lock");
}
} // namespace

QByteArray RegisterFormat::fileHeader() {
    QByteArray header(kMagic, 8);
    put<quint32>(header, kVersion);
    put<quint32>(header, 0);
    return header;
}

// The whole header is compared, so a file with another version number is refused as well as a
// foreign one.
bool RegisterFormat::isFileHeader(QByteArrayView bytes) {
    return bytes.size() >= HeaderSize && bytes.first(HeaderSize) == QByteArrayView(fileHeader());
}

// Layout by offset: length 0, sequence 4, kind 12, three zero bytes 13, refersTo 16, time 24,
// field count 32, fields from 36, then the previous hash, this entry's hash and the length again.
// frame, decode and rebuildIndex read these offsets as plain numbers, so a change here must be
// made there too.
QByteArray RegisterFormat::encode(quint64 sequence, EntryKind kind, quint64 refersTo, qint64 msecs,
                                  const QMap<QString, QString>& fields, QByteArrayView previousHash) {
    QByteArray out;
    put<quint32>(out, 0); // the length, filled in below
    put<quint64>(out, sequence);
    out.append(static_cast<char>(kind));
    out.append(3, '\0');
    put<quint64>(out, refersTo);
    put<qint64>(out, msecs);
    put<quint32>(out, static_cast<quint32>(fields.size()));
    // The map gives the names in sorted order, so equal fields give equal bytes. A field "a" with
    // value "bc" takes 9 bytes: 2 and 4 for the sizes, then 1 and 2 for the texts.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        const QByteArray value = it.value().toUtf8();
        if (name.size() > 0xFFFF)
            throw ArchiveError("register field name too long");
        put<quint16>(out, static_cast<quint16>(name.size()));
        put<quint32>(out, static_cast<quint32>(value.size()));
        out += name;
        out += value;
    }
    // Exactly HashSize bytes are copied whatever the view's size, so the caller must pass a full
    // hash; refresh provides one of zeros when there is no entry yet.
    out.append(previousHash.data(), HashSize);
    const qsizetype length = out.size() + HashSize + 4;
    if (fields.size() > kMaxFields || length > MaxEntrySize)
        throw ArchiveError("register entry too large");
    // The length goes in before the hashing, so the hash covers it along with the fields and the
    // link to the previous entry.
    qToLittleEndian(static_cast<quint32>(length), out.data());
    out += blake2b(out);
    put<quint32>(out, static_cast<quint32>(length));
    return out;
}

// Tells an append that was cut short from bytes changed in place. With 120 bytes left, a length of
// 200 is a cut entry; with 500 left it is not, and the fault lies elsewhere. Zeros up to the end
// count as torn, since a file can be lengthened before its data reach the disk.
bool RegisterFormat::isTornTail(QByteArrayView rest) {
    if (rest.size() < 4 || std::all_of(rest.begin(), rest.end(), [](char c) { return c == 0; }))
        return true;
    const quint32 length = get<quint32>(rest.data());
    return length >= kMinEntrySize && length <= MaxEntrySize && length > rest.size();
}

// Checks one entry at the start of `bytes` without building its fields. The hashes in the result
// are views into `bytes` and last no longer than it.
RegisterFormat::Frame RegisterFormat::frame(QByteArrayView bytes) {
    Frame result;
    if (bytes.size() < 4)
        return result;
    const quint32 length = get<quint32>(bytes.data());
    if (length < kMinEntrySize || length > MaxEntrySize || length > bytes.size() ||
        get<quint32>(bytes.data() + length - 4) != length)
        return result;
    // Both lengths agree from here on, so even a damaged entry has a known end and callers can
    // step over it.
    result.length = length;
    result.result = Decoded::Damaged;
    const char* at = bytes.data();
    const qsizetype hashed = length - HashSize - 4;
    unsigned char hash[HashSize];
    crypto_generichash(hash, HashSize, reinterpret_cast<const unsigned char*>(at),
                       static_cast<size_t>(hashed), nullptr, 0);
    if (std::memcmp(hash, at + hashed, HashSize) != 0)
        return result;
    const auto kind = static_cast<quint8>(at[12]);
    const qint64 msecs = get<qint64>(at + 24);
    const quint32 count = get<quint32>(at + 32);
    if (kind < 1 || kind > 4 || at[13] != 0 || at[14] != 0 || at[15] != 0 || msecs < kEarliest ||
        msecs > kLatest || count > kMaxFields)
        return result;
    // Each size is checked against what is left before the position moves past it, so decode can
    // walk the same fields with no checks of its own.
    qsizetype pos = kFixedSize;
    const qsizetype fieldsEnd = hashed - HashSize;
    for (quint32 i = 0; i < count; ++i) {
        if (fieldsEnd - pos < 6)
            return result;
        const qsizetype size = qsizetype(get<quint16>(at + pos)) + qsizetype(get<quint32>(at + pos + 2));
        pos += 6;
        if (fieldsEnd - pos < size)
            return result;
        pos += size;
    }
    // Spare bytes after the last field count as damage too: the fields must end exactly where the
    // previous hash begins.
    if (pos != fieldsEnd)
        return result;
    result.sequence = get<quint64>(at + 4);
    result.msecs = msecs;
    result.previousHash = QByteArrayView(at + fieldsEnd, HashSize);
    result.hash = QByteArrayView(at + hashed, HashSize);
    result.result = Decoded::Whole;
    return result;
}

// Leaves all checking to frame and only then builds the texts. An entry that is not whole keeps
// frame's result and length, which ReadDay needs to pass over a damaged one.
RegisterFormat::DecodeResult RegisterFormat::decode(QByteArrayView bytes) {
    const Frame checked = frame(bytes);
    DecodeResult result;
    result.result = checked.result;
    result.length = checked.length;
    if (checked.result != Decoded::Whole)
        return result;
    const char* at = bytes.data();
    RegisterEntry& entry = result.entry;
    entry.sequence = checked.sequence;
    entry.kind = static_cast<EntryKind>(at[12]);
    entry.refersTo = get<quint64>(at + 16);
    entry.time = QDateTime::fromMSecsSinceEpoch(checked.msecs, Qt::UTC);
    const quint32 count = get<quint32>(at + 32);
    qsizetype pos = kFixedSize;
    for (quint32 i = 0; i < count; ++i) { // a name given twice keeps its last value
        const quint16 nameSize = get<quint16>(at + pos);
        const quint32 valueSize = get<quint32>(at + pos + 2);
        pos += 6;
        const QString name = QString::fromUtf8(at + pos, nameSize);
        pos += nameSize;
        entry.fields.insert(name, QString::fromUtf8(at + pos, valueSize));
        pos += valueSize;
    }
    entry.previousHash = checked.previousHash.toByteArray();
    entry.hash = checked.hash.toByteArray();
    return result;
}

// Holds the register's file lock for the length of a scope. refresh, rebuildIndex and setAsideTail
// take no lock themselves and rely on the caller's.
class AttendanceRegister::Lock {
public:
    explicit Lock(const AttendanceRegister& reg) : m_fd(reg.m_fd), m_held(lockWhole(m_fd)) {}
    ~Lock() {
        if (m_held)
            NativeFile::unlock(m_fd);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    // Must stay before m_held: members are initialised in this order, and lockWhole reads m_fd.
    int m_fd;
    bool m_held;
};

AttendanceRegister::AttendanceRegister() : AttendanceRegister(ProgramFolder::file(fileName())) {}

AttendanceRegister::AttendanceRegister(QString path) : m_path(std::move(path)) {}

AttendanceRegister::~AttendanceRegister() {
    Close();
}

QString AttendanceRegister::fileName() {
    return DataFileName(DataFile::AttendanceRegister);
}

// "x.dat" gives "x.idx"; a name with another ending keeps it, so "x.bin" gives "x.bin.idx".
QString AttendanceRegister::indexPath() const {
    if (m_path.endsWith(QLatin1String(".dat")))
        return m_path.chopped(4) + QStringLiteral(".idx");
    return m_path + QStringLiteral(".idx");
}

void AttendanceRegister::requireOpen() const {
    if (m_fd < 0)
        throw ArchiveError("register not open");
}

qint64 AttendanceRegister::fileSize() const {
    const qint64 size = NativeFile::size(m_fd);
    if (size < 0)
        fail("stat");
    return size;
}

// Goes on until `size` bytes are read, since one read may give fewer. At the end of the file the
// result is simply shorter, so callers must look at its size.
QByteArray AttendanceRegister::readAt(qint64 offset, qint64 size) const {
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const qint64 got = NativeFile::readSome(m_fd, bytes.data() + done, size - done, offset + done);
        if (got < 0)
            fail("read");
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

// Reads the length first, then the entry. A length over the maximum is refused before memory is
// taken for it, and an offset past the end of the file gives nothing.
std::optional<RegisterEntry> AttendanceRegister::entryAt(qint64 offset) const {
    const QByteArray head = readAt(offset, 4);
    if (head.size() < 4)
        return std::nullopt;
    const quint32 length = get<quint32>(head.constData());
    if (length > RegisterFormat::MaxEntrySize)
        return std::nullopt;
    const auto decoded = RegisterFormat::decode(readAt(offset, length));
    if (decoded.result != RegisterFormat::Decoded::Whole)
        return std::nullopt;
    return decoded.entry;
}

void AttendanceRegister::Open() {
    if (m_fd >= 0)
        return;
    m_fd = NativeFile::open(m_path, NativeFile::Mode::ReadWriteCreate);
    if (m_fd < 0)
        fail("open register");
    try {
        // Taken before the size is read, so that two desks opening a new register do not both find
        // it empty and write the header. If something throws, the lock is released before the
        // handler closes the file.
        const Lock held(*this);
        const qint64 size = fileSize();
        if (size == 0) {
            const QByteArray header = RegisterFormat::fileHeader();
            // The folder is synced as well as the file, or the new file's name could be lost in a
            // crash though its content was written.
            if (!DiskWrites::writeAll(m_fd, header.constData(), header.size(), 0) ||
                !DiskWrites::sync(m_fd) || !DiskWrites::syncFolder(QFileInfo(m_path).absolutePath()))
                fail("write register");
        } else if (!RegisterFormat::isFileHeader(readAt(0, RegisterFormat::HeaderSize))) {
            throw ArchiveError("not a register of attendance");
        }
        // The index comes first because refresh starts reading at its last row.
        loadIndex();
        refresh();
    } catch (...) {
        Close();
        throw;
    }
}

// Can be called again without effect. The rows are dropped, so the next Open loads them afresh.
void AttendanceRegister::Close() {
    if (m_fd >= 0)
        NativeFile::close(m_fd);
    m_fd = -1;
    m_days.clear();
}

// A row is good when a whole entry with its number lies at its offset and falls on its day. The
// day is worked out in local time, so a change of time zone can make a row fail.
bool AttendanceRegister::rowHolds(const DayRow& row) const {
    const auto entry = entryAt(row.offset);
    return entry && entry->sequence == row.sequence && dayOf(entry->time.toMSecsSinceEpoch()) == row.day;
}

// Gives the local calendar day as a Julian day number. The bounds of the last day worked out are
// remembered, as neighbouring entries mostly share a day and the conversion is slow. The end is
// the start of the next day, not 24 hours later, because days on which the clocks change are
// longer or shorter.
qint64 AttendanceRegister::dayOf(qint64 msecs) const {
    if (msecs < m_dayStart || msecs >= m_dayEnd) {
        const QDate date = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toLocalTime().date();
        m_day = date.toJulianDay();
        m_dayStart = date.startOfDay().toMSecsSinceEpoch();
        m_dayEnd = date.addDays(1).startOfDay().toMSecsSinceEpoch();
        if (msecs < m_dayStart || msecs >= m_dayEnd) // a day the local clock skips: no caching
            m_dayEnd = m_dayStart;
    }
    return m_day;
}

void AttendanceRegister::loadIndex() {
    m_days.clear();
    QFile file(indexPath());
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (bytes.isEmpty() || bytes.size() % kRowSize != 0) // lost, never written or torn
        return rebuildIndex();
    for (qsizetype at = 0; at < bytes.size(); at += kRowSize) {
        const DayRow row{get<qint64>(bytes.constData() + at), get<qint64>(bytes.constData() + at + 8),
                         get<quint64>(bytes.constData() + at + 16)};
        // Days and offsets must both rise, since ReadDay searches the rows by halves and takes the
        // next row's offset as the end of a day.
        if (!m_days.isEmpty() && (row.day <= m_days.last().day || row.offset <= m_days.last().offset))
            return rebuildIndex();
        m_days.append(row);
    }
    // Only the last row is compared with the register here, as refresh starts from it; ReadDay
    // checks the others when it uses them.
    if (!m_days.isEmpty() && !rowHolds(m_days.last()))
        rebuildIndex();
}

// Walks every entry from the start by its lengths alone, noting the first of each day.
void AttendanceRegister::rebuildIndex() {
    m_days.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw ArchiveError("cannot read the register");
    ChunkedReader reader(file, RegisterFormat::HeaderSize);
    qint64 offset = RegisterFormat::HeaderSize;
    for (QByteArrayView rest = reader.rest(); rest.size() >= kMinEntrySize; rest = reader.rest()) {
        // The walk stops at the first length that cannot be right; what lies there is for refresh
        // to judge.
        const quint32 length = get<quint32>(rest.data());
        if (length < kMinEntrySize || length > rest.size())
            break;
        const qint64 day = dayOf(get<qint64>(rest.data() + 24));
        // Only a later day opens a row, so the rows stay sorted even if an entry's day comes out
        // earlier than the one before.
        if (m_days.isEmpty() || day > m_days.last().day)
            m_days.append({day, offset, get<quint64>(rest.data() + 4)});
        // The offset and the reader must move by the same amount, or the rows would point into the
        // middle of entries.
        offset += length;
        reader.skip(length);
    }
    writeIndex();
}

void AttendanceRegister::writeIndex() const {
    QByteArray bytes;
    for (const DayRow& row : m_days) {
        put<qint64>(bytes, row.day);
        put<qint64>(bytes, row.offset);
        put<quint64>(bytes, row.sequence);
    }
    // The index is rebuilt from the register whenever it does not match, so it needs no sync.
    QFile file(indexPath());
    // A failure is let pass: the rows are still in memory, and an older index left on disk only
    // makes the next refresh read more.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Makes a whole entry the last one known: the next entry is written at m_end, numbered after
// m_lastSequence and linked to m_lastHash. The hash is copied because the frame only points into
// the bytes read.
void AttendanceRegister::noteEntry(const RegisterFormat::Frame& entry, qint64 offset) {
    const qint64 day = dayOf(entry.msecs);
    if (m_days.isEmpty() || day > m_days.last().day)
        m_days.append({day, offset, entry.sequence});
    m_end = offset + entry.length;
    m_lastSequence = entry.sequence;
    m_lastMsecs = entry.msecs;
    m_lastHash = entry.hash.toByteArray();
}

// Under the lock: reads from the start of the last indexed day to the end, checking each entry,
// bringing the index up to date and setting aside a torn tail.
void AttendanceRegister::refresh() {
    const int daysBefore = int(m_days.size());
    const qint64 size = fileSize();
    // Earlier days are not read again, which keeps the cost of an Append to about one day's
    // entries.
    qint64 offset = m_days.isEmpty() ? RegisterFormat::HeaderSize : m_days.last().offset;
    m_end = RegisterFormat::HeaderSize;
    m_lastSequence = 0;
    m_lastMsecs = 0;
    m_lastHash = QByteArray(RegisterFormat::HashSize, '\0');
    m_tornSetAside.clear();
    m_tailAlteredAt = 0;
    // The entry before the first one read may lie in an earlier day and has not been read, so the
    // first link is not compared.
    bool first = true;
    const QByteArray bytes = readAt(offset, size - offset);
    qsizetype at = 0;
    while (at < bytes.size()) {
        const auto decoded = RegisterFormat::frame(QByteArrayView(bytes).sliced(at));
        if (decoded.result == RegisterFormat::Decoded::Torn) {
            if (RegisterFormat::isTornTail(QByteArrayView(bytes).sliced(at))) {
                // m_end already stands where the tail began, so the next entry takes the place of
                // what was cut off.
                setAsideTail(offset + at, bytes.size() - at);
            } else {
                // Not a cut append but bytes changed in place: kept as they are for the chain check.
                if (m_tailAlteredAt == 0)
                    m_tailAlteredAt = m_lastSequence + 1;
                // New entries go after the changed bytes, so nothing of them is written over.
                m_end = size;
            }
            break;
        }
        if (decoded.result == RegisterFormat::Decoded::Damaged) {
            // Keeps the first place where the chain fails: if 7 is the last good entry and the
            // next is damaged, this is 8. Numbers start at 1, so 0 means none.
            if (m_tailAlteredAt == 0)
                m_tailAlteredAt = m_lastSequence + 1;
            m_end = offset + at + decoded.length;
            at += decoded.length;
            continue;
        }
        if (m_tailAlteredAt == 0 && !first &&
            (decoded.sequence != m_lastSequence + 1 || decoded.previousHash != QByteArrayView(m_lastHash)))
            m_tailAlteredAt = m_lastSequence + 1;
        first = false;
        // Noted even when its link does not match, so the next Append follows the last whole entry
        // in the file.
        noteEntry(decoded, offset + at);
        at += decoded.length;
    }
    if (m_days.size() != daysBefore)
        writeIndex();
}

// Copies the torn bytes to a file of their own and cuts them off the register. The copy is synced
// before the cut: a crash in between leaves the bytes in both places, not in neither.
void AttendanceRegister::setAsideTail(qint64 from, qint64 size) {
    const QString base =
        m_path + QStringLiteral("-troncato-") + QString::number(Clock::now().toMSecsSinceEpoch());
    QString aside = base;
    // A name already taken gets "~2", then "~3" and so on, so an earlier copy is not overwritten.
    for (int n = 2; QFile::exists(aside); ++n)
        aside = base + QLatin1Char('~') + QString::number(n);
    QFile file(aside);
    const QByteArray tail = readAt(from, size);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(tail) != tail.size() ||
        !file.flush() || !NativeFile::sync(file.handle()))
        throw ArchiveError("cannot set aside the torn end of the register");
    file.close();
    if (!NativeFile::resize(m_fd, from) || !DiskWrites::sync(m_fd))
        fail("truncate register");
    m_tornSetAside = aside;
}

// Adds one entry and returns it as a reader will see it. Once it returns, the entry has been
// synced to disk; when it throws, the entry may be partly in the file, and the next refresh finds
// out.
RegisterEntry AttendanceRegister::Append(EntryKind kind, quint64 refersTo,
                                         const QMap<QString, QString>& fields) {
    requireOpen();
    // Held from the refresh to the end of the write, or two desks could give the same number to
    // different entries.
    const Lock held(*this);
    refresh();
    // Time does not go backwards in the register: with a last entry at 10:00 and a clock put back
    // to 9:50, the new one is stamped 10:00. The index and ReadDay count on this order.
    const qint64 msecs = std::max(Clock::now().toMSecsSinceEpoch(), m_lastMsecs);
    const QByteArray bytes =
        RegisterFormat::encode(m_lastSequence + 1, kind, refersTo, msecs, fields, m_lastHash);
    // A crash midway leaves a torn tail, which the next refresh sets aside.
    if (!DiskWrites::writeAll(m_fd, bytes.constData(), bytes.size(), m_end) || !DiskWrites::sync(m_fd))
        fail("write register");
    const RegisterEntry entry = RegisterFormat::decode(bytes).entry;
    const int daysBefore = int(m_days.size());
    // Done only after the write has succeeded, so a failed one does not move the known end.
    noteEntry(RegisterFormat::frame(bytes), m_end);
    if (m_days.size() != daysBefore)
        writeIndex();
    return entry;
}

// Reads one day's entries through the index. With rows for days 10, 12 and 15, day 12 is read from
// its row to that of 15, day 11 gives nothing at once, and day 16 is sought from the row of 15 to
// the end of the file.
QList<RegisterEntry> AttendanceRegister::ReadDay(QDate day) {
    requireOpen();
    const qint64 wanted = day.toJulianDay();
    auto row = std::lower_bound(m_days.cbegin(), m_days.cend(), wanted,
                                [](const DayRow& r, qint64 d) { return r.day < d; });
    if (row != m_days.cend() && row->day == wanted && !rowHolds(*row)) {
        const Lock held(*this);
        rebuildIndex();
        // The rebuild has replaced the rows, so the old iterator is no longer valid and the search
        // is made again.
        row = std::lower_bound(m_days.cbegin(), m_days.cend(), wanted,
                               [](const DayRow& r, qint64 d) { return r.day < d; });
    }
    QList<RegisterEntry> entries;
    qint64 offset = 0;
    if (row != m_days.cend() && row->day == wanted)
        offset = row->offset;
    else if (row == m_days.cend()) // a day begun since by another desk, perhaps
        offset = m_days.isEmpty() ? RegisterFormat::HeaderSize : m_days.last().offset;
    else
        return entries;
    // A past day ends where the next one begins; the last one, at the end of the file.
    qint64 until = fileSize();
    // The next row is used as the end only if it matches the register; otherwise reading goes on
    // to the end of the file and the day test below stops it.
    if (row != m_days.cend() && row + 1 != m_days.cend() && rowHolds(*(row + 1)))
        until = std::min(until, (row + 1)->offset);
    // The size is kept from going negative in case the file now ends before the offset.
    const QByteArray bytes = readAt(offset, std::max<qint64>(until - offset, 0));
    qsizetype at = 0;
    while (at < bytes.size()) {
        const auto decoded = RegisterFormat::decode(QByteArrayView(bytes).sliced(at));
        // No lock is held while reading, so this may be an entry another desk is still writing.
        if (decoded.result == RegisterFormat::Decoded::Torn)
            break;
        at += decoded.length;
        // A damaged entry is passed over by its length, so the rest of the day is still listed.
        if (decoded.result != RegisterFormat::Decoded::Whole)
            continue;
        const qint64 entryDay = dayOf(decoded.entry.time.toMSecsSinceEpoch());
        // Entries lie in order of time, so the first of a later day ends the search.
        if (entryDay > wanted)
            break;
        if (entryDay == wanted)
            entries.append(decoded.entry);
    }
    return entries;
}

// Replays today's entries in order. An Ingresso adds a person; another kind acts on the Ingresso
// whose number it refers to: a Correzione changes its fields, the others remove it. After Ingresso
// 5 and a Correzione of 5, a later entry must still refer to 5, since the number is kept. A
// reference to nobody present is ignored.
QList<RegisterEntry> AttendanceRegister::PresentNow() {
    const QList<RegisterEntry> today = ReadDay(Clock::today());
    QList<RegisterEntry> present;
    for (const RegisterEntry& entry : today) {
        if (entry.kind == EntryKind::Ingresso) {
            present.append(entry);
            continue;
        }
        const auto found = std::find_if(present.begin(), present.end(),
                                        [&](const RegisterEntry& p) { return p.sequence == entry.refersTo; });
        if (found == present.end())
            continue;
        if (entry.kind == EntryKind::Correzione)
            found->fields = entry.fields;
        else
            present.erase(found);
    }
    return present;
}

// Checks the chain from the first entry and stops at the first fault, with `entries` counting the
// good ones before it. A file that cannot be read or has another header throws instead.
ChainCheck AttendanceRegister::Verify(const QString& path) {
    ChainCheck check;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ArchiveError("cannot read the register");
    if (!RegisterFormat::isFileHeader(file.read(RegisterFormat::HeaderSize)))
        throw ArchiveError("not a register of attendance");
    // The first entry links to a hash of zeros, the same that refresh gives to a register without
    // entries.
    unsigned char previous[RegisterFormat::HashSize] = {};
    quint64 expected = 1;
    // Whether the chain goes on after the entry at the start of rest; fills check when it does not.
    const auto follows = [&](const RegisterFormat::Frame& entry, QByteArrayView rest) {
        // The number is that of the last good entry, since the torn one was not completed.
        if (entry.result == RegisterFormat::Decoded::Torn && RegisterFormat::isTornTail(rest)) {
            check.result = ChainCheck::Result::Torn;
            check.sequence = expected - 1;
        } else if (entry.result != RegisterFormat::Decoded::Whole) {
            check.result = ChainCheck::Result::Altered;
            check.sequence = expected;
        } else if (entry.sequence > expected) {
            // The numbers are compared before the link, because a missing entry breaks the link
            // too and would be reported as altered. With 5 expected, finding 7 gives Removed at 5,
            // and finding 3 gives Inserted at 3.
            check.result = ChainCheck::Result::Removed;
            check.sequence = expected;
        } else if (entry.sequence < expected) {
            check.result = ChainCheck::Result::Inserted;
            check.sequence = entry.sequence;
        } else if (std::memcmp(entry.previousHash.data(), previous, sizeof previous) != 0) {
            // Whole in itself but not linked to the entry before: that one was rewritten with a new
            // hash, or this one was put in its place.
            check.result = ChainCheck::Result::Altered;
            check.sequence = expected - 1;
        } else {
            std::memcpy(previous, entry.hash.data(), sizeof previous);
            ++expected;
            ++check.entries;
            return true;
        }
        return false;
    };
    // Each piece read is cut into entries by their lengths and the entries are hashed on several
    // threads; the links are then followed in order.
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    ChunkedReader reader(file, RegisterFormat::HeaderSize);
    for (QByteArrayView rest = reader.rest(); !rest.isEmpty(); rest = reader.rest()) {
        QList<qsizetype> offsets;
        // An entry cut by the end of the piece is not listed here; it stays in the reader and
        // comes whole with the next piece.
        for (qsizetype at = 0; rest.size() - at >= kMinEntrySize;) {
            const quint32 length = get<quint32>(rest.data() + at);
            if (length < kMinEntrySize || length > rest.size() - at)
                break;
            offsets.append(at);
            at += length;
        }
        if (offsets.isEmpty()) { // no whole entry left: the end is torn or changed
            follows(RegisterFormat::frame(rest), rest);
            return check;
        }
        // Given its full size before the threads start, so that each one fills places of its own
        // and none of them moves.
        QList<RegisterFormat::Frame> frames(offsets.size());
        const auto hashPart = [&](int part) {
            // With 4 threads, part 1 takes entries 1, 5, 9 and so on, which spreads the work
            // without any sharing between threads.
            for (qsizetype i = part; i < offsets.size(); i += threads)
                frames[i] = RegisterFormat::frame(rest.sliced(offsets[i]));
        };
        std::vector<std::thread> helpers;
        for (int part = 1; part < threads; ++part)
            helpers.emplace_back(hashPart, part);
        hashPart(0);
        // All must have finished before the links are followed, as each link needs the hash of the
        // entry before, worked out by another thread.
        for (std::thread& helper : helpers)
            helper.join();
        for (qsizetype i = 0; i < offsets.size(); ++i) {
            if (!follows(frames[i], rest.sliced(offsets[i])))
                return check;
        }
        // Reached only when every entry of the piece was whole and linked, so the last length is
        // known. The frames point into the reader's buffer and are done with before it is
        // refilled.
        reader.skip(offsets.last() + frames.last().length);
    }
    // Filled only when the whole file has passed; after a fault it is left as it was.
    check.lastHash = QByteArray(reinterpret_cast<const char*>(previous), sizeof previous);
    return check;
}
