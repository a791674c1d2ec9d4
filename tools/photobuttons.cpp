/*
 * Provides the load, save, clear and zoom actions of a photo box and the tool buttons that start
 * them. MakePhotoButtons creates four buttons and connects each to its action, and AddPhotoHints
 * gives the same buttons their status-line texts. The picture lives in the PhotoBox, which the
 * actions read or change directly, so nothing is kept here between clicks.
 */
#include "tools/photobuttons.h"

#include "kit/dialogs.h"
#include "kit/fieldkit.h"
#include "kit/modal.h"
#include "kit/photobox.h"
#include "kit/photos.h"
#include "tools/frmzoom.h"

#include <QIcon>
#include <QToolButton>

void LoadPhotoFromFile(QWidget* owner, PhotoBox& box) {
    const QString path = FileDialog::getOpenFileName(
        owner, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."),
        QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    // With an empty path the function ends before the box is touched, so the current picture
    // stays.
    if (path.isEmpty())
        return;
    box.setPicture(ReadPictureFile(path)); // an unreadable file leaves the blank picture
}

void SavePhotoCopy(QWidget* owner, PhotoBox& box) {
    const QString path = FileDialog::getSaveFileName(
        owner, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
        QStringLiteral("File Jpeg (*.jpg)"), QStringLiteral("Foto.jpg"), QStringLiteral("jpg"), true);
    if (path.isEmpty())
        return;
    // A failed write switches the box to its blank picture; no message is shown from here.
    if (!WriteJpegFile(box.picture(), path))
        box.showBlank();
}

void ClearPhoto(PhotoBox& box) {
    box.showBlank();
}

// The zoom window is a local object, so it is destroyed as soon as the modal run ends. The box is
// const here and keeps its picture.
void ZoomPhoto(QWidget* owner, const PhotoBox& box) {
    TfrmZoom zoom(owner, box.picture());
    Modal::exec(zoom);
}

QToolButton* MakePhotoButton(QWidget* parent, const QString& objectName, const QString& iconName,
                             QSize size) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(QIcon(QStringLiteral(":/tools/photo/") + iconName + QStringLiteral(".svg")));
    // The icon is 8 smaller than the button each way, which leaves 4 on every side: a 92 by 40
    // button gets an 84 by 32 icon.
    button->setIconSize(size - QSize(8, 8));
    button->setFixedSize(size);
    button->setAutoRaise(true);
    // Reachable by Tab; a click leaves the focus in the field being edited.
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The parent holds the buttons, while the owner is the widget handed to the dialogs they open; the
// two may differ.
PhotoButtons MakePhotoButtons(QWidget* parent, QWidget* owner, PhotoBox* box) {
    const PhotoButtons buttons{
        MakePhotoButton(parent, QStringLiteral("btnCaricaFoto"), QStringLiteral("carica"), QSize(92, 40)),
        MakePhotoButton(parent, QStringLiteral("btnSalvaFoto"), QStringLiteral("salva")),
        MakePhotoButton(parent, QStringLiteral("btnCancFoto"), QStringLiteral("cancella")),
        MakePhotoButton(parent, QStringLiteral("btnZoomFoto"), QStringLiteral("zoom")),
    };
    // The box is the context of the connection, so Qt drops the connection when the box is
    // destroyed. The owner is only a captured pointer and must stay alive for as long as the
    // buttons can be clicked.
    QObject::connect(buttons.btnCaricaFoto, &QToolButton::clicked, box,
                     [owner, box] { LoadPhotoFromFile(owner, *box); });
    QObject::connect(buttons.btnSalvaFoto, &QToolButton::clicked, box,
                     [owner, box] { SavePhotoCopy(owner, *box); });
    QObject::connect(buttons.btnCancFoto, &QToolButton::clicked, box, [box] { ClearPhoto(*box); });
    QObject::connect(buttons.btnZoomFoto, &QToolButton::clicked, box,
                     [owner, box] { ZoomPhoto(owner, *box); });
    return buttons;
}

// Call this after MakePhotoButtons, since the hints are attached to the button pointers it
// returns.
void AddPhotoHints(FieldKit::StatusLine& status, const PhotoButtons& buttons) {
    status.addHint(buttons.btnCaricaFoto, QStringLiteral("Carica una foto esistente."));
    status.addHint(buttons.btnSalvaFoto, QStringLiteral("Salva la foto su disco."));
    status.addHint(buttons.btnCancFoto, QStringLiteral("Cancella la foto."));
    status.addHint(buttons.btnZoomFoto, QStringLiteral("Visualizza la foto nelle sue dimensioni reali."));
}
