#pragma once
// A flat file of fixed-length records with no header, in the program folder. Opened for reading
// and writing by every command (and created when missing), closed before the command ends.
// Appends and overwrites hold an exclusive advisory lock and reach the disk before returning,
// so two workstations sharing the folder never write the same record number. An overwrite is all
// or nothing (recordjournal.h): a card cut short by a crash is rolled back at the next Open.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RecordFile {
public:
    // Tests only: makes every lock call fail with this errno value (0 returns to the real call).
    static void setLockFailureForTests(int error);
    // Tests only: makes reading an existing journal fail with this errno value (0: the real read).
    static void setJournalReadFailureForTests(int error);

    RecordFile(QString fileName, int recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Every operation but Close throws ArchiveError on failure.
    void Open();
    int Count() const;
    QByteArray Read(int n) const;
    void Write(int n, const QByteArray& record);
    int Append(const QByteArray& record);
    // Several whole records after the last, under one lock with one sync; returns the first's number.
    int AppendMany(const QByteArray& records);
    // Visits records 1..Count in file order; the view is valid during the call only.
    void ReadAll(const std::function<void(int, const char*)>& visit) const;
    // Visits records first..first + count - 1 in file order, as ReadAll does. Several threads may
    // read parts of one open file at once.
    void ReadRange(int first, int count, const std::function<void(int, const char*)>& visit) const;
    // Holds the exclusive lock from now until Close, across any number of writes, and
    // remembers what was there before them: no other desk's save lands in between (theirs wait, as
    // for any save), so UndoHeld can put the file back without cutting anyone else's card. Meanwhile
    // nothing else in the program may open and close the same file: on Linux the lock belongs to the
    // process, and closing any of its descriptors of the file lets it go.
    void BeginHold();
    // During a hold: gives the file back its length, the fragment past its last whole record and
    // the former bytes of every record written, as they were at BeginHold, and syncs. The hold goes on.
    void UndoHeld();
    // Closing lets every lock go, a hold's too.
    void Close();

    QString path() const;
    int recordSize() const { return m_recordSize; }

    // The whole records of several archives as they stand at one moment, for a backup: a journal
    // left by a cut overwrite is rolled back first, then every file is read under a shared lock, all
    // held together, so that no save from another desk lands half way through a card or between two
    // archives. Saves wait only while the bytes are copied. A missing archive gives nothing and is
    // not created; the files are left closed.
    static QList<std::optional<QByteArray>> ReadAtOneMoment(const QList<RecordFile*>& files);

private:
    class WriteLock;
    void requireOpen() const;
    void lock();
    void unlock();
    void writeAt(qint64 offset, const QByteArray& record);
    QString journalPath() const;
    void writeJournal(int n, const QByteArray& oldBytes);
    void removeJournal();
    void rollBackCutOverwrite();

    QString m_fileName;
    int m_recordSize;
    int m_fd = -1;
    int m_lockDepth = 0; // the lock is taken at the first level and let go at the last

    struct Held {
        int count = 0;
        QByteArray fragment;
        QHash<int, QByteArray> former;
    };
    std::optional<Held> m_held;
};
