#pragma once
// The shooter editor's controls and where they stand: the toolbar along the top; on a white
// panel the photo with its buttons at the left, the header picture and the fields in their rows
// at the right, the notes across the whole width; the status bar along the bottom. Behaviour
// lives in TfrmTiratori and in the field rules.

#include "shooters/tiratorifields.h"
#include "tools/photobuttons.h"

#include <QList>
#include <array>

class PhotoBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

struct TiratoriView {
    // The hidden attachment labels lblFile01 to lblDesc03, indexed from TSchedaTiratore::File01.
    static constexpr int HiddenCount = TSchedaTiratore::Desc03 - TSchedaTiratore::File01 + 1;

    std::array<QLineEdit*, ShooterEditCount> edits{};
    std::array<QLabel*, HiddenCount> hidden{};
    QLineEdit* edit(TSchedaTiratore::Field field) const { return edits.at(field); }

    QLabel* lblPosizione = nullptr;
    QLabel* panInfo = nullptr;
    QPushButton* btnFocus = nullptr;
    PhotoBox* imgFoto = nullptr;
    PhotoBox* imgBianco = nullptr; // never shown: the picture of a card without a photo

    QToolButton* cmdNuovo = nullptr;
    QToolButton* cmdDuplica = nullptr;
    QToolButton* cmdSalva = nullptr;
    QToolButton* cmdTrova = nullptr;
    QToolButton* cmdFile = nullptr;
    QToolButton* cmdAnteprima = nullptr;
    QToolButton* cmdStampa = nullptr;
    QToolButton* cmdPrimo = nullptr;
    QToolButton* cmdIndietro = nullptr;
    QToolButton* cmdAvanti = nullptr;
    QToolButton* cmdUltimo = nullptr;
    QToolButton* cmdScadCert = nullptr;
    QToolButton* cmdScadute = nullptr;
    QToolButton* cmdScadenzario = nullptr;
    QToolButton* cmdEsporta = nullptr;
    QToolButton* cmdGuida = nullptr;
    QToolButton* cmdEsci = nullptr;
    PhotoButtons photoButtons{};
    QToolButton* btnWebcam = nullptr;
    QToolButton* btnCodFisc = nullptr;
    QToolButton* btnEmail = nullptr;

    // The window, its panels and frames, the toolbar groups and the photo box: moving the mouse
    // over them empties the status line.
    QList<QWidget*> backgrounds;
};

// Creates every control on the form and lays them out.
void BuildTiratoriView(QWidget* form, TiratoriView& view);
