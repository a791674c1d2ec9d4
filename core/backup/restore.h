#pragma once
// Puts a backup's data in place of the program's current data, all or nothing even across a kill
// or a power cut. The backup is first extracted, and synced, into ".Radavadi-ripristino/nuovi" in
// the program folder; then a small state file there records which files and folders each side has
// and which way the swap goes, and only then are the current files and folders moved aside into
// ".Radavadi-ripristino/precedenti" and the new ones moved in, one rename each, every rename
// synced. Removing the state file is the moment the restore is done. A failure on the way turns
// the swap back; a restore cut short by a kill is finished at the next start (or before the next
// backup or restore), or turned back if it was already turning back.

#include "core/backup/backupcontents.h"

#include <functional>

namespace Backup {

// A file of the backup brought back under another name, because the file system refuses its own.
struct Renamed {
    QString entry; // as the backup holds it: "Documenti_Allegati/a:b.pdf"
    QString local; // as it is now, relative to the program folder
    bool operator==(const Renamed&) const = default;
};

// Throws Error (NoSpace, TooLarge, Busy, Restore, NotPutBack, Cancelled, or what the zip's entries
// show: Damaged, UnsafePath, NotOurs). "Annulla" is heeded while the backup is extracted, not once
// the swap has started. Returns the files brought back under another name.
QList<Renamed> RestoreBackup(const QString& zipPath, const QString& programFolder,
                             const Progress& progress = {});

// What became of a restore that a kill or a power cut interrupted.
enum class Recovery {
    Nothing,  // there was none
    Finished, // the backup's data are now in place
    PutBack,  // the data as they were before that restore are back in place
    Busy,     // another copy of the program is restoring right now
    Failed,   // it could not be finished: the data wait in StateFolder() for the next attempt
};
// Finishes or turns back a restore cut short in the program folder, and removes what a restore
// left there. Called at start-up before anything opens an archive, and before a backup or a restore.
Recovery FinishInterruptedRestore(const QString& programFolder);

// The folder that holds a restore in progress, and the data it moved aside.
QString StateFolder(const QString& programFolder);
QString PreviousDataFolder(const QString& programFolder);

// Tests only: called before each step of a restore (an entry extracted, a file or folder moved),
// counted from 1, with whether the swap has begun; what it throws fails the restore there, as a
// failing disk would. An empty function turns it off.
void WatchRestoreStepsForTests(std::function<void(int step, bool swapping)> watch);
// Tests only: the free bytes the program folder's disk is taken to have; -1 asks the disk again.
void SetFreeSpaceForTests(qint64 bytes);

} // namespace Backup
