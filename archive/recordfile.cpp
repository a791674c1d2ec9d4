#include "archive/recordfile.h"

#include "archive/diskwrites.h"
#include "archive/nativefile.h"
#include "archive/recordjournal.h"
#include "common/programfolder.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {
[[noreturn]] void fail(const char* what) {
    throw ArchiveError(std::string(what) + ": " + std::strerror(errno));
}

int lockFailureForTests = 0;
int journalReadFailureForTests = 0;

bool lockWaiting(int fd, NativeFile::Lock kind) {
    if (lockFailureForTests != 0) {
        errno = lockFailureForTests;
        return false;
    }
    return NativeFile::lock(fd, kind);
}

// A file system that has no record locks at all (some network shares): the program saved there
// before locking was added, and saves there still, without the lock.
bool locksUnsupported(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP;
}

// Waits for the file's lock: Exclusive to change it, Shared to read it while no one changes it.
void lockWhole(int fd, NativeFile::Lock kind) {
    if (!lockWaiting(fd, kind) && !locksUnsupported(errno))
        fail("lock");
}

bool readFully(int fd, char* buffer, qint64 size, qint64 offset) {
    while (size > 0) {
        const qint64 got = NativeFile::readSome(fd, buffer, size, offset);
        if (got <= 0)
            return false;
        buffer += got;
        size -= got;
        offset += got;
    }
    return true;
}

// The journal's bytes, at most `most` + 1 of them (more means it is no journal); nothing, with errno
// set, when there is none (ENOENT) or it cannot be read.
std::optional<QByteArray> readJournal(const QString& path, qsizetype most) {
    const int fd = NativeFile::open(path, NativeFile::Mode::ReadOnly);
    if (fd < 0)
        return std::nullopt;
    if (journalReadFailureForTests != 0) {
        NativeFile::close(fd);
        errno = journalReadFailureForTests;
        return std::nullopt;
    }
    QByteArray bytes(most + 1, Qt::Uninitialized);
    qsizetype size = 0;
    while (size < bytes.size()) {
        const qint64 got = NativeFile::readSome(fd, bytes.data() + size, bytes.size() - size, size);
        if (got < 0) {
            const int error = errno;
            NativeFile::close(fd);
            errno = error;
            return std::nullopt;
        }
        if (got == 0)
            break;
        size += got;
    }
    NativeFile::close(fd);
    bytes.truncate(size);
    return bytes;
}
} // namespace

void RecordFile::setLockFailureForTests(int error) {
    lockFailureForTests = error;
}

void RecordFile::setJournalReadFailureForTests(int error) {
    journalReadFailureForTests = error;
}

RecordFile::RecordFile(QString fileName, int recordSize)
    : m_fileName(std::move(fileName)), m_recordSize(recordSize) {}

RecordFile::~RecordFile() {
    Close();
}

// Holds the exclusive lock for one scope; leaving it, by a throw too, lets the lock go.
class RecordFile::WriteLock {
public:
    explicit WriteLock(RecordFile& file) : m_file(file) { m_file.lock(); }
    ~WriteLock() { m_file.unlock(); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    RecordFile& m_file;
};

QString RecordFile::path() const {
    return ProgramFolder::file(m_fileName);
}

void RecordFile::Open() {
    Close();
    m_fd = NativeFile::open(path(), NativeFile::Mode::ReadWriteCreate);
    if (m_fd < 0)
        fail("open");
    if (!QFile::exists(journalPath()))
        return;
    try {
        const WriteLock held(*this);
        rollBackCutOverwrite();
    } catch (...) {
        Close();
        throw;
    }
}

void RecordFile::requireOpen() const {
    if (m_fd < 0)
        throw ArchiveError("archive not open");
}

int RecordFile::Count() const {
    requireOpen();
    const qint64 bytes = NativeFile::size(m_fd);
    if (bytes < 0)
        fail("stat");
    return static_cast<int>(bytes / m_recordSize);
}

QByteArray RecordFile::Read(int n) const {
    if (n < 1 || n > Count())
        throw ArchiveError("record number out of range");
    QByteArray record(m_recordSize, Qt::Uninitialized);
    if (!readFully(m_fd, record.data(), m_recordSize, static_cast<qint64>(n - 1) * m_recordSize))
        fail("read");
    return record;
}

void RecordFile::lock() {
    if (m_lockDepth == 0)
        lockWhole(m_fd, NativeFile::Lock::Exclusive);
    ++m_lockDepth;
}

void RecordFile::unlock() {
    if (m_lockDepth > 0 && --m_lockDepth == 0)
        NativeFile::unlock(m_fd);
}

void RecordFile::writeAt(qint64 offset, const QByteArray& record) {
    if (record.size() != m_recordSize)
        throw ArchiveError("wrong record size");
    // A card reported as saved must survive a power cut.
    if (!DiskWrites::writeAll(m_fd, record.constData(), m_recordSize, offset))
        fail("write");
    if (!DiskWrites::sync(m_fd))
        fail("sync");
}

QString RecordFile::journalPath() const {
    return RecordJournal::pathFor(path());
}

void RecordFile::writeJournal(int n, const QByteArray& oldBytes) {
    const QByteArray journal = RecordJournal::encode(m_recordSize, n, oldBytes);
    const QString name = journalPath();
    const int fd = NativeFile::open(name, NativeFile::Mode::WriteTruncate);
    if (fd < 0)
        fail("journal");
    bool written = DiskWrites::writeAll(fd, journal.constData(), journal.size(), 0) && DiskWrites::sync(fd);
    int error = errno;
    NativeFile::close(fd);
    // The journal's name must be on disk before the record changes.
    if (written) {
        written = DiskWrites::syncFolder(QFileInfo(name).absolutePath());
        error = errno;
    }
    if (!written) {
        DiskWrites::remove(name);
        errno = error;
        fail("journal");
    }
}

void RecordFile::removeJournal() {
    const QString name = journalPath();
    // Left behind, the journal would later roll the confirmed card back.
    if (!DiskWrites::remove(name) || !DiskWrites::syncFolder(QFileInfo(name).absolutePath()))
        fail("journal");
}

// Under the lock: puts back the old bytes of an overwrite that a crash cut short. A journal that
// cannot be read (another account's, a folder in its way) stops the work and stays where it is.
void RecordFile::rollBackCutOverwrite() {
    const qsizetype most = RecordJournal::sizeFor(m_recordSize);
    const std::optional<QByteArray> bytes = readJournal(journalPath(), most);
    if (!bytes && errno == ENOENT)
        return;
    // Its old bytes may be the only copy of a card: never thrown away unread.
    if (!bytes)
        fail("journal cannot be read");
    std::optional<RecordJournal::Entry> entry;
    if (bytes->size() <= most)
        entry = RecordJournal::decode(*bytes, m_recordSize);
    if (!entry) {
        DiskWrites::remove(journalPath()); // torn: the record was never touched
        return;
    }
    if (entry->number <= Count())
        writeAt(static_cast<qint64>(entry->number - 1) * m_recordSize, entry->oldBytes);
    removeJournal();
}

void RecordFile::Write(int n, const QByteArray& record) {
    requireOpen();
    if (record.size() != m_recordSize)
        throw ArchiveError("wrong record size");
    const WriteLock held(*this);
    rollBackCutOverwrite();
    if (n < 1 || n > Count())
        throw ArchiveError("record number out of range");
    const qint64 offset = static_cast<qint64>(n - 1) * m_recordSize;
    const QByteArray oldBytes = Read(n);
    if (m_held && n <= m_held->count && !m_held->former.contains(n))
        m_held->former.insert(n, oldBytes);
    writeJournal(n, oldBytes);
    try {
        writeAt(offset, record);
    } catch (const ArchiveError&) {
        // The disk refused part of the card: the old one goes back at once, or, failing that, at
        // the next Open from the journal.
        if (DiskWrites::writeAll(m_fd, oldBytes.constData(), m_recordSize, offset) && DiskWrites::sync(m_fd))
            DiskWrites::remove(journalPath());
        throw;
    }
    removeJournal();
}

int RecordFile::Append(const QByteArray& record) {
    requireOpen();
    const WriteLock held(*this);
    rollBackCutOverwrite();
    // Over any trailing fragment: it is not a card. A cut append leaves only such a fragment.
    const int count = Count();
    writeAt(static_cast<qint64>(count) * m_recordSize, record);
    return count + 1;
}

int RecordFile::AppendMany(const QByteArray& records) {
    requireOpen();
    if (records.isEmpty() || records.size() % m_recordSize != 0)
        throw ArchiveError("wrong record size");
    const WriteLock held(*this);
    rollBackCutOverwrite();
    const int count = Count();
    // One write and one sync for the lot: a crash part way leaves whole cards and a fragment, as a
    // cut single append does.
    if (!DiskWrites::writeAll(m_fd, records.constData(), records.size(),
                              static_cast<off_t>(count) * m_recordSize))
        fail("write");
    if (!DiskWrites::sync(m_fd))
        fail("sync");
    return count + 1;
}

void RecordFile::ReadAll(const std::function<void(int, const char*)>& visit) const {
    ReadRange(1, Count(), visit);
}

void RecordFile::ReadRange(int first, int count, const std::function<void(int, const char*)>& visit) const {
    requireOpen();
    constexpr int kChunkRecords = 256;
    QByteArray buffer(static_cast<qsizetype>(std::min(kChunkRecords, std::max(count, 0))) * m_recordSize,
                      Qt::Uninitialized);
    for (int at = first; at < first + count; at += kChunkRecords) {
        const int inChunk = std::min(kChunkRecords, first + count - at);
        if (!readFully(m_fd, buffer.data(), static_cast<qint64>(inChunk) * m_recordSize,
                       static_cast<qint64>(at - 1) * m_recordSize))
            fail("read");
        for (int i = 0; i < inChunk; ++i)
            visit(at + i, buffer.constData() + static_cast<qsizetype>(i) * m_recordSize);
    }
}

QList<std::optional<QByteArray>> RecordFile::ReadAtOneMoment(const QList<RecordFile*>& files) {
    // Readers for this call only: closing them lets every shared lock go, by a throw too.
    struct Reader {
        int fd = -1;
        ~Reader() {
            if (fd >= 0)
                NativeFile::close(fd);
        }
    };
    constexpr int kTries = 10;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // A journal left by a cut overwrite is rolled back first, under the exclusive lock, as Open does.
        for (RecordFile* file : files) {
            if (QFile::exists(file->journalPath()) && QFile::exists(file->path())) {
                file->Open();
                file->Close();
            }
        }
        std::vector<Reader> readers(static_cast<size_t>(files.size()));
        for (qsizetype i = 0; i < files.size(); ++i) {
            readers[static_cast<size_t>(i)].fd =
                NativeFile::open(files[i]->path(), NativeFile::Mode::ReadOnly);
            if (readers[static_cast<size_t>(i)].fd < 0 && errno != ENOENT)
                fail("open");
        }
        // Always in the order given, the order every holder of both locks keeps, so none waits on another.
        for (const Reader& reader : readers) {
            if (reader.fd >= 0)
                lockWhole(reader.fd, NativeFile::Lock::Shared);
        }
        // A save that a crash cut short between the roll-back and the locks: roll it back too.
        const bool journalLeft = std::any_of(files.begin(), files.end(), [](const RecordFile* file) {
            return QFile::exists(file->journalPath()) && QFile::exists(file->path());
        });
        if (journalLeft)
            continue;
        QList<std::optional<QByteArray>> records;
        for (qsizetype i = 0; i < files.size(); ++i) {
            const int fd = readers[static_cast<size_t>(i)].fd;
            if (fd < 0) {
                records.append(std::nullopt);
                continue;
            }
            const qint64 length = NativeFile::size(fd);
            if (length < 0)
                fail("stat");
            const int size = files[i]->m_recordSize;
            QByteArray bytes(static_cast<qsizetype>(length - length % size), Qt::Uninitialized);
            if (!bytes.isEmpty() && !readFully(fd, bytes.data(), bytes.size(), 0))
                fail("read");
            records.append(std::move(bytes));
        }
        return records;
    }
    throw ArchiveError("a journal keeps coming back");
}

void RecordFile::BeginHold() {
    requireOpen();
    if (m_held)
        throw ArchiveError("already held");
    lock();
    try {
        rollBackCutOverwrite();
        const qint64 length = NativeFile::size(m_fd);
        if (length < 0)
            fail("stat");
        Held held;
        held.count = static_cast<int>(length / m_recordSize);
        held.fragment.resize(static_cast<qsizetype>(length % m_recordSize));
        if (!held.fragment.isEmpty() &&
            !readFully(m_fd, held.fragment.data(), held.fragment.size(), length - held.fragment.size()))
            fail("read");
        m_held = std::move(held);
    } catch (...) {
        unlock();
        throw;
    }
}

void RecordFile::UndoHeld() {
    requireOpen();
    if (!m_held)
        throw ArchiveError("not held");
    // Straight over the records, without a journal: a full disk must not stop the undoing, and the
    // caller keeps a backup of the whole archive for a crash part way.
    for (auto it = m_held->former.cbegin(); it != m_held->former.cend(); ++it)
        writeAt(static_cast<qint64>(it.key() - 1) * m_recordSize, it.value());
    const qint64 whole = static_cast<qint64>(m_held->count) * m_recordSize;
    if (!DiskWrites::resize(m_fd, whole))
        fail("truncate");
    if (!m_held->fragment.isEmpty() &&
        !DiskWrites::writeAll(m_fd, m_held->fragment.constData(), m_held->fragment.size(), whole))
        fail("write");
    if (!DiskWrites::sync(m_fd))
        fail("sync");
}

void RecordFile::Close() {
    m_held.reset();
    m_lockDepth = 0;
    if (m_fd >= 0) {
        NativeFile::close(m_fd);
        m_fd = -1;
    }
}
