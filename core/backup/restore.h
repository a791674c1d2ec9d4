#pragma once
// Puts a backup's data in place of the program's current data. The backup is first extracted into
// a temporary folder inside the program folder; only when every entry is out whole are the current
// files and folders moved aside and the new ones moved in, one rename each. A failure on the way
// moves everything back, so the current data stay whole.

#include "core/backup/backupcontents.h"

namespace Backup {

// Throws Error (Restore, Cancelled, or what the zip's entries show: Damaged, UnsafePath, NotOurs).
// "Annulla" is heeded while the backup is extracted, not once the swap has started.
void RestoreBackup(const QString& zipPath, const QString& programFolder, const Progress& progress = {});

// Tests only: the restore fails as if the disk did at its n-th step (an entry extracted or a file
// or folder moved, counted from 1); 0 turns it off.
void FailRestoreAtStepForTests(int step);

} // namespace Backup
