#include "core/backup/backupwriter.h"

#include "archive/diskwrites.h"
#include "archive/nativefile.h"
#include "archive/recordfile.h"
#include "core/backup/backupreader.h"
#include "core/backup/restore.h"
#include "core/backup/zipfile.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

namespace Backup {
namespace {
constexpr qint64 kChunk = 1 << 20;

// Copies size bytes from in into a new entry of the zip.
void addEntry(ZipWriter& zip, const Source& source, QIODevice& in, qint64& done, qint64 total,
              const Progress& progress) {
    if (!in.open(QIODevice::ReadOnly))
        throw Error(Failure::Read, "a data file cannot be read");
    const QFileInfo file(source.path);
    if (!zip.openEntry(source.entry, file.lastModified(), StoredAsIs(source.entry), file.permissions()))
        throw Error(Failure::Write, "an entry cannot be added");
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (qint64 left = source.size; left > 0;) {
        const qint64 read = in.read(buffer.data(), std::min(left, kChunk));
        if (read <= 0)
            throw Error(Failure::Write, "a data file ended early");
        if (!zip.write(QByteArrayView(buffer.constData(), read)))
            throw Error(Failure::Write, "the zip cannot be written");
        left -= read;
        done += read;
        if (progress && !progress(done, total))
            throw Error(Failure::Cancelled, "cancelled");
    }
    if (!zip.closeEntry())
        throw Error(Failure::Write, "the zip cannot be written");
}

void addManifest(ZipWriter& zip, const Manifest& manifest) {
    if (!zip.openEntry(ManifestName(), manifest.made, false) || !zip.write(WriteManifest(manifest)) ||
        !zip.closeEntry())
        throw Error(Failure::Write, "the zip cannot be written");
}

// The archives' whole records by entry, read together at one moment; an archive gone meanwhile
// leaves the list.
QHash<QString, QByteArray> readArchives(QList<Source>& files) {
    std::vector<std::unique_ptr<RecordFile>> archives;
    QList<RecordFile*> reading;
    QList<qsizetype> at;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (const int record = RecordSize(files[i].entry)) {
            archives.push_back(std::make_unique<RecordFile>(files[i].path, record));
            reading.append(archives.back().get());
            at.append(i);
        }
    }
    QList<std::optional<QByteArray>> records;
    try {
        records = RecordFile::ReadAtOneMoment(reading);
    } catch (const ArchiveError&) {
        throw Error(Failure::Read, "an archive cannot be read");
    }
    QHash<QString, QByteArray> held;
    for (qsizetype k = at.size() - 1; k >= 0; --k) {
        if (!records[k]) {
            files.removeAt(at[k]);
            continue;
        }
        files[at[k]].size = records[k]->size();
        held.insert(files[at[k]].entry, *records[k]);
    }
    return held;
}

// The hidden file a backup is written into, ".<name>-XXXXXX.part" beside its target. It is made with
// the umask's mode, as any file the user saves, and locked while it lives: the lock is what tells a
// later backup that no one writes it any more. Removed on leaving, unless it took its name.
class PartFile {
public:
    explicit PartFile(const QString& target) : m_target(QFileInfo(target).absoluteFilePath()) {
        const QFileInfo final(m_target);
        static const QByteArray letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            QString tag;
            for (int i = 0; i < 6; ++i)
                tag += QLatin1Char(letters[QRandomGenerator::global()->bounded(letters.size())]);
            m_path = QDir(final.absolutePath())
                         .filePath(QLatin1Char('.') + final.fileName() + QLatin1Char('-') + tag +
                                   QStringLiteral(".part"));
            m_fd = NativeFile::open(m_path, NativeFile::Mode::CreateNew);
            if (m_fd < 0 && errno != EEXIST)
                break;
            if (m_fd >= 0 && !lockedInPlace()) {
                NativeFile::close(m_fd); // a sweep took it between its making and the lock: another name
                m_fd = -1;
            }
        }
        if (m_fd < 0)
            throw Error(Failure::Write, "the target folder cannot be written");
    }
    ~PartFile() {
        if (!m_named)
            NativeFile::remove(m_path);
        NativeFile::close(m_fd);
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    const QString& path() const { return m_path; }

    // Synced before the rename and its folder after it, as every card write is: a power cut then
    // leaves the whole zip under its name, or none.
    void takeName() {
        if (!DiskWrites::sync(m_fd))
            throw Error(Failure::Write, "the zip does not reach the disk");
        if (!NativeFile::rename(m_path, m_target))
            throw Error(Failure::Write, "the backup could not take its name");
        m_named = true;
        if (!DiskWrites::syncFolder(QFileInfo(m_target).absolutePath())) {
            NativeFile::remove(m_target);
            throw Error(Failure::Write, "the backup's name does not reach the disk");
        }
    }

private:
    // A file system without such locks (some network shares) goes without: no sweep removes there.
    bool lockedInPlace() const {
        if (!NativeFile::lockOpenFile(m_fd, NativeFile::Wait::Yes))
            return errno == EOPNOTSUPP || errno == ENOLCK || errno == EINVAL;
        return NativeFile::stillNamed(m_fd, m_path);
    }

    QString m_target;
    QString m_path;
    int m_fd = -1;
    bool m_named = false;
};
} // namespace

Sources DataSources(const QString& programFolder) {
    const QDir folder(programFolder);
    Sources sources;
    for (const QString& name : DataFiles()) {
        const QFileInfo file(folder.filePath(name));
        if (!file.isFile())
            continue;
        qint64 size = file.size();
        // A trailing piece shorter than a record is never a card: it is left out.
        if (const int record = RecordSize(name))
            size -= size % record;
        sources.files.append({name, file.absoluteFilePath(), size});
    }
    for (const QString& name : DataFolders()) {
        QList<Source> inFolder;
        QDirIterator it(folder.filePath(name),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            const QString entry = folder.relativeFilePath(file.absoluteFilePath());
            if (file.isSymLink())
                sources.links.append(entry);
            else if (file.isFile())
                inFolder.append({entry, file.absoluteFilePath(), file.size()});
        }
        std::sort(inFolder.begin(), inFolder.end(),
                  [](const Source& a, const Source& b) { return a.entry < b.entry; });
        sources.files += inFolder;
    }
    sources.links.sort();
    return sources;
}

Written WriteBackup(const QString& programFolder, const QString& target, const QDateTime& made,
                    const Progress& progress) {
    // A restore cut short ends first, one way or the other: a backup never holds half of each.
    const Recovery recovery = FinishInterruptedRestore(programFolder);
    if (recovery == Recovery::Busy)
        throw Error(Failure::Busy, "a restore is at work in this folder");
    if (recovery == Recovery::Failed)
        throw Error(Failure::Write, "an interrupted restore cannot be finished");
    Sources sources = DataSources(programFolder);
    QHash<QString, QByteArray> archives = readArchives(sources.files);
    Manifest manifest{made, {0, 0, static_cast<int>(sources.files.size())}};
    qint64 total = 0;
    for (const Source& source : sources.files) {
        total += source.size;
        CountCards(manifest.counts, source.entry, source.size);
    }

    RemoveStaleParts(QFileInfo(target).absolutePath());
    PartFile partial(target);

    // Written, then read back whole: progress runs over both passes.
    qint64 done = 0;
    {
        ZipWriter zip(partial.path());
        if (!zip.isOpen())
            throw Error(Failure::Write, "the zip cannot be created");
        addManifest(zip, manifest);
        for (const Source& source : sources.files) {
            QFile file(source.path);
            QBuffer held;
            QIODevice* in = &file;
            // An archive's copy is let go as soon as its entry is written.
            if (archives.contains(source.entry)) {
                held.setData(archives.take(source.entry));
                in = &held;
            }
            addEntry(zip, source, *in, done, 2 * total, progress);
        }
        if (!zip.close())
            throw Error(Failure::Write, "the zip cannot be completed");
    }
    try {
        const Inspection check = InspectBackup(partial.path(), [&](qint64 read, qint64) {
            return !progress || progress(total + read, 2 * total);
        });
        if (!(check.manifest.counts == manifest.counts))
            throw Error(Failure::Write, "the zip does not read back as written");
    } catch (const Error& error) {
        if (error.failure() == Failure::Cancelled)
            throw;
        throw Error(Failure::Write, "the zip does not read back as written");
    }
    partial.takeName();
    return {manifest.counts, sources.links};
}

void RemoveStaleParts(const QString& folder) {
    static const QRegularExpression ours(QStringLiteral("^\\..+\\.zip-[A-Za-z0-9]{6}\\.part$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!ours.match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        const int fd = NativeFile::open(path, NativeFile::Mode::ReadOnly);
        if (fd < 0)
            continue;
        // Its writer holds the lock until it ends: a lock we get means a backup killed or crashed.
        if (NativeFile::stillNamed(fd, path) && NativeFile::lockOpenFile(fd, NativeFile::Wait::No) &&
            NativeFile::stillNamed(fd, path))
            NativeFile::remove(path);
        NativeFile::close(fd);
    }
}

} // namespace Backup
