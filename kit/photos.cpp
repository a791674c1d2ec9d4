#include "kit/photos.h"

#include "common/programfolder.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>

namespace {
QString folderName(PhotoArchive archive) {
    return archive == PhotoArchive::Shooters ? QStringLiteral("Anagrafica") : QStringLiteral("Schedario");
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
    QImageWriter writer(path, "jpg");
    writer.setQuality(90);
    return writer.write(picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_RGB32) : picture);
}
