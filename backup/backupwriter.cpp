/*
 * Gathers the program's data files and writes them, after a manifest with their counts, into a new
 * zip. The zip is built under a temporary name in the target folder, read back through
 * InspectBackup and only then given its final name, so an existing backup there stays until its
 * replacement has been checked. Failures are thrown as Error, and the temporary file is removed on
 * the way out.
 */
#include "backup/backupwriter.h"

#include "archive/nativefile.h"
#include "backup/backupreader.h"
#include "backup/zipfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>

namespace Backup {
namespace {
constexpr qint64 kChunk = 1 << 20;

// Copies size bytes of the file into a new entry of the zip.
void addEntry(ZipWriter& zip, const Source& source, qint64& done, qint64 total, const Progress& progress) {
    QFile in(source.path);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(Failure::Write, "a data file cannot be read");
    const QFileInfo file(source.path);
    if (!zip.openEntry(source.entry, file.lastModified(), StoredAsIs(source.entry), file.permissions()))
        throw Error(Failure::Write, "an entry cannot be added");
    QByteArray buffer(kChunk, Qt::Uninitialized);
    // Copies exactly the size noted by DataSources, so a trailing partial record or bytes added
    // since then stay out. A file that has become shorter is an error, because the manifest
    // already states its cards. An empty file gives an empty entry.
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
    // The calls are chained, so the first one that fails skips the others.
    if (!zip.openEntry(ManifestName(), manifest.made, false) || !zip.write(WriteManifest(manifest)) ||
        !zip.closeEntry())
        throw Error(Failure::Write, "the zip cannot be written");
}
} // namespace

// Sizes are fixed here once; the manifest's counts, the progress total and the copying all rely on
// them.
QList<Source> DataSources(const QString& programFolder) {
    const QDir folder(programFolder);
    QList<Source> sources;
    for (const QString& name : DataFiles()) {
        const QFileInfo file(folder.filePath(name));
        if (!file.isFile())
            continue;
        // With 3349-byte records, a file of 6798 bytes is taken as 6698: 2 cards, with 100 bytes
        // dropped.
        qint64 size = file.size();
        // A trailing piece shorter than a record is never a card: it is left out.
        if (const int record = RecordSize(name))
            size -= size % record;
        sources.append({name, file.absoluteFilePath(), size});
    }
    for (const QString& name : DataFolders()) {
        QList<Source> inFolder;
        QDirIterator it(folder.filePath(name), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            inFolder.append(
                {folder.relativeFilePath(file.absoluteFilePath()), file.absoluteFilePath(), file.size()});
        }
        // The directory iterator promises no order; sorting by entry name makes the order in the
        // zip repeatable.
        std::sort(inFolder.begin(), inFolder.end(),
                  [](const Source& a, const Source& b) { return a.entry < b.entry; });
        sources += inFolder;
    }
    return sources;
}

Counts WriteBackup(const QString& programFolder, const QString& target, const QDateTime& made,
                   const Progress& progress) {
    const QList<Source> sources = DataSources(programFolder);
    // The manifest goes in first, so its counts are worked out from the source list before any
    // data are copied. The file count includes the two card archives but not the manifest, as
    // InspectBackup counts.
    Manifest manifest{made, {0, 0, static_cast<int>(sources.size())}};
    qint64 total = 0;
    for (const Source& source : sources) {
        total += source.size;
        if (const int record = RecordSize(source.entry))
            (source.entry == DataFiles()[0] ? manifest.counts.shooters : manifest.counts.weapons) =
                static_cast<int>(source.size / record);
    }

    const QFileInfo final(target);
    // Made in the target's own folder, so that taking the final name needs no copy between disks.
    // Qt replaces the XXXXXX with characters that make the name unique.
    QTemporaryFile partial(
        QDir(final.absolutePath())
            .filePath(QStringLiteral(".") + final.fileName() + QStringLiteral("-XXXXXX.part")));
    if (!partial.open())
        throw Error(Failure::Write, "the target folder cannot be written");
    // Closing frees the file for ZipWriter to open by name; the object keeps the name and still
    // deletes the file if anything below throws.
    partial.close();

    // Written, then read back whole: progress runs over both passes.
    qint64 done = 0;
    {
        // This block ends the writer's life before the zip is opened again for checking.
        ZipWriter zip(partial.fileName());
        if (!zip.isOpen())
            throw Error(Failure::Write, "the zip cannot be created");
        addManifest(zip, manifest);
        for (const Source& source : sources)
            addEntry(zip, source, done, 2 * total, progress);
        if (!zip.close())
            throw Error(Failure::Write, "the zip cannot be completed");
    }
    try {
        // The check's own total is ignored: with 400 MB of data, writing runs from 0 to 400 of 800
        // and reading back goes on from 400.
        const Inspection check = InspectBackup(partial.fileName(), [&](qint64 read, qint64) {
            return !progress || progress(total + read, 2 * total);
        });
        if (!(check.manifest.counts == manifest.counts))
            throw Error(Failure::Write, "the zip does not read back as written");
    } catch (const Error& error) {
        // A cancel passes through as it is. Other kinds become Write, since Damaged or NotOurs
        // would speak of a backup the user chose, not of one just written.
        if (error.failure() == Failure::Cancelled)
            throw;
        throw Error(Failure::Write, "the zip does not read back as written");
    }

    if (!NativeFile::replace(partial.fileName(), final.absoluteFilePath()))
        throw Error(Failure::Write, "the backup could not take its name");
    // Every throw above leaves automatic removal on, which clears the unfinished zip; from here
    // the file belongs to the user.
    partial.setAutoRemove(false);
    return manifest.counts;
}

} // namespace Backup
