#include "archive/recordfile.h"

#include "archive/diskwrites.h"
#include "archive/nativefile.h"
#include "archive/recordjournal.h"
#include "common/programfolder.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {
[[noreturn]] void fail(const char* what) {
    throw ArchiveError(std::string(what) + ": " + std::strerror(errno));
}

int lockFailureForTests = 0;

bool lockWaiting(int fd) {
    if (lockFailureForTests != 0) {
        errno = lockFailureForTests;
        return false;
    }
    return NativeFile::lock(fd);
}

// A file system that has no record locks at all (some network shares): the program saved there
// before locking was added, and saves there still, without the lock.
bool locksUnsupported(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP;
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
} // namespace

void RecordFile::setLockFailureForTests(int error) {
    lockFailureForTests = error;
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
    if (!lockWaiting(m_fd) && !locksUnsupported(errno))
        fail("lock");
}

void RecordFile::unlock() {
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

// Under the lock: puts back the old bytes of an overwrite that a crash cut short.
void RecordFile::rollBackCutOverwrite() {
    QFile journal(journalPath());
    if (!journal.exists())
        return;
    const qsizetype most = RecordJournal::sizeFor(m_recordSize);
    std::optional<RecordJournal::Entry> entry;
    if (journal.open(QIODevice::ReadOnly) && journal.size() <= most)
        entry = RecordJournal::decode(journal.read(most), m_recordSize);
    journal.close();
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

void RecordFile::ReadAll(const std::function<void(int, const char*)>& visit) const {
    const int count = Count();
    constexpr int kChunkRecords = 256;
    QByteArray buffer(static_cast<qsizetype>(kChunkRecords) * m_recordSize, Qt::Uninitialized);
    for (int first = 1; first <= count; first += kChunkRecords) {
        const int inChunk = std::min(kChunkRecords, count - first + 1);
        if (!readFully(m_fd, buffer.data(), static_cast<qint64>(inChunk) * m_recordSize,
                       static_cast<qint64>(first - 1) * m_recordSize))
            fail("read");
        for (int i = 0; i < inChunk; ++i)
            visit(first + i, buffer.constData() + static_cast<qsizetype>(i) * m_recordSize);
    }
}

void RecordFile::Close() {
    if (m_fd >= 0) {
        NativeFile::close(m_fd);
        m_fd = -1;
    }
}
