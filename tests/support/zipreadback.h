#pragma once
// Reading zip files back in tests (workbooks, backups), with QuaZip rather than the code under test.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <quazip.h>
#include <quazipfile.h>

// name -> bytes of every file entry; empty when the zip cannot be read.
inline QMap<QString, QByteArray> ZipEntries(const QString& path) {
    QMap<QString, QByteArray> entries;
    QuaZip zip(path);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdUnzip))
        return entries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        entries.insert(zip.getCurrentFileName(), file.readAll());
    }
    return entries;
}
