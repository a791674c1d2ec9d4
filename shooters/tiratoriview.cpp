/*
 * Creates the editor's widgets, lays them out and records them in TiratoriView for the code that
 * adds behaviour. BuildTiratoriView works from the toolbar down to the status bar, and its helpers
 * store each control they make and append the surfaces behind the controls to view.backgrounds.
 * The toolbar comes from small tables of member pointers, the fields from ShooterFields(). Widgets
 * belong to their Qt parents, so the view's pointers own nothing and are valid only while the form
 * lives.
 */
#include "shooters/tiratoriview.h"

#include "kit/cardeditor.h"
#include "kit/look.h"
#include "kit/photobox.h"
#include "kit/screenparts.h"
#include "kit/toolwindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using F = TSchedaTiratore;
// Width and height in pixels, shared by both photo boxes and the blank picture, so the blank fills
// the box exactly.
const QSize PhotoSize(307, 394);

// Enough for object and picture names, which are plain ASCII. Field captions go through fromUtf8
// instead, since the euro sign does not exist in Latin-1.
QString latin(const char* text) {
    return QString::fromLatin1(text);
}

// A small picture button beside a field, as tall as the field; its hint, set with the status
// line, is also its name.
QToolButton* smallButton(QLineEdit* field, const char* objectName, const char* picture) {
    // The size hint depends on the font, so the field's font must be set before this is called.
    // With a hint of 24 the picture is 20 by 20 and the button 28 wide and 24 high.
    const int height = field->sizeHint().height();
    QToolButton* button = MakePictureButton(field->parentWidget(), latin(objectName),
                                            QStringLiteral(":/shooters/%1.svg").arg(latin(picture)),
                                            QSize(height - 4, height - 4), QString());
    button->setFixedSize(height + 4, height);
    return button;
}

// A decorative picture: no name for screen readers, never focused.
QLabel* decoration(QWidget* parent, const char* objectName, const char* picture, QSize size) {
    return MakePicture(parent, latin(objectName), QStringLiteral(":/shooters/%1.svg").arg(latin(picture)),
                       size);
}

// A white rounded panel on the window's background; the mouse over it empties the status line.
QFrame* whitePanel(QWidget* parent, const char* objectName, TiratoriView& view) {
    QFrame* panel = WhitePanel(parent, latin(objectName));
    view.backgrounds.append(panel);
    return panel;
}

// The member pointer says which pointer of the view receives the button, so one table entry both
// creates a button and files it.
struct ToolbarButton {
    QToolButton* TiratoriView::*member;
    const char* objectName;
    const char* picture; // of the editors' shared set, or of this editor's own ("shooters/...")
    bool wide;
};

// A slash marks a picture of this editor's own: "shooters/anteprima" becomes
// ":/shooters/anteprima.svg", while "nuovo" is looked up in the shared set.
QString toolbarPicture(const char* picture) {
    const QString name = latin(picture);
    return name.contains(u'/') ? QStringLiteral(":/%1.svg").arg(name) : EditorToolbarPicture(name);
}

// One white group of toolbar buttons; the record-number group has lblPosizione in its middle.
QFrame* toolbarGroup(QWidget* toolbar, const char* objectName, std::initializer_list<ToolbarButton> buttons,
                     TiratoriView& v) {
    QFrame* group = whitePanel(toolbar, objectName, v);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    for (const ToolbarButton& entry : buttons) {
        QToolButton* button =
            EditorToolbarButton(group, latin(entry.objectName), toolbarPicture(entry.picture), entry.wide);
        v.*entry.member = button;
        // The label is placed just before cmdAvanti, giving cmdPrimo, cmdIndietro, number,
        // cmdAvanti, cmdUltimo. It is created only here, so without a cmdAvanti entry in some
        // group lblPosizione would stay null.
        if (entry.member == &TiratoriView::cmdAvanti) {
            v.lblPosizione = MakePositionLabel(group);
            row->addWidget(v.lblPosizione);
        }
        row->addWidget(button);
    }
    return group;
}

QWidget* buildToolbar(QWidget* parent, TiratoriView& v) {
    using V = TiratoriView;
    auto* toolbar = new QWidget(parent);
    toolbar->setObjectName(QStringLiteral("panStrumenti"));
    v.backgrounds.append(toolbar);
    auto* layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(0, 0, 0, 0);
    // A braced list is evaluated from left to right, so the groups are created in the order in
    // which they stand on screen.
    const QList<QFrame*> groups{
        toolbarGroup(toolbar, "shpScheda",
                     {{&V::cmdNuovo, "cmdNuovo", "nuovo", false},
                      {&V::cmdDuplica, "cmdDuplica", "duplica", false},
                      {&V::cmdSalva, "cmdSalva", "salva", false},
                      {&V::cmdTrova, "cmdTrova", "trova", false},
                      {&V::cmdFile, "cmdFile", "file", false}},
                     v),
        toolbarGroup(toolbar, "shpStampa",
                     {{&V::cmdAnteprima, "cmdAnteprima", "shooters/anteprima", false},
                      {&V::cmdStampa, "cmdStampa", "stampa", true}},
                     v),
        toolbarGroup(toolbar, "shpPosizione",
                     {{&V::cmdPrimo, "cmdPrimo", "primo", false},
                      {&V::cmdIndietro, "cmdIndietro", "indietro", false},
                      {&V::cmdAvanti, "cmdAvanti", "avanti", false},
                      {&V::cmdUltimo, "cmdUltimo", "ultimo", false}},
                     v),
        toolbarGroup(toolbar, "shpCertificati",
                     {{&V::cmdScadCert, "cmdScadCert", "shooters/scadcert", false}}, v),
        toolbarGroup(toolbar, "shpTessere", {{&V::cmdScadute, "cmdScadute", "shooters/scadute", false}}, v),
        toolbarGroup(toolbar, "shpScadenzario",
                     {{&V::cmdScadenzario, "cmdScadenzario", "shooters/scadenzario", false}}, v),
        toolbarGroup(toolbar, "shpEsporta", {{&V::cmdEsporta, "cmdEsporta", "esporta", false}}, v),
    };
    for (QFrame* group : groups)
        layout->addWidget(group);
    // The stretch takes the spare width and pushes the last group, with help and exit, to the
    // right edge.
    layout->addStretch();
    layout->addWidget(toolbarGroup(
        toolbar, "shpUscita",
        {{&V::cmdGuida, "cmdGuida", "guida", false}, {&V::cmdEsci, "cmdEsci", "esci", false}}, v));
    return toolbar;
}

// The visible parts are children of the side panel. The form is passed as well because the hidden
// blank box and the photo buttons are given the window itself.
QWidget* buildPhotoSide(QWidget* parent, QWidget* form, TiratoriView& v) {
    auto* side = new QWidget(parent);
    side->setObjectName(QStringLiteral("panFoto"));
    v.backgrounds.append(side);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);

    QFrame* frame = whitePanel(side, "shpFoto", v);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(3, 3, 3, 3);
    // This box is in no layout and is hidden; it only holds the blank picture. RGB32 has no alpha
    // channel, so the blank is an opaque image.
    v.imgBianco = new PhotoBox(form, QStringLiteral("imgBianco"));
    v.imgBianco->setFixedSize(PhotoSize);
    v.imgBianco->setPicture(
        SvgImage(QStringLiteral(":/shooters/bianco.svg"), PhotoSize).convertToFormat(QImage::Format_RGB32));
    v.imgBianco->hide();
    v.imgFoto = new PhotoBox(frame, QStringLiteral("imgFoto"));
    v.imgFoto->setFixedSize(PhotoSize);
    // Reads the picture set on imgBianco above, so the blank must be rendered before this line.
    v.imgFoto->setBlank(v.imgBianco->picture());
    v.imgFoto->setAccessibleName(QStringLiteral("Foto del tiratore"));
    v.backgrounds.append(v.imgFoto);
    frameLayout->addWidget(v.imgFoto);
    layout->addWidget(frame);

    QFrame* buttons = whitePanel(side, "shpComandiFoto", v);
    // The buttons are given imgFoto, which therefore has to exist by now. The webcam button is not
    // among those of PhotoButtons and is made separately.
    v.photoButtons = MakePhotoButtons(buttons, form, v.imgFoto);
    v.btnWebcam = MakePhotoButton(buttons, QStringLiteral("btnWebcam"), QStringLiteral("webcam"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(4, 4, 4, 4);
    // The order here is the order on screen: the webcam button is created last but stands second.
    for (QWidget* button :
         QList<QWidget*>{v.photoButtons.btnCaricaFoto, v.btnWebcam, v.photoButtons.btnSalvaFoto,
                         v.photoButtons.btnCancFoto, v.photoButtons.btnZoomFoto})
        row->addWidget(button);
    layout->addWidget(buttons);
    layout->addStretch();
    return side;
}

// The membership card's dates and the firearms licence's share their captions ("Data rilascio:",
// "Data scadenza:"): a screen reader tells them apart by this description.
QString dateDescription(F::Field field) {
    // Only dates whose caption occurs twice need a description. The other fields get an empty one,
    // the medical certificate's date included, as its caption is unique.
    switch (field) {
    case F::InizioTes:
        return QStringLiteral("Data di rilascio della tessera");
    case F::FineTes:
        return QStringLiteral("Data di scadenza della tessera");
    case F::InizioPor:
        return QStringLiteral("Data di rilascio del porto d'armi");
    case F::FinePor:
        return QStringLiteral("Data di scadenza del porto d'armi");
    default:
        return QString();
    }
}

// A field with its label above it, and what stands beside the field in its row.
QLayout* fieldCell(QWidget* parent, const ShooterFieldInfo& info, TiratoriView& v) {
    // Builds one table entry into a label over a line of controls. The caller must add the
    // returned layout to a row, while the widgets already have `parent` as their owner.
    auto* field = new QLineEdit(parent);
    field->setObjectName(latin(info.objectName));
    // The limit is the card field's own capacity, so the box cannot hold more than the card has
    // room for. QLineEdit also cuts longer text that is set by code.
    field->setMaxLength(F::fieldSpec(info.field).capacity);
    field->setFont(Look::Verdana(12));
    // Must follow setFont, since the height is frozen at the hint for the current font.
    field->setFixedHeight(field->sizeHint().height());
    // Filed under the card's field number, which is how TiratoriView::edit() finds it.
    v.edits[info.field] = field;
    auto* label = new QLabel(QString::fromUtf8(info.label), parent);
    label->setFont(Look::Verdana(9));
    label->setStyleSheet(Look::TextColourRule(info.marked ? Look::Brown : Look::Navy));
    // The buddy label also gives the field its accessible name, which is why two equal captions
    // need the description set below.
    label->setBuddy(field);
    field->setAccessibleDescription(dateDescription(info.field));

    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    // Fields that differ from a plain box are handled here; the two small buttons are created and
    // stored in the view in the same step as they are added.
    switch (info.field) {
    case F::Sesso:
        field->setAlignment(Qt::AlignCenter);
        // The fixed width goes with the zero stretch that fieldRows gives this cell: changing one
        // without the other leaves a gap or a cramped box.
        field->setFixedWidth(60);
        line->addWidget(field);
        break;
    case F::Quota:
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(field);
        break;
    case F::Studio:
        line->addWidget(decoration(parent, "icoCroceRossa", "crocerossa",
                                   QSize(field->sizeHint().height(), field->sizeHint().height())));
        line->addWidget(field);
        break;
    case F::CodFisc:
        line->addWidget(field);
        line->addWidget(v.btnCodFisc = smallButton(field, "btnCodFisc", "codfisc"));
        break;
    case F::Email:
        line->addWidget(field);
        line->addWidget(v.btnEmail = smallButton(field, "btnEmail", "email"));
        break;
    default:
        line->addWidget(field);
    }
    auto* cell = new QVBoxLayout;
    cell->setSpacing(1);
    cell->addWidget(label);
    cell->addLayout(line);
    return cell;
}

// The rows of fields 1 to `lastRow` (the notes row stands alone under the photo).
QLayout* fieldRows(QWidget* parent, int firstRow, int lastRow, TiratoriView& v) {
    auto* rows = new QVBoxLayout;
    rows->setSpacing(6);
    // Both ends are included, so 10 to 10 gives exactly one row. Table rows never decrease, so the
    // fields are created in table order, which Qt's default Tab chain follows.
    for (int number = firstRow; number <= lastRow; ++number) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        // Goes through the whole table for each row and keeps the entries that belong to it. In
        // row 1 the stretches become 6, 0, 2 and 3: the sex field keeps its fixed width and the
        // other three share the rest in elevenths.
        for (const ShooterFieldInfo& info : ShooterFields())
            if (info.row == number)
                row->addLayout(fieldCell(parent, info, v), info.field == F::Sesso ? 0 : info.stretch);
        rows->addLayout(row);
    }
    return rows;
}

} // namespace

// Meant to run once on an empty form: a second run would create all controls again and append to
// the backgrounds a second time.
void BuildTiratoriView(QWidget* form, TiratoriView& v) {
    auto* content = new QWidget(form);
    content->setObjectName(QStringLiteral("panSfondo"));
    v.backgrounds.append(content);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(8, 8, 8, 8);
    inner->setSpacing(8);
    inner->addWidget(buildToolbar(content, v));

    QFrame* card = whitePanel(content, "panScheda", v);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(14, 14, 14, 14);
    cardLayout->setSpacing(8);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(18);
    // Added without a stretch, so the photo column keeps its width, while the field column, added
    // with stretch 1, takes what a wider card offers.
    columns->addWidget(buildPhotoSide(card, form, v));
    auto* fieldSide = new QVBoxLayout;
    fieldSide->addWidget(decoration(card, "imgIntestazione", "intestazione", QSize(500, 50)));
    fieldSide->addLayout(fieldRows(card, 1, 9, v));
    // Takes up spare height below row 9, so the rows stay together at the top when the photo side
    // is taller.
    fieldSide->addStretch();
    columns->addLayout(fieldSide, 1);
    cardLayout->addLayout(columns);
    // Added to the card's own layout, not to the columns, so the notes run under both the photo
    // and the fields.
    cardLayout->addLayout(fieldRows(card, 10, 10, v));
    AddCentredCard(inner, card);

    // Has to come before LayOutEditorWindow, which is passed the btnFocus handed over here.
    BuildHiddenCardParts(form, v.hidden, v.btnFocus);
    v.panInfo = LayOutEditorWindow(form, content, v.btnFocus);
    // Completes the list of backgrounds. AddShooterHints passes that list on, so it belongs after
    // this function.
    v.backgrounds.append(form);
}
