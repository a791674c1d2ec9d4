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
             // before the first "/"
    Foreign, // a name our backups never hold
};
// Inside a data folder, ":" and "\\" are ordinary characters of a file's name (files made by hand or
// by older versions); the restore gives such a file a safe name where the system refuses its own.
EntryKind ClassifyEntry(const QString& name);
// The name a file takes when the system refuses its own: the characters Windows forbids in a name
// become "_", and a name too long for the disk is shortened, its extension kept.
QString SafeFileName(const QString& name);

// Sizes no real data file reaches: an archive of more cards than kMostCards (five times the largest
// archive the program is measured with), or an entry over kBigEntry bytes that expands more than
// kMostExpansion times its compressed size (deflate itself cannot pass 1032; only a run of one
// repeated byte comes near it, which no photo or document of that size is).
constexpr qint64 kMostCards = 500000;
constexpr qint64 kBigEntry = qint64(64) << 20;
constexpr qint64 kMostExpansion = 1000;
// Throws Error(TooLarge) for such an entry.
void CheckEntrySize(const QString& name, qint64 size, qint64 compressedSize);

// Archive entries with their record size, for the size check.
int RecordSize(const QString& entry); // 0 when the entry is not an archive
// Sets the count of cards an archive entry of `size` bytes holds; other entries count no card.
void CountCards(Counts& counts, const QString& entry, qint64 size);
// Pictures and other compressed files are stored as they are, the rest compressed.
bool StoredAsIs(const QString& entry);

enum class Failure {
    Cancelled,  // the user pressed "Annulla"
    Read,       // a data file or an archive's journal could not be read: nothing was written
    Write,      // the backup could not be written in full
    NotOurs,    // not a zip, or not one of our backups
    Damaged,    // an entry unreadable, truncated, or not what the description says
    UnsafePath, // an entry that would land outside the program folder
    WrongSize,  // an archive that is not a whole number of records
    TooLarge,   // an entry of a size no real data file has (a zip bomb)
    NoSpace,    // the program folder's disk has no room for the backup's data
    Busy,       // another copy of the program is restoring in the same folder
    Restore,    // the restore itself failed; the current data were put back
    NotPutBack, // the restore failed and some current data could not be put back
};

class Error : public std::runtime_error {
public:
    // detail: the folder a message must name (NotPutBack: where the previous data wait).
    Error(Failure failure, const char* what, QString detail = {})
        : std::runtime_error(what), m_failure(failure), m_detail(std::move(detail)) {}
    Failure failure() const { return m_failure; }
    const QString& detail() const { return m_detail; }
    // NoSpace: the bytes the restore needs and those the disk has free.
    qint64 needed = 0;
    qint64 available = 0;

private:
    Failure m_failure;
    QString m_detail;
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
