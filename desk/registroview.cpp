/*
 * Creates and lays out the widgets of the attendance desk and paints its validity lights; it
 * connects no signals and reads no data. build() must run before showLight() or any use of the
 * widget pointers, because it is what fills them. The widgets belong to the screen or to a panel
 * inside it, so Qt destroys them together with the screen. Small local helpers give fields,
 * editable lists and form rows one shape, and two others turn a validity state into a picture and
 * a text colour.
 */
#include "desk/registroview.h"

#include "core/desk/deskcards.h"
#include "kit/listpictures.h"
#include "kit/look.h"
#include "kit/photobox.h"
#include "kit/screenparts.h"
#include "kit/toolwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Used for the photo box and for the blank picture inside it, so that the two agree in size.
constexpr QSize kPhotoSize(150, 180);
constexpr QSize kLightSize(28, 28);

// Suggestions only: the box that offers them is editable, so another kind of document can be
// typed.
const QStringList kDocumentTypes{QStringLiteral("Carta d'identità"), QStringLiteral("Patente di guida"),
                                 QStringLiteral("Passaporto")};

QLineEdit* edit(QWidget* parent, const char* objectName, int maxLength) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(objectName));
    field->setMaxLength(maxLength);
    return field;
}

// The limit of 10 is the length of the pattern shown, as in 05/11/2024. No mask or validator is
// set, so the code that reads the field gets plain text and has to parse it.
QLineEdit* dateEdit(QWidget* parent, const char* objectName) {
    QLineEdit* field = edit(parent, objectName, 10);
    field->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
    return field;
}

QComboBox* choiceBox(QWidget* parent, const char* objectName) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setEditable(true);
    // Typed text stays the current text of the box but is not added to its list. By default an
    // editable box would append it when Enter is pressed.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// A label of the form, the accessible name of its field.
void addRow(QGridLayout* grid, int row, const char* objectName, const QString& text, QWidget* field,
            int span = 1) {
    // The label takes the parent of its field, so the field must be created with one. This is why
    // the labels of the guest rows are hidden along with panOspite.
    QLabel* label = AddCaption(field->parentWidget(), QLatin1String(objectName), text, Look::Navy);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1, 1, span);
}

QString lightPicture(Validity state) {
    switch (state) {
    case Validity::Valid:
        return QStringLiteral(":/desk/luce_valida.svg");
    case Validity::Due:
        return QStringLiteral(":/desk/luce_in_scadenza.svg");
    case Validity::Expired:
        return QStringLiteral(":/desk/luce_scaduta.svg");
    case Validity::Missing:
        // Missing leaves the switch for the return below, which also serves a value outside the
        // enumeration. With no default label, the compiler can warn here when a new state is
        // added.
        break;
    }
    return QStringLiteral(":/desk/luce_mancante.svg");
}

// Pairs with lightPicture(): a new state needs a case in both, or its picture and its text colour
// will disagree. Missing falls through to the grey at the end.
QColor lightColour(Validity state) {
    switch (state) {
    case Validity::Valid:
        return QColor(0x1E, 0x6B, 0x40);
    case Validity::Due:
        return QColor(0x8A, 0x5A, 0x00);
    case Validity::Expired:
        return QColor(0xA0, 0x1C, 0x1C);
    case Validity::Missing:
        break;
    }
    return QColor(0x4A, 0x4A, 0x4A);
}
} // namespace

// Call it once, on a screen that has no layout yet, since a widget accepts only one. No Tab order
// is set here, so Tab follows the order in which the widgets are created; moving a creation line
// changes the keyboard path even if the layout stays the same.
void RegistroView::build(QDialog& screen) {
    auto* layout = new QVBoxLayout(&screen);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(MakePicture(&screen, QStringLiteral("imgTitolo"),
                                  QStringLiteral(":/desk/titolo_registro.svg"), QSize(1156, 52)),
                      0, Qt::AlignHCenter);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns, 1);

    // The left column: search, the chosen shooter and the entrance form.
    auto* left = new QVBoxLayout;
    // The stretch of 3 here against 2 for the right column shares the width: about 600 to 400
    // pixels out of 1000, as far as minimum sizes allow.
    columns->addLayout(left, 3);
    txtCerca = edit(&screen, "txtCerca", 60);
    txtCerca->setFont(Look::VerdanaPixels(16, false));
    txtCerca->setPlaceholderText(QStringLiteral("Tessera n., cognome o codice fiscale"));
    auto* lblCerca =
        AddCaption(&screen, QStringLiteral("lblCerca"), QStringLiteral("Cerca tiratore:"), Look::Navy);
    lblCerca->setBuddy(txtCerca);
    auto* search = new QHBoxLayout;
    search->addWidget(lblCerca);
    search->addWidget(txtCerca, 1);
    left->addLayout(search);
    lstCandidati = new QListWidget(&screen);
    lstCandidati->setObjectName(QStringLiteral("lstCandidati"));
    lstCandidati->setAccessibleName(QStringLiteral("Tiratori trovati"));
    lstCandidati->setMaximumHeight(140);
    // Hidden until there is something to show; a hidden widget takes no room in the layout, so the
    // shooter's photo moves up into its place.
    lstCandidati->hide();
    left->addWidget(lstCandidati);

    auto* shooter = new QHBoxLayout;
    imgFoto = new PhotoBox(&screen, QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(kPhotoSize);
    imgFoto->setBlank(SvgImage(QStringLiteral(":/desk/foto_assente.svg"), kPhotoSize));
    imgFoto->setAccessibleName(QStringLiteral("Foto del tiratore"));
    shooter->addWidget(imgFoto, 0, Qt::AlignTop);
    auto* facts = new QVBoxLayout;
    lblNominativo = AddCaption(&screen, QStringLiteral("lblNominativo"), QString(), Look::Navy);
    lblNominativo->setFont(Look::VerdanaPixels(18, true));
    lblTessera = AddCaption(&screen, QStringLiteral("lblTessera"), QString(), Qt::black);
    facts->addWidget(lblNominativo);
    facts->addWidget(lblTessera);
    // The order of the rows is the index showLight() takes: 0 for Certificato, 1 for Tessera, 2
    // for Porto. Another light needs a row here, a higher loop limit and room in the imgLuci and
    // lblLuci arrays.
    const char* lightNames[][2] = {{"imgLuceCertificato", "lblLuceCertificato"},
                                   {"imgLuceTessera", "lblLuceTessera"},
                                   {"imgLucePorto", "lblLucePorto"}};
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout;
        imgLuci[i] = new QLabel(&screen);
        imgLuci[i]->setObjectName(QLatin1String(lightNames[i][0]));
        // The fixed size keeps the place of the picture when the light is cleared, so the text
        // beside it does not shift.
        imgLuci[i]->setFixedSize(kLightSize);
        lblLuci[i] = AddCaption(&screen, QLatin1String(lightNames[i][1]), QString(), Qt::black);
        lblLuci[i]->setFocusPolicy(Qt::TabFocus); // a screen reader user reaches the state by Tab
        row->addWidget(imgLuci[i]);
        row->addWidget(lblLuci[i], 1);
        facts->addLayout(row);
    }
    shooter->addLayout(facts, 1);
    // Keeps name, card and lights together at the top; otherwise the rows would spread over the
    // height of the taller photo.
    facts->setAlignment(Qt::AlignTop);
    left->addLayout(shooter);

    chkOspite = new QCheckBox(QStringLiteral("Ospite (non socio)"), &screen);
    chkOspite->setObjectName(QStringLiteral("chkOspite"));
    chkOspite->setFont(Look::VerdanaPixels(12, true));
    left->addWidget(chkOspite);
    panOspite = new QGroupBox(QStringLiteral("Ospite"), &screen);
    panOspite->setObjectName(QStringLiteral("panOspite"));
    auto* guest = new QGridLayout(panOspite);
    // The guest fields are children of the panel and not of the screen, so one hide() or show() of
    // the panel covers them all.
    txtOspiteCognome = edit(panOspite, "txtOspiteCognome", 60);
    addRow(guest, 0, "lblOspiteCognome", QStringLiteral("Cognome:"), txtOspiteCognome);
    txtOspiteNome = edit(panOspite, "txtOspiteNome", 60);
    addRow(guest, 1, "lblOspiteNome", QStringLiteral("Nome:"), txtOspiteNome);
    txtNascita = dateEdit(panOspite, "txtNascita");
    addRow(guest, 2, "lblNascita", QStringLiteral("Data di nascita:"), txtNascita);
    cboDocumento = choiceBox(panOspite, "cboDocumento");
    cboDocumento->addItems(kDocumentTypes);
    addRow(guest, 3, "lblDocumento", QStringLiteral("Documento:"), cboDocumento);
    txtDocNumero = edit(panOspite, "txtDocNumero", 30);
    addRow(guest, 4, "lblDocNumero", QStringLiteral("Numero:"), txtDocNumero);
    txtDocRilasciato = edit(panOspite, "txtDocRilasciato", 60);
    addRow(guest, 5, "lblDocRilasciato", QStringLiteral("Rilasciato da:"), txtDocRilasciato);
    txtDocScadenza = dateEdit(panOspite, "txtDocScadenza");
    addRow(guest, 6, "lblDocScadenza", QStringLiteral("Scadenza:"), txtDocScadenza);
    // Matches the check box, which starts unchecked. Nothing ties the two together here, so the
    // code that changes one must change the other.
    panOspite->hide();
    left->addWidget(panOspite);

    auto* visit = new QGridLayout;
    cboPostazione = choiceBox(&screen, "cboPostazione");
    addRow(visit, 0, "lblPostazione", QStringLiteral("Postazione:"), cboPostazione);
    cboDisciplina = choiceBox(&screen, "cboDisciplina");
    addRow(visit, 1, "lblDisciplina", QStringLiteral("Disciplina:"), cboDisciplina);
    lstArmi = new QListWidget(&screen);
    lstArmi->setObjectName(QStringLiteral("lstArmi"));
    lstArmi->setMaximumHeight(110);
    addRow(visit, 2, "lblArmi", QStringLiteral("Armi del tiratore:"), lstArmi);
    txtArmiPoligono = edit(&screen, "txtArmiPoligono", 200);
    addRow(visit, 3, "lblArmiPoligono", QStringLiteral("Armi del poligono:"), txtArmiPoligono);
    txtMunizioni = edit(&screen, "txtMunizioni", 6);
    // Six digits at most, so 999999 is both the longest and the largest entry, and a minus sign is
    // refused. The field can still be left empty, which the reader of the form must expect. The
    // validator is a child of the field and goes with it.
    txtMunizioni->setValidator(new QIntValidator(0, 999999, txtMunizioni));
    addRow(visit, 4, "lblMunizioni", QStringLiteral("Munizioni:"), txtMunizioni);
    txtNote = edit(&screen, "txtNote", 300);
    addRow(visit, 5, "lblNote", QStringLiteral("Note:"), txtNote);
    left->addLayout(visit);
    lblModo = AddCaption(&screen, QStringLiteral("lblModo"), QString(), Look::Crimson);
    left->addWidget(lblModo);
    btnIngresso = AddButton(&screen, QStringLiteral("btnIngresso"), QStringLiteral("Registra ingresso"));
    left->addWidget(btnIngresso, 0, Qt::AlignLeft);
    left->addStretch(1);

    // The right column: who is on the range now.
    auto* right = new QVBoxLayout;
    columns->addSpacing(16);
    columns->addLayout(right, 2);
    // Starts without rows; the number of columns comes from PresentColumns. The header labels
    // below are taken in column order, so they must follow the column constants.
    grdPresenti = new QTableWidget(0, PresentColumns, &screen);
    grdPresenti->setObjectName(QStringLiteral("grdPresenti"));
    grdPresenti->setHorizontalHeaderLabels(
        {QStringLiteral("Tiratore"), QStringLiteral("Postazione"), QStringLiteral("Ingresso")});
    grdPresenti->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One whole row at a time, because exit, correction and cancellation each act on a single
    // entrance. The cells cannot be edited in place.
    grdPresenti->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPresenti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPresenti->verticalHeader()->hide();
    grdPresenti->horizontalHeader()->setSectionResizeMode(PresentName, QHeaderView::Stretch);
    // Tab leaves the table for the next widget and does not walk through its cells, so the
    // keyboard reaches the buttons below; the arrow keys still move between rows.
    grdPresenti->setTabKeyNavigation(false);
    lblPresenti =
        AddCaption(&screen, QStringLiteral("lblPresenti"), QStringLiteral("Presenti ora:"), Look::Navy);
    lblPresenti->setBuddy(grdPresenti);
    right->addWidget(lblPresenti);
    right->addWidget(grdPresenti, 1);
    auto* presentButtons = new QHBoxLayout;
    btnUscita = AddButton(&screen, QStringLiteral("btnUscita"), QStringLiteral("Registra uscita"));
    btnCorreggi = AddButton(&screen, QStringLiteral("btnCorreggi"), QStringLiteral("Correggi"));
    btnAnnullaIngresso =
        AddButton(&screen, QStringLiteral("btnAnnullaIngresso"), QStringLiteral("Annulla ingresso"));
    presentButtons->addWidget(btnUscita);
    presentButtons->addWidget(btnCorreggi);
    presentButtons->addWidget(btnAnnullaIngresso);
    presentButtons->addStretch();
    right->addLayout(presentButtons);

    lblStato = AddCaption(&screen, QStringLiteral("lblStato"), QString(), Look::DarkCyan);
    // A long message wraps onto more lines and does not force the window wider.
    lblStato->setWordWrap(true);
    layout->addWidget(lblStato);
    auto* foot = new QHBoxLayout;
    btnVerifica = AddButton(&screen, QStringLiteral("btnVerifica"), QStringLiteral("Verifica registro"));
    btnStampaRegistro =
        AddButton(&screen, QStringLiteral("btnStampaRegistro"), QStringLiteral("Stampa registro"));
    btnEsportaRegistro = AddButton(&screen, QStringLiteral("btnEsportaRegistro"), QStringLiteral("Esporta"));
    btnGrafici = AddButton(&screen, QStringLiteral("btnGrafici"), QStringLiteral("Grafici"));
    btnTesseraQR = AddButton(&screen, QStringLiteral("btnTesseraQR"), QStringLiteral("Tessera con QR"));
    btnChiudi = AddButton(&screen, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    // The order of this list is the order from left to right; the stretch after it pushes Chiudi
    // to the far edge, apart from the others.
    for (QPushButton* button : {btnVerifica, btnStampaRegistro, btnEsportaRegistro, btnGrafici, btnTesseraQR})
        foot->addWidget(button);
    foot->addStretch();
    foot->addWidget(btnChiudi);
    layout->addLayout(foot);
}

// The index runs from 0 to 2 and is not checked. A null light empties the row, as when no shooter
// is chosen.
void RegistroView::showLight(int at, const ValidityLight* light) {
    if (!light) {
        imgLuci[at]->clear();
        // The accessible names are emptied too, or a screen reader would go on announcing the
        // state of the previous shooter. The style sheet may stay, since there is no text to
        // colour and the next light replaces it.
        imgLuci[at]->setAccessibleName(QString());
        lblLuci[at]->clear();
        lblLuci[at]->setAccessibleName(QString());
        return;
    }
    imgLuci[at]->setPixmap(SvgPixmap(lightPicture(light->state), kLightSize, imgLuci[at]));
    // The state is given in words as well as by picture and colour, so it does not depend on
    // telling colours apart.
    lblLuci[at]->setText(light->text);
    lblLuci[at]->setStyleSheet(Look::TextColourRule(lightColour(light->state)));
    lblLuci[at]->setAccessibleName(light->text);
}
