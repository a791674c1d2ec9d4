#pragma once
// What a backup of the program's data holds and how its files are named: the two archives, the
// photo folders, the attachments, the password file and the program's settings, all relative to
// the program folder, plus a small description of the backup itself. Pure rules, no file access.

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>

namespace Backup {

// Files directly in the program folder, and folders whose every file is carried.
const QStringList& DataFiles();
const QStringList& DataFolders();
// The entry that marks a zip as one of our backups and says what it holds.
QString ManifestName();

struct Counts {
    int shooters = 0;
    int weapons = 0;
    int files = 0; // data files carried, the description not included
    bool operator==(const Counts&) const = default;
};

struct Manifest {
    QDateTime made;
    Counts counts;
};
QByteArray WriteManifest(const Manifest& manifest);
// Nothing when the text is not a description we wrote.
std::optional<Manifest> ReadManifest(QByteArrayView text);

// "Radavadi-backup-2026-12-17-1030.zip"
QString FileName(const QDateTime& made);
// The copy of the current data written just before a restore.
QString SafetyFileName(const QDateTime& made);
// The path of fileName in folder, or of "name (2).zip", "name (3).zip", ... when it is taken.
QString FreePath(const QString& folder, const QString& fileName);

enum class EntryKind {
    Ours,    // the description, a data file, or a file in a data folder
    Unsafe,  // would land outside the program folder: "../", an absolute name, a drive, a backslash
    Foreign, // a name our backups never hold
};
EntryKind ClassifyEntry(const QString& name);

// Archive entries with their record size, for the size check.
int RecordSize(const QString& entry); // 0 when the entry is not an archive
// Sets the count of cards an archive entry of `size` bytes holds; other entries count no card.
void CountCards(Counts& counts, const QString& entry, qint64 size);
// Pictures and other compressed files are stored as they are, the rest compressed.
bool StoredAsIs(const QString& entry);

enum class Failure {
    Cancelled,  // the user pressed "Annulla"
    Write,      // the backup could not be written in full
    NotOurs,    // not a zip, or not one of our backups
    Damaged,    // an entry unreadable, truncated, or not what the description says
    UnsafePath, // an entry that would land outside the program folder
    WrongSize,  // an archive that is not a whole number of records
    Restore,    // the restore itself failed; the current data were put back
};

class Error : public std::runtime_error {
public:
    Error(Failure failure, const char* what) : std::runtime_error(what), m_failure(failure) {}
    Failure failure() const { return m_failure; }

private:
    Failure m_failure;
};

// Told how much of the work is done; answers false to stop it (Failure::Cancelled).
using Progress = std::function<bool(qint64 done, qint64 total)>;

} // namespace Backup

namespace Backup {
// The key of the program's settings that keeps the date of the last backup.
QString LastBackupKey();
// The start menu's reminder line for the stored date of the last backup (as kept in the settings):
// empty while that backup is at most 30 days old.
QString ReminderText(const QVariant& lastBackup, const QDate& today);
} // namespace Backup
