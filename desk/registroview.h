#pragma once
// The controls of the desk's screen, made in the order the Tab key follows: the search and the
// chosen shooter, the entrance form, who is on the range now, the register's own buttons.

#include "core/board/expiryrules.h"

#include <QString>
#include <array>

class PhotoBox;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;
struct ValidityLight;

struct RegistroView {
    QLineEdit* txtCerca = nullptr;
    QListWidget* lstCandidati = nullptr;
    PhotoBox* imgFoto = nullptr;
    QLabel* lblNominativo = nullptr;
    QLabel* lblTessera = nullptr;
    // Certificate, membership card, firearms licence: a picture of the state and its text.
    std::array<QLabel*, 3> imgLuci{};
    std::array<QLabel*, 3> lblLuci{};

    QCheckBox* chkOspite = nullptr;
    QWidget* panOspite = nullptr;
    QLineEdit* txtOspiteCognome = nullptr;
    QLineEdit* txtOspiteNome = nullptr;
    QLineEdit* txtNascita = nullptr;
    QComboBox* cboDocumento = nullptr;
    QLineEdit* txtDocNumero = nullptr;
    QLineEdit* txtDocRilasciato = nullptr;
    QLineEdit* txtDocScadenza = nullptr;

    QComboBox* cboPostazione = nullptr;
    QComboBox* cboDisciplina = nullptr;
    QListWidget* lstArmi = nullptr;
    QLineEdit* txtArmiPoligono = nullptr;
    QLineEdit* txtMunizioni = nullptr;
    QLineEdit* txtNote = nullptr;
    QLabel* lblModo = nullptr;
    QPushButton* btnIngresso = nullptr;

    QTableWidget* grdPresenti = nullptr;
    QLabel* lblPresenti = nullptr;
    QPushButton* btnUscita = nullptr;
    QPushButton* btnCorreggi = nullptr;
    QPushButton* btnAnnullaIngresso = nullptr;

    QPushButton* btnVerifica = nullptr;
    QPushButton* btnStampaRegistro = nullptr;
    QPushButton* btnEsportaRegistro = nullptr;
    QPushButton* btnGrafici = nullptr;
    QPushButton* btnTesseraQR = nullptr;
    QPushButton* btnChiudi = nullptr;
    QLabel* lblStato = nullptr;

    void build(QDialog& screen);
    // Shows a light; an empty card shows nothing.
    void showLight(int at, const ValidityLight* light);
};

// "Presenti ora" columns.
enum PresentColumn { PresentName, PresentLane, PresentTime, PresentColumns };
