#pragma once
// The buttons under a photo box, alike in both editors: load a picture from a JPEG or BMP file,
// save a copy of the box's picture as a JPEG file, clear the box, and view the picture in the
// zoom window. Nothing here touches the card's own photo file: that happens only when the card
// is saved.

#include <QSize>
#include <QString>

class PhotoBox;
class QToolButton;
class QWidget;

namespace FieldKit {
class StatusLine;
}

// The four commands, for an editor (`owner` opens the file dialogs and the zoom window).
void LoadPhotoFromFile(QWidget* owner, PhotoBox& box);
void SavePhotoCopy(QWidget* owner, PhotoBox& box);
void ClearPhoto(PhotoBox& box);
void ZoomPhoto(QWidget* owner, const PhotoBox& box);

struct PhotoButtons {
    QToolButton* btnCaricaFoto; // a wide button
    QToolButton* btnSalvaFoto;
    QToolButton* btnCancFoto;
    QToolButton* btnZoomFoto;
};

// A picture button of the photo tools: icon only, reachable with Tab, pressed with Space.
// iconName names a picture of ":/tools/photo/" ("webcam" for the shooter editor's camera).
QToolButton* MakePhotoButton(QWidget* parent, const QString& objectName, const QString& iconName,
                             QSize size = QSize(44, 40));
// Makes the four buttons as children of `parent`, wired to the box and to `owner`.
PhotoButtons MakePhotoButtons(QWidget* parent, QWidget* owner, PhotoBox* box);
// Their hints on the editor's status line (also their accessible names and tooltips).
void AddPhotoHints(FieldKit::StatusLine& status, const PhotoButtons& buttons);
