#pragma once
// Reading zip files back in tests (workbooks, backups) with minizip itself, apart from the program's
// own zip classes, so a fault of theirs cannot hide in the check.

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <memory>
#include <minizip/unzip.h>

struct ZipReadBackEntry {
    QByteArray bytes;
    int method = -1; // 0 stored, 8 deflated
};

// name -> bytes and method of every entry; empty when the zip, or any entry, cannot be read whole.
inline QMap<QString, ZipReadBackEntry> ZipReadBack(const QString& path) {
    const std::unique_ptr<void, int (*)(unzFile)> zip(unzOpen64(QFile::encodeName(path).constData()),
                                                      unzClose);
    if (!zip)
        return {};
    QMap<QString, ZipReadBackEntry> entries;
    int status = unzGoToFirstFile(zip.get());
    for (; status == UNZ_OK; status = unzGoToNextFile(zip.get())) {
        unz_file_info64 info{};
        char name[4096] = {};
        if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) !=
                UNZ_OK ||
            unzOpenCurrentFile(zip.get()) != UNZ_OK)
            return {};
        ZipReadBackEntry entry{QByteArray(static_cast<qsizetype>(info.uncompressed_size), '\0'),
                               static_cast<int>(info.compression_method)};
        const int read =
            unzReadCurrentFile(zip.get(), entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
        const bool whole = read == entry.bytes.size() && unzCloseCurrentFile(zip.get()) == UNZ_OK;
        if (!whole)
            return {};
        entries.insert(QString::fromUtf8(name), entry);
    }
    return status == UNZ_END_OF_LIST_OF_FILE ? entries : QMap<QString, ZipReadBackEntry>();
}

// name -> bytes of every entry; empty when the zip cannot be read.
inline QMap<QString, QByteArray> ZipEntries(const QString& path) {
    QMap<QString, QByteArray> entries;
    for (const auto& [name, entry] : ZipReadBack(path).asKeyValueRange())
        entries.insert(name, entry.bytes);
    return entries;
}
