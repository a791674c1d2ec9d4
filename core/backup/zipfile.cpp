/*
 * Connects minizip to QFile and wraps its handles for writing and reading zips. Both constructors
 * hand minizip the function table built by qfileCalls, so its input and output run through the
 * small callbacks below, with a QFile as the stream. Writing goes openEntry, write as often as
 * needed, closeEntry, and finally close, which completes the directory. Reading goes through
 * forEach, which moves minizip's current entry along; readCurrent works on that entry, so it
 * belongs inside the visit callback.
 */
#include "core/backup/zipfile.h"

#include <QFile>
#include <algorithm>
#include <memory>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <utility>

namespace {
// One MiB, both the most handed to minizip in one write and the size of the read buffer. It must
// fit the unsigned and int counts that minizip uses.
constexpr qsizetype kChunk = 1 << 20;
// General purpose flag: the entry's name is UTF-8.
constexpr uLong kUtf8Names = 1 << 11;
// "Made by" Unix with zip 3.0, so unzip gives extracted files the permissions kept in the entry.
constexpr uLong kMadeBy = (3 << 8) | 30;

// Qt keeps permissions as hex digits (owner, user, group, other), Unix as octal ones. The user
// digit is skipped. ReadOwner, WriteOwner, ReadGroup and ReadOther are 0x6044, which gives 0644
// and, with the file type, 0100644.
uLong unixMode(QFileDevice::Permissions permissions) {
    const auto bits = static_cast<uLong>(permissions.toInt());
    const uLong mode = ((bits >> 12) & 07) << 6 | ((bits >> 4) & 07) << 3 | (bits & 07);
    return 0100000 | mode; // a regular file
}

// minizip counts months from 0 and QDate from 1. A date that does not exist in the calendar gives
// an invalid QDateTime.
QDateTime fromZipTime(const tm_unz& time) {
    return QDateTime(
        QDate(static_cast<int>(time.tm_year), static_cast<int>(time.tm_mon) + 1,
              static_cast<int>(time.tm_mday)),
        QTime(static_cast<int>(time.tm_hour), static_cast<int>(time.tm_min), static_cast<int>(time.tm_sec)));
}

// minizip's file calls on a QFile, which hands the system the name in any script and of any length
// (minizip's own fopen takes an 8-bit name, which Windows reads in its code page). The name given to
// zipOpen2_64 and unzOpen2_64 is a const QString*.
voidpf openFile(voidpf, const void* name, int mode) {
    // Owned here until the open succeeds, so a failed open frees it. After release() the stream
    // belongs to minizip, and closeFile deletes it.
    auto file = std::make_unique<QFile>(*static_cast<const QString*>(name));
    QIODevice::OpenMode how = QIODevice::ReadOnly;
    // Creation is tested first because that mode carries the write bit too: tested later, it would
    // open an existing file without emptying it.
    if (mode & ZLIB_FILEFUNC_MODE_CREATE)
        how = QIODevice::ReadWrite | QIODevice::Truncate;
    else if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        how = QIODevice::ReadWrite;
    if (!file->open(how))
        return nullptr;
    return file.release();
}

QFile* fileOf(voidpf stream) {
    return static_cast<QFile*>(stream);
}

uLong readFile(voidpf, voidpf stream, void* buffer, uLong size) {
    const qint64 got = fileOf(stream)->read(static_cast<char*>(buffer), static_cast<qint64>(size));
    // The callback's count is unsigned, so a failure is passed on as 0 bytes. minizip sees fewer
    // than it asked for and can query fileError.
    return got < 0 ? 0 : static_cast<uLong>(got);
}

uLong writeFile(voidpf, voidpf stream, const void* buffer, uLong size) {
    const qint64 put = fileOf(stream)->write(static_cast<const char*>(buffer), static_cast<qint64>(size));
    return put < 0 ? 0 : static_cast<uLong>(put);
}

ZPOS64_T tellFile(voidpf, voidpf stream) {
    return static_cast<ZPOS64_T>(fileOf(stream)->pos());
}

long seekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    QFile* file = fileOf(stream);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = file->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = file->size();
    // A backward move arrives as a huge unsigned offset; the cast to qint64 makes it negative
    // again, so adding it to the base works.
    return file->seek(base + static_cast<qint64>(offset)) ? 0 : -1;
}

// A write the buffer held back fails here at the latest, and zipClose then reports it.
int closeFile(voidpf, voidpf stream) {
    std::unique_ptr<QFile> file(fileOf(stream));
    // Flushed separately because QFile::close() returns no result. A file opened only for reading
    // has nothing to flush and counts as flushed.
    const bool flushed = !file->isWritable() || file->flush();
    file->close();
    return flushed && file->error() == QFileDevice::NoError ? 0 : -1;
}

int fileError(voidpf, voidpf stream) {
    return fileOf(stream)->error() == QFileDevice::NoError ? 0 : 1;
}

zlib_filefunc64_def qfileCalls() {
    // Zeroed first, so the opaque pointer, which the callbacks ignore, is null. minizip copies
    // this table when it opens a zip, so a local one is enough.
    zlib_filefunc64_def calls{};
    calls.zopen64_file = openFile;
    calls.zread_file = readFile;
    calls.zwrite_file = writeFile;
    calls.ztell64_file = tellFile;
    calls.zseek64_file = seekFile;
    calls.zclose_file = closeFile;
    calls.zerror_file = fileError;
    return calls;
}

// Closes the entry being read however the reading ends.
class OpenEntry {
public:
    explicit OpenEntry(unzFile zip) : m_zip(unzOpenCurrentFile(zip) == UNZ_OK ? zip : nullptr) {}
    ~OpenEntry() {
        if (m_zip)
            unzCloseCurrentFile(m_zip);
    }
    OpenEntry(const OpenEntry&) = delete;
    OpenEntry& operator=(const OpenEntry&) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    // False when the checksum of what was read does not match the entry's.
    bool close() { return unzCloseCurrentFile(std::exchange(m_zip, nullptr)) == UNZ_OK; }

private:
    // Null when the entry did not open or once close() has run, so the destructor does not close
    // it a second time.
    unzFile m_zip;
};
} // namespace

ZipWriter::ZipWriter(const QString& path) {
    zlib_filefunc64_def calls = qfileCalls();
    m_zip = zipOpen2_64(&path, APPEND_STATUS_CREATE, nullptr, &calls);
}

ZipWriter::~ZipWriter() {
    if (m_zip)
        zipClose(m_zip, nullptr);
}

bool ZipWriter::openEntry(const QString& name, const QDateTime& modified, bool stored,
                          QFileDevice::Permissions permissions) {
    zip_fileinfo info{};
    const QDate date = modified.date();
    const QTime time = modified.time();
    info.tmz_date.tm_year = static_cast<uInt>(date.year());
    // minizip's months start at 0: March is stored as 2.
    info.tmz_date.tm_mon = static_cast<uInt>(date.month() - 1);
    info.tmz_date.tm_mday = static_cast<uInt>(date.day());
    info.tmz_date.tm_hour = static_cast<uInt>(time.hour());
    info.tmz_date.tm_min = static_cast<uInt>(time.minute());
    // The zip format keeps time in steps of two seconds, so 10:15:31 reads back as 10:15:30.
    info.tmz_date.tm_sec = static_cast<uInt>(time.second());
    // The upper 16 bits of the external attributes hold the Unix mode; readers look there because
    // kMadeBy names Unix.
    info.external_fa = unixMode(permissions) << 16;
    const QByteArray utf8 = name.toUtf8();
    // Method 0 stores the bytes unchanged. Negative window bits ask for raw deflate without a zlib
    // header, as zip entries need. The final 1 reserves the 64-bit size fields in advance, since
    // the entry's size is not known yet.
    return zipOpenNewFileInZip4_64(m_zip, utf8.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   stored ? 0 : Z_DEFLATED, stored ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                   DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeBy, kUtf8Names,
                                   1) == ZIP_OK;
}

bool ZipWriter::write(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        // The view's length is 64-bit on 64-bit systems but minizip's count is unsigned, hence the
        // pieces: 2.5 MiB goes out as 1, 1 and 0.5 MiB. An empty view writes nothing and succeeds.
        const qsizetype piece = std::min(bytes.size(), kChunk);
        if (zipWriteInFileInZip(m_zip, bytes.data(), static_cast<unsigned>(piece)) != ZIP_OK)
            return false;
        bytes = bytes.sliced(piece);
    }
    return true;
}

bool ZipWriter::closeEntry() {
    // The compressor's last bytes go out here, and the checksum and sizes, known only now, are
    // recorded. A full disk may therefore show up first in this result.
    return zipCloseFileInZip(m_zip) == ZIP_OK;
}

bool ZipWriter::close() {
    // The handle is cleared even when closing fails, because zipClose frees it either way and the
    // destructor must not close it again.
    return zipClose(std::exchange(m_zip, nullptr), nullptr) == ZIP_OK;
}

ZipReader::ZipReader(const QString& path) {
    zlib_filefunc64_def calls = qfileCalls();
    m_zip = unzOpen2_64(&path, &calls);
}

ZipReader::~ZipReader() {
    if (m_zip)
        unzClose(m_zip);
}

bool ZipReader::forEach(const std::function<void(const ZipEntry&)>& visit) {
    if (!m_zip)
        return false;
    int status = unzGoToFirstFile(m_zip);
    for (; status == UNZ_OK; status = unzGoToNextFile(m_zip)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        // The first call gives the name's length, the second fills a buffer of exactly that size.
        // No terminating zero is needed, as QByteArray carries its own length.
        QByteArray name(static_cast<qsizetype>(info.size_filename), Qt::Uninitialized);
        if (unzGetCurrentFileInfo64(m_zip, nullptr, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
            return false;
        // Our zips mark their names as UTF-8; other zips made here use it too.
        visit({QString::fromUtf8(name), static_cast<qint64>(info.uncompressed_size),
               static_cast<qint64>(info.compressed_size), static_cast<int>(info.compression_method),
               fromZipTime(info.tmu_date)});
    }
    // Only reaching the end of the list counts as success; any other status that stops the loop
    // means the directory could not be followed further.
    return status == UNZ_END_OF_LIST_OF_FILE;
}

bool ZipReader::readCurrent(const std::function<void(QByteArrayView)>& take) {
    OpenEntry entry(m_zip);
    if (!entry.isOpen())
        return false;
    // Allocated at the first read and reused for later entries. The view given to take is
    // overwritten by the next read, so take must copy what it wants to keep.
    if (m_buffer.isEmpty())
        m_buffer = QByteArray(kChunk, Qt::Uninitialized);
    for (;;) {
        const int read = unzReadCurrentFile(m_zip, m_buffer.data(), static_cast<unsigned>(m_buffer.size()));
        if (read < 0)
            return false;
        if (read == 0)
            break;
        take(QByteArrayView(m_buffer.constData(), read));
    }
    // minizip compares the checksum when the entry is closed after a full read, so success is
    // known only here. Pieces already handed to take may belong to an entry that then fails.
    return entry.close();
}
