#pragma once
// Writes a backup zip of the program's data, reads it back and checks every entry, and only then
// gives it its name: a failure (a full disk, a folder that cannot be written, "Annulla") leaves no
// file under the chosen name.

#include "core/backup/backupcontents.h"

namespace Backup {

// The data files of the program folder as backup entries ("Anagrafica/Scheda_Tiratore_1.jpg", ...),
// each with its full path, in a steady order.
struct Source {
    QString entry;
    QString path;
    qint64 size; // for an archive, only its whole records
};
QList<Source> DataSources(const QString& programFolder);

// Throws Error (Write, Cancelled). Returns what the backup holds.
Counts WriteBackup(const QString& programFolder, const QString& target, const QDateTime& made,
                   const Progress& progress = {});

} // namespace Backup
