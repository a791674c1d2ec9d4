/*
 * Goes over the zip twice. The first pass judges names, duplicates and declared sizes from the
 * entry list; the second unpacks each entry through readEntry and tallies files and cards. That
 * tally is compared with the description after the walk, so the description may stand anywhere in
 * the zip. Each refusal is thrown as an Error whose Failure tells the caller what was wrong.
 */
#include "core/backup/backupreader.h"

#include "archive/records.h"
#include "core/backup/zipfile.h"

#include <QFile>
#include <QSet>

namespace Backup {
namespace {
// Zip files begin with "PK", so another kind of file, or one that cannot be opened, is refused as
// NotOurs rather than Damaged.
bool looksLikeZip(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "PK";
}

// Reads the entry being visited to its end; its size, and whether its checksum held.
std::optional<qint64> readEntry(ZipReader& zip, QByteArray* keep, qint64& done, qint64 total,
                                const Progress& progress) {
    qint64 size = 0;
    const bool whole = zip.readCurrent([&](QByteArrayView piece) {
        size += piece.size();
        done += piece.size();
        // The limit is tested before appending, so the kept text may pass 4096 bytes by part of
        // one piece, but a huge description cannot fill the memory.
        if (keep && keep->size() < 4096)
            keep->append(piece);
        if (progress && !progress(done, total))
            throw Error(Failure::Cancelled, "cancelled");
    });
    if (!whole)
        return std::nullopt;
    return size;
}
} // namespace

Inspection InspectBackup(const QString& zipPath, const Progress& progress) {
    if (!looksLikeZip(zipPath))
        throw Error(Failure::NotOurs, "not a zip");
    ZipReader zip(zipPath);
    QList<ZipEntry> infos;
    if (!zip.forEach([&infos](const ZipEntry& info) { infos.append(info); }))
        throw Error(Failure::Damaged, "the zip's directory cannot be read");

    // Names first: a dangerous or foreign name refuses the zip before a byte is read.
    Inspection inspection;
    QSet<QString> seen;
    bool hasManifest = false;
    qint64 total = 0;
    for (const ZipEntry& info : infos) {
        const EntryKind kind = ClassifyEntry(info.name);
        if (kind == EntryKind::Unsafe)
            throw Error(Failure::UnsafePath, "an entry would land outside the program folder");
        if (kind == EntryKind::Foreign)
            throw Error(Failure::NotOurs, "an entry our backups never hold");
        if (seen.contains(info.name))
            throw Error(Failure::Damaged, "an entry is there twice");
        seen.insert(info.name);
        // Sizes are still the declared ones here; the second pass holds the bytes read against
        // them.
        CheckEntrySize(info.name, info.size, info.compressedSize);
        total += info.size;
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
    const bool walked = zip.forEach([&](const ZipEntry& info) {
        const bool isManifest = info.name == ManifestName();
        QByteArray text;
        const std::optional<qint64> size =
            readEntry(zip, isManifest ? &text : nullptr, done, total, progress);
        // The declared size was used for the limits and for the progress total, so an entry that
        // unpacks to another length is refused even when its checksum held.
        if (!size || *size != info.size)
            throw Error(Failure::Damaged, "an entry does not read back whole");
        if (isManifest) {
            manifest = ReadManifest(text);
            if (!manifest)
                throw Error(Failure::NotOurs, "the description is not ours");
            return;
        }
        if (info.name.endsWith(QLatin1Char('/')))
            return;
        // Archives count as files too, but the description and folder entries have already
        // returned, to match what the description counts.
        ++found.files;
        if (const int record = RecordSize(info.name)) {
            if (*size % record != 0)
                throw Error(Failure::WrongSize, "an archive is not a whole number of records");
            CountCards(found, info.name, *size);
        }
    });
    if (!walked)
        throw Error(Failure::Damaged, "the zip cannot be walked to its end");
    // Shooters, weapons and files must all agree: a description with File=5 over four data files
    // is refused, although each of the four reads back whole.
    if (!manifest || !(manifest->counts == found))
        throw Error(Failure::Damaged, "the zip does not hold what its description says");
    inspection.manifest = *manifest;
    return inspection;
}

} // namespace Backup
