#pragma once
// The photo of the card on screen and its file: loading it when a card is shown and writing it
// when the card is saved. The card's number is the trimmed text of the editor's position label.
// Nothing here ever shows a message: any failure leaves the box's blank picture in the box.

#include <QString>

class PhotoBox;

void LoadShooterPhoto(PhotoBox& imgFoto, const QString& position);
void SaveShooterPhoto(PhotoBox& imgFoto, const QString& position);
void LoadWeaponPhoto(PhotoBox& imgFoto, const QString& position);
void SaveWeaponPhoto(PhotoBox& imgFoto, const QString& position);
