#include "core/backup/restore.h"

#include "core/backup/zipfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace Backup {
namespace {
int failAtStep = 0;

// Counts the steps of one restore for the test seam.
class Steps {
public:
    void next() {
        if (++m_done == failAtStep)
            throw Error(Failure::Restore, "interrupted for a test");
    }

private:
    int m_done = 0;
};

void extractCurrent(ZipReader& zip, const ZipEntry& info, const QDir& staging, qint64& done, qint64 total,
                    const Progress& progress) {
    const QString path = staging.filePath(info.name);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw Error(Failure::Restore, "a folder cannot be created");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(Failure::Restore, "an entry cannot be extracted");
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
    if (!out.flush())
        throw Error(Failure::Restore, "an entry cannot be written");
    out.close();
    if (out.error() != QFileDevice::NoError)
        throw Error(Failure::Restore, "an entry cannot be written");
}

// Every entry of the zip into the staging folder; the data folders exist there even when empty.
void extractAll(const QString& zipPath, const QDir& staging, Steps& steps, const Progress& progress) {
    ZipReader zip(zipPath);
    qint64 total = 0;
    if (!zip.forEach([&total](const ZipEntry& info) { total += info.size; }))
        throw Error(Failure::Damaged, "the zip's directory cannot be read");
    qint64 done = 0;
    const bool walked = zip.forEach([&](const ZipEntry& info) {
        const EntryKind kind = ClassifyEntry(info.name);
        if (kind == EntryKind::Unsafe)
            throw Error(Failure::UnsafePath, "an entry would land outside the program folder");
        if (kind == EntryKind::Foreign)
            throw Error(Failure::NotOurs, "an entry our backups never hold");
        if (info.name == ManifestName() || info.name.endsWith(QLatin1Char('/')))
            return;
        extractCurrent(zip, info, staging, done, total, progress);
        steps.next();
    });
    if (!walked)
        throw Error(Failure::Damaged, "the zip cannot be walked to its end");
    for (const QString& folder : DataFolders()) {
        if (!staging.mkpath(folder))
            throw Error(Failure::Restore, "a folder cannot be created");
    }
}

bool move(const QString& from, const QString& to) {
    return QFileInfo::exists(from) && QDir().rename(from, to);
}

// Moves the current data aside and the staged data in, item by item; undoes every move on failure.
void swapIn(const QDir& program, const QDir& staging, const QDir& retired, Steps& steps) {
    struct Move {
        QString from;
        QString to;
    };
    QList<Move> done;
    try {
        for (const QString& item : DataFiles() + DataFolders()) {
            const QString current = program.filePath(item);
            if (QFileInfo::exists(current)) {
                steps.next();
                if (!move(current, retired.filePath(item)))
                    throw Error(Failure::Restore, "the current data cannot be moved aside");
                done.append({current, retired.filePath(item)});
            }
            if (QFileInfo::exists(staging.filePath(item))) {
                steps.next();
                if (!move(staging.filePath(item), current))
                    throw Error(Failure::Restore, "the restored data cannot be moved in");
                done.append({staging.filePath(item), current});
            }
        }
    } catch (const Error&) {
        for (auto it = done.crbegin(); it != done.crend(); ++it)
            move(it->to, it->from);
        throw;
    }
}
} // namespace

void FailRestoreAtStepForTests(int step) {
    failAtStep = step;
}

void RestoreBackup(const QString& zipPath, const QString& programFolder, const Progress& progress) {
    const QDir program(programFolder);
    Steps steps;
    QTemporaryDir staging(program.filePath(QStringLiteral(".Radavadi-ripristino-XXXXXX")));
    if (!staging.isValid())
        throw Error(Failure::Restore, "the program folder cannot be written");
    extractAll(zipPath, QDir(staging.path()), steps, progress);

    // The current data wait here until the new data are all in place.
    QTemporaryDir retiredDir(program.filePath(QStringLiteral(".Radavadi-precedenti-XXXXXX")));
    if (!retiredDir.isValid())
        throw Error(Failure::Restore, "the program folder cannot be written");
    retiredDir.setAutoRemove(false);
    const QDir retired(retiredDir.path());
    try {
        swapIn(program, QDir(staging.path()), retired, steps);
    } catch (const Error&) {
        // Everything moved back: the folder is empty unless a move back failed, and then it holds
        // the only copy of some current data, so it stays.
        retired.rmdir(retired.path());
        throw;
    }
    QDir(retired.path()).removeRecursively();
}

} // namespace Backup
