/*
 * Checks a backup zip from end to end without unpacking it to disk, and returns its manifest and
 * the names of its files. A first pass over the zip's directory judges the names; a second reads
 * every entry, which tests the checksums and counts files and cards. The manifest must agree with
 * those counts. Any problem is thrown as an Error whose kind tells a foreign file from a damaged
 * one.
 */
#include "backup/backupreader.h"

#include "archive/records.h"

#include <QFile>
#include <QSet>
#include <quazip.h>
#include <quazipfile.h>

namespace Backup {
namespace {
constexpr qint64 kChunk = 1 << 20;

// Two bytes tell a file that was never a zip from a broken one: a text file is refused here as
// NotOurs, while a zip cut short passes and fails later as Damaged. A file that cannot be opened
// also gives false.
bool looksLikeZip(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "PK";
}

// Reads the current entry to its end; its size, and whether its checksum and size held.
std::optional<qint64> readEntry(QuaZip& zip, QByteArray* keep, qint64& done, qint64 total,
                                const Progress& progress) {
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 size = 0;
    for (;;) {
        const qint64 read = entry.read(buffer.data(), kChunk);
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        size += read;
        done += read;
        // Bounds what is held in memory: once 4096 bytes are kept, later chunks are read and
        // checked but no longer stored.
        if (keep && keep->size() < 4096)
            keep->append(buffer.constData(), read);
        if (progress && !progress(done, total))
            throw Error(Failure::Cancelled, "cancelled");
    }
    entry.close();
    // The zip library compares the checksum when an entry that was read to its end is closed, so
    // the error is looked at after close and not before.
    if (entry.getZipError() != UNZ_OK)
        return std::nullopt;
    return size;
}
} // namespace

Inspection InspectBackup(const QString& zipPath, const Progress& progress) {
    if (!looksLikeZip(zipPath))
        throw Error(Failure::NotOurs, "not a zip");
    QuaZip zip(zipPath);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdUnzip))
        throw Error(Failure::Damaged, "the zip's directory cannot be read");
    const QList<QuaZipFileInfo64> infos = zip.getFileInfoList64();
    // The list alone cannot show that the directory walk failed, so the error code is asked as
    // well.
    if (zip.getZipError() != UNZ_OK)
        throw Error(Failure::Damaged, "the zip's directory cannot be read");

    // Names first: a dangerous or foreign name refuses the zip before a byte is read.
    Inspection inspection;
    QSet<QString> seen;
    bool hasManifest = false;
    qint64 total = 0;
    for (const QuaZipFileInfo64& info : infos) {
        const EntryKind kind = ClassifyEntry(info.name);
        if (kind == EntryKind::Unsafe)
            throw Error(Failure::UnsafePath, "an entry would land outside the program folder");
        if (kind == EntryKind::Foreign)
            throw Error(Failure::NotOurs, "an entry our backups never hold");
        if (seen.contains(info.name))
            throw Error(Failure::Damaged, "an entry is there twice");
        seen.insert(info.name);
        // Sum of the sizes the directory declares, used here only as the total for progress.
        total += static_cast<qint64>(info.uncompressedSize);
        if (info.name == ManifestName())
            hasManifest = true;
        else if (!info.name.endsWith(QLatin1Char('/')))
            inspection.entries.append(info.name);
    }
    if (!hasManifest)
        throw Error(Failure::NotOurs, "no description");

    std::optional<Manifest> manifest;
    Counts found;
    qint64 done = 0;
    // The manifest may sit anywhere in the zip, so the counts are gathered first and compared
    // after the loop.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            throw Error(Failure::Damaged, "an entry cannot be read");
        const bool isManifest = info.name == ManifestName();
        QByteArray text;
        const std::optional<qint64> size =
            readEntry(zip, isManifest ? &text : nullptr, done, total, progress);
        // The bytes actually read must match the declared size too, not just the checksum.
        if (!size || *size != static_cast<qint64>(info.uncompressedSize))
            throw Error(Failure::Damaged, "an entry does not read back whole");
        if (isManifest) {
            manifest = ReadManifest(text);
            if (!manifest)
                throw Error(Failure::NotOurs, "the description is not ours");
            continue;
        }
        if (info.name.endsWith(QLatin1Char('/')))
            continue;
        ++found.files;
        // A record size of 0 marks an ordinary file, which is counted but not split into cards.
        if (const int record = RecordSize(info.name)) {
            // With records of 3349 bytes, 6698 bytes are 2 cards, while 6700 leave 2 bytes over
            // and are refused.
            if (*size % record != 0)
                throw Error(Failure::WrongSize, "an archive is not a whole number of records");
            const bool shooters = info.name == QLatin1String(TSchedaTiratore::Layout::FileName);
            (shooters ? found.shooters : found.weapons) = static_cast<int>(*size / record);
        }
    }
    // goToNextFile returns false both at the end and on an error; only the error code tells them
    // apart.
    if (zip.getZipError() != UNZ_OK)
        throw Error(Failure::Damaged, "the zip cannot be walked to its end");
    if (!manifest || !(manifest->counts == found))
        throw Error(Failure::Damaged, "the zip does not hold what its description says");
    inspection.manifest = *manifest;
    return inspection;
}

} // namespace Backup
