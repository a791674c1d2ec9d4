#include "core/backup/restore.h"

#include "archive/diskwrites.h"
#include "archive/nativefile.h"
#include "archive/recordjournal.h"
#include "core/backup/zipfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <optional>

namespace Backup {
namespace {
const QString kStateFolder = QStringLiteral(".Radavadi-ripristino");
constexpr QByteArrayView kStateTitle = "[Radavadi ripristino 1]";
// Room left on the disk beyond the backup's data, for the system and the next saves.
constexpr qint64 kSpareRoom = qint64(16) << 20;

std::function<void(int, bool)>& stepWatch() {
    static std::function<void(int, bool)> watch;
    return watch;
}

qint64& freeSpaceForTests() {
    static qint64 bytes = -1;
    return bytes;
}

// Counts the steps of one restore for the test seam.
class Steps {
public:
    void next(bool swapping) {
        ++m_done;
        if (stepWatch())
            stepWatch()(m_done, swapping);
    }

private:
    int m_done = 0;
};

// The places of one restore, all inside the program folder so that every move is a rename.
struct Places {
    explicit Places(const QString& programFolder)
        : program(programFolder), folder(StateFolder(programFolder)),
          incoming(QDir(folder).filePath(QStringLiteral("nuovi"))),
          previous(PreviousDataFolder(programFolder)), state(QDir(folder).filePath(QStringLiteral("stato"))),
          lock(QDir(folder).filePath(QStringLiteral("blocco"))) {}
    QDir program;
    QString folder;
    QString incoming; // the backup's data, extracted
    QString previous; // the current data, moved aside
    QString state;    // which way the swap goes, and what each side has
    QString lock;
};

// Every file and folder a restore replaces, in the order of the swap. The rollback journal of an
// archive goes aside with it: its old bytes belong to that archive and must never meet the new one.
const QStringList& swapItems() {
    static const QStringList items = [] {
        QStringList all;
        for (const QString& file : DataFiles()) {
            if (RecordSize(file))
                all << RecordJournal::pathFor(file);
            all << file;
        }
        return all + DataFolders();
    }();
    return items;
}

bool present(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// One restore or recovery at a time in a folder: the lock goes with the process that holds it, so
// a state folder whose lock is free was left by a restore that did not end.
class StateLock {
public:
    explicit StateLock(const QString& path)
        : m_fd(NativeFile::open(path, NativeFile::Mode::ReadWriteCreate)) {
        if (m_fd < 0)
            return;
        if (NativeFile::lock(m_fd, NativeFile::Lock::Exclusive, NativeFile::Wait::No) || errno == ENOLCK ||
            errno == EOPNOTSUPP || errno == ENOTSUP)
            m_held = true;
        else
            m_busy = errno == EAGAIN || errno == EACCES;
    }
    ~StateLock() { release(); }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

    bool held() const { return m_held; }
    bool busy() const { return m_busy; }
    void release() {
        if (m_fd >= 0)
            NativeFile::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
    bool m_held = false;
    bool m_busy = false;
};

// Holds the archives' own locks while they move: a card being saved on another desk is finished
// first, and its journal is not half written when it goes aside with the archive.
class ArchiveLocks {
public:
    explicit ArchiveLocks(const QDir& program) {
        for (const QString& file : DataFiles()) {
            if (!RecordSize(file))
                continue;
            const int fd = NativeFile::open(program.filePath(file), NativeFile::Mode::ReadWrite);
            if (fd < 0)
                continue;
            NativeFile::lock(fd);
            m_fds.append(fd);
        }
    }
    ~ArchiveLocks() {
        for (const int fd : std::as_const(m_fds))
            NativeFile::close(fd);
    }
    ArchiveLocks(const ArchiveLocks&) = delete;
    ArchiveLocks& operator=(const ArchiveLocks&) = delete;

private:
    QList<int> m_fds;
};

enum class Direction { Forward, Back };
struct State {
    Direction direction = Direction::Forward;
    QStringList before; // the items the current data have
    QStringList after;  // the items the backup brings
};

QByteArray encodeState(const State& state) {
    return kStateTitle.toByteArray() +
           "\nVerso=" + (state.direction == Direction::Forward ? "avanti" : "indietro") +
           "\nPrima=" + state.before.join(QLatin1Char('|')).toUtf8() +
           "\nDopo=" + state.after.join(QLatin1Char('|')).toUtf8() + "\n";
}

std::optional<QStringList> items(const QByteArray& text) {
    const QStringList list = text.isEmpty() ? QStringList() : QString::fromUtf8(text).split(QLatin1Char('|'));
    for (const QString& item : list) {
        if (!swapItems().contains(item))
            return std::nullopt;
    }
    return list;
}

// Nothing when the file is not a state we wrote: then nobody can tell which way to go.
std::optional<State> readState(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    if (lines.size() != 5 || lines[0] != kStateTitle || !lines[4].isEmpty())
        return std::nullopt;
    State state;
    if (lines[1] == "Verso=indietro")
        state.direction = Direction::Back;
    else if (lines[1] != "Verso=avanti")
        return std::nullopt;
    if (!lines[2].startsWith("Prima=") || !lines[3].startsWith("Dopo="))
        return std::nullopt;
    const auto before = items(lines[2].sliced(6));
    const auto after = items(lines[3].sliced(5));
    if (!before || !after)
        return std::nullopt;
    state.before = *before;
    state.after = *after;
    return state;
}

// Written beside, synced, then renamed over the old state: a kill leaves the old state or the new.
void writeState(const Places& places, const State& state) {
    const QString temporary = places.state + QStringLiteral(".tmp");
    const QByteArray bytes = encodeState(state);
    const int fd = NativeFile::open(temporary, NativeFile::Mode::WriteTruncate);
    if (fd < 0)
        throw Error(Failure::Restore, "the restore's state cannot be written");
    const bool written = DiskWrites::writeAll(fd, bytes.constData(), bytes.size(), 0) && DiskWrites::sync(fd);
    NativeFile::close(fd);
    if (!written || !NativeFile::rename(temporary, places.state) || !DiskWrites::syncFolder(places.folder))
        throw Error(Failure::Restore, "the restore's state cannot be written");
}

// One step of a swap: one rename, durable in both folders before the next one starts.
void move(const QString& from, const QString& to, Steps* steps, Failure failure, const char* what) {
    if (steps)
        steps->next(true);
    if (!QDir().rename(from, to) || !DiskWrites::syncFolder(QFileInfo(from).absolutePath()) ||
        !DiskWrites::syncFolder(QFileInfo(to).absolutePath()))
        throw Error(failure, what);
}

// Moves the current data aside and the backup's in, item by item, from wherever an earlier pass
// stopped: an item the current data have is aside once it is in the previous folder, and an item
// the backup brings is in once it has left the incoming folder.
void swapForward(const Places& places, const State& state, Steps* steps) {
    for (const QString& item : swapItems()) {
        const QString current = places.program.filePath(item);
        const QString aside = QDir(places.previous).filePath(item);
        const QString incoming = QDir(places.incoming).filePath(item);
        if (state.before.contains(item) && !present(aside) && present(current))
            move(current, aside, steps, Failure::Restore, "the current data cannot be moved aside");
        if (state.after.contains(item) && present(incoming))
            move(incoming, current, steps, Failure::Restore, "the restored data cannot be moved in");
    }
}

// The same in reverse: the backup's data back to the incoming folder, the previous data in place.
void swapBack(const Places& places, const State& state, Steps* steps) {
    for (auto it = swapItems().crbegin(); it != swapItems().crend(); ++it) {
        const QString current = places.program.filePath(*it);
        const QString aside = QDir(places.previous).filePath(*it);
        const QString incoming = QDir(places.incoming).filePath(*it);
        if (state.after.contains(*it) && !present(incoming) && present(current))
            move(current, incoming, steps, Failure::NotPutBack, "the restored data cannot be moved out");
        if (state.before.contains(*it) && present(aside))
            move(aside, current, steps, Failure::NotPutBack, "the previous data cannot be put back");
    }
}

// Removing the state file is the moment the swap is over: after it, the state folder holds nothing
// anyone needs.
bool endSwap(const Places& places) {
    return DiskWrites::remove(places.state) && DiskWrites::syncFolder(places.folder);
}

// What a restore leaves once it has no state file: data that are no longer anyone's.
void clearWork(const Places& places) {
    QDir(places.incoming).removeRecursively();
    QDir(places.previous).removeRecursively();
    QFile::remove(places.state + QStringLiteral(".tmp"));
}

// The lock file goes while its lock is held, so no other restore takes a lock on it meanwhile; the
// folder goes once the lock is let go, as Windows removes a file only when no one holds it open.
void dropStateFolder(const Places& places, StateLock& lock) {
    clearWork(places);
    QFile::remove(places.lock);
    lock.release();
    QDir().rmdir(places.folder);
}

// Under the state lock: finishes or turns back what an interrupted restore left.
Recovery recover(const Places& places) {
    if (!QFile::exists(places.state)) {
        clearWork(places);
        return Recovery::Nothing;
    }
    const std::optional<State> state = readState(places.state);
    if (!state)
        return Recovery::Failed;
    try {
        const ArchiveLocks locks(places.program);
        if (state->direction == Direction::Forward)
            swapForward(places, *state, nullptr);
        else
            swapBack(places, *state, nullptr);
    } catch (const Error&) {
        return Recovery::Failed;
    }
    if (!endSwap(places))
        return Recovery::Failed;
    clearWork(places);
    return state->direction == Direction::Forward ? Recovery::Finished : Recovery::PutBack;
}

// The free space of the program folder's disk must take the backup's data whole, since the current
// data stay until the new ones are all in place.
void checkRoom(qint64 needed, const QString& folder) {
    qint64 available = freeSpaceForTests();
    if (available < 0) {
        const QStorageInfo storage(folder);
        available = storage.isValid() ? storage.bytesAvailable() : -1;
    }
    if (available >= 0 && needed > available - kSpareRoom) {
        Error error(Failure::NoSpace, "no room on the disk for the backup's data");
        error.needed = needed + kSpareRoom;
        error.available = available;
        throw error;
    }
}

bool systemForbids(const QString& name) {
#ifdef Q_OS_WIN
    return SafeFileName(name) != name;
#else
    Q_UNUSED(name);
    return false;
#endif
}

// The path for an entry in the incoming folder: under its own name, or under a safe one where the
// system refuses it (a name too long for the disk, a character the file system forbids).
void placeEntry(const QDir& incoming, const QString& entry, QFile& out, QList<Renamed>& renamed) {
    const QStringList parts = entry.split(QLatin1Char('/'));
    QDir folder = incoming;
    QStringList local;
    // The first part is one of our data folders; the folders below it are the user's.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        QString name = parts[i];
        if (i > 0 && (systemForbids(name) || (!folder.exists(name) && !folder.mkdir(name))))
            name = SafeFileName(name);
        if (!folder.exists(name) && !folder.mkdir(name))
            throw Error(Failure::Restore, "a folder cannot be created");
        local << name;
        folder.setPath(folder.filePath(name));
    }
    QString name = parts.last();
    out.setFileName(folder.filePath(name));
    if (systemForbids(name) || !out.open(QIODevice::WriteOnly)) {
        if (parts.size() == 1)
            throw Error(Failure::Restore, "a data file cannot be extracted");
        name = QFileInfo(FreePath(folder.path(), SafeFileName(name))).fileName();
        out.setFileName(folder.filePath(name));
        if (!out.open(QIODevice::WriteOnly))
            throw Error(Failure::Restore, "an entry cannot be extracted");
    }
    local << name;
    if (const QString path = local.join(QLatin1Char('/')); path != entry)
        renamed.append({entry, path});
}

void extractCurrent(ZipReader& zip, const ZipEntry& info, const QDir& incoming, qint64& done, qint64 total,
                    const Progress& progress, QList<Renamed>& renamed) {
    QFile out;
    placeEntry(incoming, info.name, out, renamed);
    const bool whole = zip.readCurrent([&](QByteArrayView piece) {
        if (out.write(piece.data(), piece.size()) != piece.size())
            throw Error(Failure::Restore, "an entry cannot be written");
        done += piece.size();
        if (progress && !progress(done, total))
            throw Error(Failure::Cancelled, "cancelled");
    });
    if (!whole)
        throw Error(Failure::Damaged, "an entry does not read back whole");
    out.setFileTime(info.modified, QFileDevice::FileModificationTime);
    // On the disk itself before the current data are let go.
    if (!out.flush() || !DiskWrites::sync(out.handle()))
        throw Error(Failure::Restore, "an entry cannot be written");
    out.close();
    if (out.error() != QFileDevice::NoError)
        throw Error(Failure::Restore, "an entry cannot be written");
}

// Every entry of the zip into the incoming folder, synced, files and folders; the data folders
// exist there even when empty. Returns the entries brought back under another name.
QList<Renamed> extractAll(const QString& zipPath, const Places& places, Steps& steps,
                          const Progress& progress) {
    ZipReader zip(zipPath);
    QList<ZipEntry> infos;
    if (!zip.forEach([&infos](const ZipEntry& info) { infos.append(info); }))
        throw Error(Failure::Damaged, "the zip's directory cannot be read");
    qint64 total = 0;
    for (const ZipEntry& info : std::as_const(infos)) {
        const EntryKind kind = ClassifyEntry(info.name);
        if (kind == EntryKind::Unsafe)
            throw Error(Failure::UnsafePath, "an entry would land outside the program folder");
        if (kind == EntryKind::Foreign)
            throw Error(Failure::NotOurs, "an entry our backups never hold");
        CheckEntrySize(info.name, info.size, info.compressedSize);
        total += info.size;
    }
    checkRoom(total, places.program.path());

    const QDir incoming(places.incoming);
    QList<Renamed> renamed;
    qint64 done = 0;
    const bool walked = zip.forEach([&](const ZipEntry& info) {
        if (info.name == ManifestName() || info.name.endsWith(QLatin1Char('/')))
            return;
        extractCurrent(zip, info, incoming, done, total, progress, renamed);
        steps.next(false);
    });
    if (!walked)
        throw Error(Failure::Damaged, "the zip cannot be walked to its end");
    for (const QString& folder : DataFolders()) {
        if (!incoming.mkpath(folder))
            throw Error(Failure::Restore, "a folder cannot be created");
    }
    QStringList folders{incoming.path()};
    QDirIterator it(incoming.path(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << it.next();
    for (const QString& folder : std::as_const(folders)) {
        if (!DiskWrites::syncFolder(folder))
            throw Error(Failure::Restore, "a folder cannot be written");
    }
    return renamed;
}

// Leaves the state folder when the restore ends without a swap in progress, however it ends.
class StateFolderCleanup {
public:
    StateFolderCleanup(const Places& places, StateLock& lock) : m_places(places), m_lock(lock) {}
    ~StateFolderCleanup() {
        if (!QFile::exists(m_places.state))
            dropStateFolder(m_places, m_lock);
    }
    StateFolderCleanup(const StateFolderCleanup&) = delete;
    StateFolderCleanup& operator=(const StateFolderCleanup&) = delete;

private:
    const Places& m_places;
    StateLock& m_lock;
};
} // namespace

QString StateFolder(const QString& programFolder) {
    return QDir(programFolder).filePath(kStateFolder);
}

QString PreviousDataFolder(const QString& programFolder) {
    return QDir(StateFolder(programFolder)).filePath(QStringLiteral("precedenti"));
}

void WatchRestoreStepsForTests(std::function<void(int step, bool swapping)> watch) {
    stepWatch() = std::move(watch);
}

void SetFreeSpaceForTests(qint64 bytes) {
    freeSpaceForTests() = bytes;
}

Recovery FinishInterruptedRestore(const QString& programFolder) {
    const Places places(programFolder);
    if (!QFileInfo(places.folder).isDir())
        return Recovery::Nothing;
    StateLock lock(places.lock);
    if (lock.busy())
        return Recovery::Busy;
    if (!lock.held())
        return Recovery::Failed;
    const Recovery recovery = recover(places);
    if (recovery != Recovery::Failed)
        dropStateFolder(places, lock);
    return recovery;
}

QList<Renamed> RestoreBackup(const QString& zipPath, const QString& programFolder, const Progress& progress) {
    const Places places(programFolder);
    if (!QDir().mkpath(places.folder))
        throw Error(Failure::Restore, "the program folder cannot be written");
    StateLock lock(places.lock);
    if (lock.busy())
        throw Error(Failure::Busy, "another restore is at work in this folder");
    if (!lock.held())
        throw Error(Failure::Restore, "the program folder cannot be written");
    const StateFolderCleanup cleanup(places, lock);
    if (recover(places) == Recovery::Failed)
        throw Error(Failure::NotPutBack, "an interrupted restore cannot be finished", places.previous);

    Steps steps;
    if (!QDir().mkpath(places.incoming) || !QDir().mkpath(places.previous))
        throw Error(Failure::Restore, "the program folder cannot be written");
    const QList<Renamed> renamed = extractAll(zipPath, places, steps, progress);

    State state;
    for (const QString& item : swapItems()) {
        if (present(places.program.filePath(item)))
            state.before << item;
        if (present(QDir(places.incoming).filePath(item)))
            state.after << item;
    }
    if (!DiskWrites::syncFolder(places.folder) || !DiskWrites::syncFolder(places.program.path()))
        throw Error(Failure::Restore, "the program folder cannot be written");
    writeState(places, state);
    try {
        const ArchiveLocks locks(places.program);
        swapForward(places, state, &steps);
    } catch (const Error&) {
        // Turned back for good: a kill from here on puts the previous data back at the next start.
        try {
            state.direction = Direction::Back;
            writeState(places, state);
            swapBack(places, state, &steps);
        } catch (const Error&) {
            throw Error(Failure::NotPutBack, "the previous data cannot all be put back", places.previous);
        }
        endSwap(places);
        throw;
    }
    // The backup's data are in place and on the disk; a state file that cannot be removed now
    // only makes the next start finish what is already finished.
    endSwap(places);
    return renamed;
}

} // namespace Backup
