#pragma once
// The weapon editor's controls and where they stand: the toolbar along the top, the photo with its
// buttons, the price, the for-sale box and the notes at the left, the title and the fields at the
// right, the status line along the bottom. Behaviour lives in TfrmArmi and WeaponFields.

#include "archive/records.h"
#include "tools/photobuttons.h"

#include <QList>
#include <array>

class PhotoBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

struct WeaponView {
    // The 15 edits, indexed by their card field: TSchedaArma::Arma up to TSchedaArma::Prezzo.
    static constexpr int EditCount = TSchedaArma::Prezzo + 1;
    // The hidden attachment labels lblFile01 to lblDesc03, indexed from TSchedaArma::File01.
    static constexpr int HiddenCount = TSchedaArma::Desc03 - TSchedaArma::File01 + 1;

    std::array<QLineEdit*, EditCount> edits{};
    std::array<QLabel*, HiddenCount> hidden{};
    QLineEdit* edit(TSchedaArma::Field field) const { return edits.at(field); }

    QCheckBox* chkSegnala = nullptr;
    QLabel* lblPosizione = nullptr;
    QLabel* panInfo = nullptr;
    QPushButton* btnFocus = nullptr;
    PhotoBox* imgFoto = nullptr; // holds the blank picture of a card without a photo too

    QToolButton* cmdNuovo = nullptr;
    QToolButton* cmdDuplica = nullptr;
    QToolButton* cmdSalva = nullptr;
    QToolButton* cmdTrova = nullptr;
    QToolButton* cmdFile = nullptr;
    QToolButton* cmdStampa = nullptr;
    QToolButton* cmdPrimo = nullptr;
    QToolButton* cmdIndietro = nullptr;
    QToolButton* cmdAvanti = nullptr;
    QToolButton* cmdUltimo = nullptr;
    QToolButton* cmdEsporta = nullptr;
    QToolButton* cmdSegnalati = nullptr;
    QToolButton* cmdProprietari = nullptr;
    QToolButton* cmdGuida = nullptr;
    QToolButton* cmdEsci = nullptr;
    PhotoButtons photoButtons{};
    QToolButton* btnCodFisc = nullptr;
    QToolButton* impCacciatore = nullptr;

    // The window's background, its panels and shapes, the photo box and the decorative pictures:
    // moving the mouse over them empties the status line.
    QList<QWidget*> backgrounds;
};

// Creates every control on the form and lays them out.
void BuildWeaponView(QWidget* form, WeaponView& view);
