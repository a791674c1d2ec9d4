/*
 * Moves the photo box's picture to and from the file of one card. The public functions only pick
 * the archive; loadPhoto and savePhoto turn the position text into a card number and do the file
 * work. They return nothing, so the outcome shows only in the box.
 */
#include "tools/photofiles.h"

#include "common/textrules.h"
#include "kit/photobox.h"
#include "kit/photos.h"

namespace {
// The card's number, or 0 when the text is not one.
int cardNumber(const QString& position) {
    bool ok = false;
    const int number = Trim(position).toInt(&ok);
    // Zero stands for a text that names no card: "12" gives 12, while "", "abc" and "-3" give 0.
    return ok && number > 0 ? number : 0;
}

void loadPhoto(PhotoArchive archive, PhotoBox& box, const QString& position) {
    const int number = cardNumber(position);
    QImage picture;
    if (EnsurePhotoFolder(archive) && number > 0)
        picture = ReadPictureFile(PhotoFilePath(archive, number));
    box.setPicture(picture); // a null picture shows the blank one
}

void savePhoto(PhotoArchive archive, PhotoBox& box, const QString& position) {
    const int number = cardNumber(position);
    // The checks stop at the first failure, so without a folder or a number no file is written.
    if (!EnsurePhotoFolder(archive) || number == 0 ||
        !WriteJpegFile(box.picture(), PhotoFilePath(archive, number)))
        box.showBlank();
}
} // namespace

void LoadShooterPhoto(PhotoBox& imgFoto, const QString& position) {
    loadPhoto(PhotoArchive::Shooters, imgFoto, position);
}

void SaveShooterPhoto(PhotoBox& imgFoto, const QString& position) {
    savePhoto(PhotoArchive::Shooters, imgFoto, position);
}

void LoadWeaponPhoto(PhotoBox& imgFoto, const QString& position) {
    loadPhoto(PhotoArchive::Weapons, imgFoto, position);
}

void SaveWeaponPhoto(PhotoBox& imgFoto, const QString& position) {
    savePhoto(PhotoArchive::Weapons, imgFoto, position);
}
