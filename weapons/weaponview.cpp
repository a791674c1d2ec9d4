/*
 * Builds the weapon editor's controls and layouts and fills a WeaponView with pointers to them;
 * commands other than the photo buttons are connected by the window. BuildWeaponView works from
 * the outside in: the toolbar on top, below it a card panel with the photo side and the field
 * side, then the hidden parts and the window's layout. The edits go into v.edits under their field
 * numbers, which lets other code loop over fields instead of naming controls. Panels, areas and
 * decorations collect in v.backgrounds, which AddWeaponHints later passes on with the hints.
 */
#include "weapons/weaponview.h"

#include "kit/cardeditor.h"
#include "kit/look.h"
#include "kit/photobox.h"
#include "kit/screenparts.h"
#include "tools/photobuttons.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The box and its blank picture share this size, so the blank needs no scaling.
const QSize PhotoSize(567, 378);
// The height of the edits, and the size of the small buttons beside two of them.
constexpr int SmallButton = 28;

// The edits on the fields side, in screen order, with their labels; the notes and the price stand
// on the photo side.
struct FieldPlace {
    TSchedaArma::Field field;
    const char* objectName;
    const char* label;
    // The place in the grid: Calibro at 3, 0 and Anno at 3, 1 share a row, while Luogo at 7, 0
    // spans both columns.
    int row;
    int column;
    int columnSpan;
};
// These 13 edits, with the notes and the price from buildPhotoSide, make the 15 that the Enter
// order in ApplyWeaponFieldRules walks; a field dropped here must be dropped there too.
const FieldPlace FieldPlaces[] = {
    {TSchedaArma::Munizioni, "txtMunizioni", "Tipo arma:", 0, 0, 2},
    {TSchedaArma::Arma, "txtArma", "Marca e modello:", 1, 0, 2},
    {TSchedaArma::Accessori, "txtAccessori", "Accessori:", 2, 0, 2},
    {TSchedaArma::Calibro, "txtCalibro", "Calibro:", 3, 0, 1},
    {TSchedaArma::Anno, "txtAnno", "Anno:", 3, 1, 1},
    {TSchedaArma::Matricola, "txtMatricola", "Matricola n.", 4, 0, 1},
    {TSchedaArma::Peso, "txtPeso", "Peso in kg:", 4, 1, 1},
    {TSchedaArma::Componenti, "txtComponenti", "Componenti:", 5, 0, 2},
    {TSchedaArma::Dimensioni, "txtDimensioni", "Dimensioni:", 6, 0, 2},
    {TSchedaArma::Luogo, "txtLuogo", "Luogo conservazione:", 7, 0, 2},
    {TSchedaArma::Proprietario, "txtProprietario", "Proprietario:", 8, 0, 2},
    {TSchedaArma::CodFisc, "txtCodFisc", "Codice fiscale:", 9, 0, 1},
    {TSchedaArma::Recapito, "txtRecapito", "Tel. cellulare:", 9, 1, 1},
};

// A pistol on a white ground, at the photo box's own size.
QImage blankPicture() {
    // A new QImage holds undefined pixels, so the white fill must come before the drawing.
    QImage picture(PhotoSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QSvgRenderer(QStringLiteral(":/weapons/bianco.svg")).render(&painter);
    return picture;
}

QString name(const char* text) {
    // Latin-1 has no euro sign, so texts passed here must do without it; the price label is a
    // Unicode literal.
    return QString::fromLatin1(text);
}

QLineEdit* makeEdit(QWidget* parent, TSchedaArma::Field field, const QString& objectName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    // Caps typing at the field's capacity in the record, so the text does not outgrow what the
    // card can store.
    edit->setMaxLength(TSchedaArma::fieldSpec(field).capacity);
    edit->setFont(Look::Verdana(12));
    edit->setMinimumHeight(SmallButton);
    return edit;
}

QLabel* makeLabel(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setFont(Look::Verdana(9));
    label->setStyleSheet(Look::TextColourRule(Look::Navy));
    // The buddy ties the label to its edit, so assistive tools can announce the edit by that text.
    label->setBuddy(buddy);
    return label;
}

// A picture that acts as a button; its hint, set with the status line, is also its name.
QToolButton* makeButton(QWidget* parent, const char* objectName, const QString& picture, QSize size) {
    return MakePictureButton(parent, name(objectName), picture, size, QString());
}

QToolButton* toolbarButton(QWidget* parent, const char* objectName, const char* picture, bool wide = false) {
    return EditorToolbarButton(parent, name(objectName), EditorToolbarPicture(name(picture)), wide);
}

QToolButton* smallButton(QWidget* parent, const char* objectName, const char* picture) {
    // The picture is 28 - 6 = 22 pixels square, which leaves 3 pixels on each side inside the
    // fixed 28-pixel button.
    QToolButton* button =
        makeButton(parent, objectName, QStringLiteral(":/weapons/%1.svg").arg(name(picture)),
                   QSize(SmallButton - 6, SmallButton - 6));
    button->setFixedSize(SmallButton, SmallButton);
    return button;
}

// A white rounded group of the toolbar, or any panel that stands on the window's background.
QFrame* makePanel(QWidget* parent, const char* objectName, WeaponView& view) {
    QFrame* panel = WhitePanel(parent, name(objectName));
    view.backgrounds.append(panel);
    return panel;
}

// A transparent container on the window's background.
QWidget* makeArea(QWidget* parent, const char* objectName, WeaponView& view) {
    auto* area = new QWidget(parent);
    area->setObjectName(name(objectName));
    view.backgrounds.append(area);
    return area;
}

// A decorative picture: no accessible name, never focused.
QLabel* makeDecoration(QWidget* parent, const char* objectName, const QString& picture, QSize size,
                       WeaponView& view) {
    QLabel* label = MakePicture(parent, name(objectName), picture, size);
    view.backgrounds.append(label);
    return label;
}

QHBoxLayout* rowOf(QWidget* panel, std::initializer_list<QWidget*> widgets) {
    // Passing the panel installs this as its layout, and a widget takes only one, so call rowOf
    // once per panel.
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    // The list holds the pointers as they were at the call, so the buttons must be made before
    // their row.
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    // Returned so that a caller can change the margins or add a stretch, as the price and sale
    // rows do.
    return row;
}

QWidget* buildToolbar(QWidget* form, WeaponView& v) {
    QWidget* toolbar = makeArea(form, "panStrumenti", v);
    auto* layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* cards = makePanel(toolbar, "shpComandi", v);
    v.cmdNuovo = toolbarButton(cards, "cmdNuovo", "nuovo");
    v.cmdDuplica = toolbarButton(cards, "cmdDuplica", "duplica");
    v.cmdSalva = toolbarButton(cards, "cmdSalva", "salva");
    v.cmdTrova = toolbarButton(cards, "cmdTrova", "trova");
    rowOf(cards, {v.cmdNuovo, v.cmdDuplica, v.cmdSalva, v.cmdTrova});

    auto* documents = makePanel(toolbar, "shpDocumenti", v);
    v.cmdFile = toolbarButton(documents, "cmdFile", "allegati", true);
    v.cmdStampa = toolbarButton(documents, "cmdStampa", "stampa", true);
    rowOf(documents, {v.cmdFile, v.cmdStampa});

    auto* records = makePanel(toolbar, "shpPosizione", v);
    v.cmdPrimo = toolbarButton(records, "cmdPrimo", "primo");
    v.cmdIndietro = toolbarButton(records, "cmdIndietro", "indietro");
    v.lblPosizione = MakePositionLabel(records);
    v.cmdAvanti = toolbarButton(records, "cmdAvanti", "avanti");
    v.cmdUltimo = toolbarButton(records, "cmdUltimo", "ultimo");
    rowOf(records, {v.cmdPrimo, v.cmdIndietro, v.lblPosizione, v.cmdAvanti, v.cmdUltimo});

    auto* lists = makePanel(toolbar, "shpRiepiloghi", v);
    v.cmdEsporta = toolbarButton(lists, "cmdEsporta", "esporta");
    // This picture and the next lie under the weapons' own resource path, so they are named in
    // full instead of through EditorToolbarPicture.
    v.cmdSegnalati =
        EditorToolbarButton(lists, QStringLiteral("cmdSegnalati"), QStringLiteral(":/weapons/segnalati.svg"));
    v.cmdProprietari = EditorToolbarButton(lists, QStringLiteral("cmdProprietari"),
                                           QStringLiteral(":/weapons/proprietari.svg"));
    rowOf(lists, {v.cmdEsporta, v.cmdSegnalati, v.cmdProprietari});

    auto* leave = makePanel(toolbar, "shpUscita", v);
    v.cmdGuida = toolbarButton(leave, "cmdGuida", "guida");
    v.cmdEsci = toolbarButton(leave, "cmdEsci", "esci");
    rowOf(leave, {v.cmdGuida, v.cmdEsci});

    for (QWidget* group : {cards, documents, records, lists})
        layout->addWidget(group);
    // Takes the spare width, pushing the help and exit group to the right edge.
    layout->addStretch();
    layout->addWidget(leave);
    return toolbar;
}

QWidget* buildPhotoSide(QWidget* parent, QWidget* owner, WeaponView& v) {
    QWidget* side = makeArea(parent, "panFotoArma", v);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);

    v.imgFoto = new PhotoBox(side, QStringLiteral("imgFoto"));
    v.imgFoto->setFixedSize(PhotoSize);
    // Given before the first showBlank(), which ClearCard calls at the end of the window's
    // constructor.
    v.imgFoto->setBlank(blankPicture());
    v.imgFoto->setAccessibleName(QStringLiteral("Foto dell'arma"));
    v.backgrounds.append(v.imgFoto);
    layout->addWidget(v.imgFoto);

    auto* under = new QHBoxLayout;
    auto* photoButtons = makePanel(side, "shpBottoniFoto", v);
    // The panel is the buttons' parent, but the whole form is the owner, so dialogs and the zoom
    // window open for the window and not for the panel.
    v.photoButtons = MakePhotoButtons(photoButtons, owner, v.imgFoto);
    rowOf(photoButtons, {v.photoButtons.btnCaricaFoto, v.photoButtons.btnSalvaFoto,
                         v.photoButtons.btnCancFoto, v.photoButtons.btnZoomFoto});
    under->addWidget(photoButtons);

    auto* priceBox = makePanel(side, "shpPrezzo", v);
    QLineEdit* price = makeEdit(priceBox, TSchedaArma::Prezzo, QStringLiteral("txtPrezzo"));
    price->setFont(Look::Verdana(14));
    price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // FieldPlaces has no row for the price, so it is entered here by hand; ApplyWeaponFieldRules
    // needs it to set up the money field.
    v.edits[TSchedaArma::Prezzo] = price;
    auto* priceRow = rowOf(priceBox, {makeLabel(priceBox, QStringLiteral("Valore: \u20AC"), price), price});
    priceRow->setContentsMargins(8, 4, 8, 4);
    // Stretch 1 gives the price box the width the photo buttons leave over.
    under->addWidget(priceBox, 1);
    layout->addLayout(under);

    auto* saleBox = makePanel(side, "shpVendita", v);
    QLabel* icon =
        makeDecoration(saleBox, "icoVendita", QStringLiteral(":/weapons/vendita.svg"), QSize(28, 28), v);
    v.chkSegnala = new QCheckBox(QStringLiteral("In vendita"), saleBox);
    v.chkSegnala->setObjectName(QStringLiteral("chkSegnala"));
    v.chkSegnala->setFont(Look::Verdana(9));
    auto* saleRow = rowOf(saleBox, {icon, v.chkSegnala});
    saleRow->setContentsMargins(8, 2, 8, 2);
    saleRow->addStretch();
    layout->addWidget(saleBox);

    QLineEdit* notes = makeEdit(side, TSchedaArma::Note, QStringLiteral("txtNote"));
    v.edits[TSchedaArma::Note] = notes;
    layout->addWidget(makeLabel(side, QStringLiteral("Note:"), notes));
    layout->addWidget(notes);
    layout->addStretch();
    return side;
}

QWidget* buildFieldSide(QWidget* parent, WeaponView& v) {
    QWidget* side = makeArea(parent, "panDatiArma", v);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);

    layout->addWidget(
        makeDecoration(side, "imgTitolo", QStringLiteral(":/weapons/titolo.svg"), QSize(420, 64), v));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(0);
    // Each pass makes one grid cell: the label on top and the edit below, with a button beside the
    // edit for two of the fields.
    for (const FieldPlace& place : FieldPlaces) {
        QLineEdit* edit = makeEdit(side, place.field, name(place.objectName));
        v.edits[place.field] = edit;
        auto* cell = new QVBoxLayout;
        cell->setSpacing(1);
        cell->addWidget(makeLabel(side, name(place.label), edit));
        // The owner has the import button at its right, the fiscal code the check button.
        QToolButton* button = nullptr;
        // The double assignment stores the button in the view and keeps it at hand for the layout
        // step below.
        if (place.field == TSchedaArma::Proprietario)
            button = v.impCacciatore = smallButton(side, "impCacciatore", "importa");
        else if (place.field == TSchedaArma::CodFisc)
            button = v.btnCodFisc = smallButton(side, "btnCodFisc", "controlla");
        if (button != nullptr) {
            auto* withButton = new QHBoxLayout;
            withButton->addWidget(edit);
            withButton->addWidget(button);
            cell->addLayout(withButton);
        } else {
            cell->addWidget(edit);
        }
        grid->addLayout(cell, place.row, place.column, 1, place.columnSpan);
    }
    // The left column is the wider one, so that a whole fiscal code shows beside its button.
    grid->setColumnStretch(0, 3);
    // With 500 pixels to share and no minimum width in the way, the columns get 300 and 200.
    grid->setColumnStretch(1, 2);
    layout->addLayout(grid);
    // Spare height collects here at the bottom instead of spreading the rows apart.
    layout->addStretch();
    return side;
}

} // namespace

void BuildWeaponView(QWidget* form, WeaponView& v) {
    QWidget* content = makeArea(form, "panSfondo", v);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(8, 8, 8, 8);
    inner->setSpacing(8);
    inner->addWidget(buildToolbar(content, v));

    auto* card = makePanel(content, "panScheda", v);
    auto* columns = new QHBoxLayout(card);
    columns->setContentsMargins(14, 14, 14, 14);
    columns->setSpacing(18);
    // Qt's default Tab order follows creation, so the photo side's controls come before the fields
    // unless an order is set elsewhere.
    columns->addWidget(buildPhotoSide(card, form, v));
    // Stretch 1 sends extra width to the fields, while the photo side stays close to the width of
    // its fixed-size box.
    columns->addWidget(buildFieldSide(card, v), 1);
    AddCentredCard(inner, card);

    // Comes before LayOutEditorWindow, which takes v.btnFocus as well.
    BuildHiddenCardParts(form, v.hidden, v.btnFocus);
    // The window's constructor builds its status line on the panel returned here.
    v.panInfo = LayOutEditorWindow(form, content, v.btnFocus);
    // The form itself joins last, so v.backgrounds is complete when this function returns.
    v.backgrounds.append(form);
}
