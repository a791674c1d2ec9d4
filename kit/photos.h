#pragma once
// Photo files: one JPEG per card, named after the card's number, in a folder of the program
// folder ("Anagrafica" for shooters, "Schedario" for weapons). Failures never raise: reading gives
// a null image, writing gives false, and callers fall back to their blank picture.

#include <QImage>
#include <QString>

enum class PhotoArchive { Shooters, Weapons };

// "Anagrafica/Scheda_Tiratore_12.jpg" or "Schedario/Arma_12.jpg" inside the program folder.
QString PhotoFilePath(PhotoArchive archive, int number);
// Creates the archive's photo folder (and missing parents); false when it cannot.
bool EnsurePhotoFolder(PhotoArchive archive);
// Reads any picture file the image plugins know (JPEG, BMP, ...); a null image on failure.
// Pictures whose decoding would need more than a bounded amount of memory are refused.
QImage ReadPictureFile(const QString& path);
// Writes the picture as a JPEG file at its own pixel size; false on failure, which leaves any
// earlier file at the path as it was.
bool WriteJpegFile(const QImage& picture, const QString& path);
