#pragma once
// Zip files written and read through the system's minizip, the same library libxlsxwriter writes
// its workbooks with, so the process holds one zip implementation. Each class owns its minizip
// handle and closes it whatever way the work ends, an exception included.

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A new zip, entry after entry. Names are kept as UTF-8 (and marked so); every entry may pass 4 GB.
class ZipWriter {
public:
    // Creates the zip at path, or empties the file there; isOpen() says whether that worked.
    explicit ZipWriter(const QString& path);
    // A zip left unfinished is closed as it stands: its file is to be thrown away.
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    // Starts an entry dated modified, stored as it is or deflated at the default level.
    bool openEntry(const QString& name, const QDateTime& modified, bool stored,
                   QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
    bool write(QByteArrayView bytes);
    bool closeEntry();
    // Writes the zip's directory and closes the file; false when the zip could not be completed.
    bool close();

private:
    void* m_zip = nullptr;
};

struct ZipEntry {
    QString name;              // as stored; a folder's ends in "/"
    qint64 size = 0;           // uncompressed
    qint64 compressedSize = 0; // as stored in the zip
    int method = 0;            // 0 stored, 8 deflated
    QDateTime modified;
};

// An existing zip, walked entry by entry in the order of its directory.
class ZipReader {
public:
    // isOpen() says whether a zip's directory was found in the file.
    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    // Calls visit for every entry; inside it, readCurrent() reads that entry. False when the
    // directory does not read to its end (or the zip is not open).
    bool forEach(const std::function<void(const ZipEntry&)>& visit);
    // Reads the entry forEach is visiting to its end, handing take every piece; false when it
    // does not read back whole (a read error, a checksum that does not match).
    bool readCurrent(const std::function<void(QByteArrayView)>& take);

private:
    void* m_zip = nullptr;
    QByteArray m_buffer;
};
