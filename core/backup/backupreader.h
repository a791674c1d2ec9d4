#pragma once
// Checks a backup zip before anything is restored from it: that it is one of ours, that every entry
// reads back whole (its checksum and size match), that no entry would land outside the program
// folder, and that each archive is a whole number of records.

#include "core/backup/backupcontents.h"

namespace Backup {

struct Inspection {
    Manifest manifest;
    QStringList entries; // the data entries, the description not included
};

// Throws Error (NotOurs, Damaged, UnsafePath, WrongSize, TooLarge, Cancelled).
Inspection InspectBackup(const QString& zipPath, const Progress& progress = {});

} // namespace Backup
