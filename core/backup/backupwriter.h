#pragma once
// Writes a backup zip of the program's data, reads it back and checks every entry, and only then
// gives it its name: a failure (a full disk, a folder that cannot be written, "Annulla") leaves no
// file under the chosen name. The zip is written under a hidden name of ours beside it, which a
// later backup removes if a crash left it there.

#include "core/backup/backupcontents.h"

namespace Backup {

// A data file of the program folder as a backup entry ("Anagrafica/Scheda_Tiratore_1.jpg", ...)
// with its full path.
struct Source {
    QString entry;
    QString path;
    qint64 size; // for an archive, only its whole records
};
// What a backup of the program folder takes, in a steady order, and the symbolic links of the data
// folders, which it leaves out: it holds the files themselves, never what a link points to.
struct Sources {
    QList<Source> files;
    QStringList links; // as entry names
};
Sources DataSources(const QString& programFolder);

struct Written {
    Counts counts;
    QStringList linksLeftOut; // as entry names
};

// Throws Error (Read, Write, Busy, Cancelled). A restore that was cut short is first finished or
// turned back (restore.h). The archives are read together at one moment, with the saves
// of other desks held back only while they are copied. The zip follows the umask, as any file the
// user saves, and reaches the disk before it takes its name.
Written WriteBackup(const QString& programFolder, const QString& target, const QDateTime& made,
                    const Progress& progress = {});

// Removes the hidden files of backups that a crash cut short in folder: only names of ours, and
// only those no backup is writing.
void RemoveStaleParts(const QString& folder);

} // namespace Backup
