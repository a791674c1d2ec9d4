#include "kit/photos.h"

#include "archive/datafiles.h"
#include "common/programfolder.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace {
QString folderName(PhotoArchive archive) {
    return DataFileName(archive == PhotoArchive::Shooters ? DataFile::ShooterPhotos : DataFile::WeaponPhotos);
}

// A 12000 x 12000 colour picture: far above any camera, far below what would exhaust memory.
constexpr int kMaxDecodeMegabytes = 600;
} // namespace

QString PhotoFilePath(PhotoArchive archive, int number) {
    const QString name = archive == PhotoArchive::Shooters
                             ? QStringLiteral("Scheda_Tiratore_%1.jpg").arg(number)
                             : QStringLiteral("Arma_%1.jpg").arg(number);
    return QDir(ProgramFolder::file(folderName(archive))).filePath(name);
}

bool EnsurePhotoFolder(PhotoArchive archive) {
    return QDir().mkpath(ProgramFolder::file(folderName(archive)));
}

QImage ReadPictureFile(const QString& path) {
    QImageReader::setAllocationLimit(kMaxDecodeMegabytes);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage picture;
    if (!reader.read(&picture))
        return QImage();
    return picture;
}

bool WriteJpegFile(const QImage& picture, const QString& path) {
    if (picture.isNull())
        return false;
    // Written beside the old photo and renamed over it: a full disk or a crash halfway leaves the
    // old photo whole. Left uncommitted, the new file is thrown away.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpg");
    writer.setQuality(90);
    if (!writer.write(picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_RGB32) : picture))
        return false;
    // Flushed apart: commit() alone would take a short write for success.
    return file.flush() && file.commit();
}
