/*
 * Moves weapon cards between their record type and the window's controls, and turns button clicks
 * into browsing, duplicating and saving. ShowCard and cardOnScreen mirror each other: one spreads
 * a card over the edits, the sale box and the hidden labels, the other gathers it again. The
 * browse, duplicate and save handlers pass the controls to shared card functions through
 * editorParts(). A field added to the view has to fit both directions.
 */
#include "weapons/frmarmi.h"

#include "archive/archives.h"
#include "common/textrules.h"
#include "kit/fieldkit.h"
#include "kit/messagebox.h"
#include "kit/photobox.h"
#include "kit/toolwindow.h"
#include "tools/photofiles.h"
#include "weapons/weaponfields.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace {

// The fields a card cannot be saved without, in the order they are checked.
QList<RequiredField> requiredFields(const WeaponView& v) {
    return {
        {v.edit(TSchedaArma::Munizioni),
         QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare il tipo di arma.")},
        {v.edit(TSchedaArma::Arma), QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario "
                                                   "indicare la marca e il modello dell'arma.")},
        {v.edit(TSchedaArma::Calibro),
         QStringLiteral(
             "Attenzione: per salvare la scheda \u00E8 necessario indicare il calibro dell'arma.")},
        {v.edit(TSchedaArma::Proprietario),
         QStringLiteral(
             "Attenzione: per salvare la scheda \u00E8 necessario indicare il proprietario dell'arma.")},
        {v.edit(TSchedaArma::Prezzo),
         QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare il valore dell'arma.")},
    };
}

} // namespace

TfrmArmi::TfrmArmi(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmArmi"));
    setWindowTitle(QStringLiteral(" Radavadi - Schedario Armi"));
    resize(1016, 713);
    setWindowState(Qt::WindowMaximized);

    // The controls must exist before the rest: the rules, the hints, the connections and ClearCard
    // all use the pointers this call fills in.
    BuildWeaponView(this, v);
    ApplyWeaponFieldRules(v);
    m_statusLine = new FieldKit::StatusLine(v.panInfo);
    AddWeaponHints(*m_statusLine, v);
    v.panInfo->setText(QStringLiteral("Pronto per archiviare una nuova scheda..."));
    connectCommands();
    ClearCard();
}

void TfrmArmi::connectCommands() {
    connect(v.cmdNuovo, &QToolButton::clicked, this, &TfrmArmi::ClearCard);
    connect(v.cmdDuplica, &QToolButton::clicked, this, &TfrmArmi::cmdDuplicaClick);
    connect(v.cmdSalva, &QToolButton::clicked, this, &TfrmArmi::cmdSalvaClick);
    connect(v.cmdPrimo, &QToolButton::clicked, this, [this] { browse(Browse::First); });
    connect(v.cmdIndietro, &QToolButton::clicked, this, [this] { browse(Browse::Previous); });
    connect(v.cmdAvanti, &QToolButton::clicked, this, [this] { browse(Browse::Next); });
    connect(v.cmdUltimo, &QToolButton::clicked, this, [this] { browse(Browse::Last); });
    // Closing goes through closeEvent, so this button and the title bar both end in closed().
    connect(v.cmdEsci, &QToolButton::clicked, this, &QWidget::close);
    connectScreens();
}

void TfrmArmi::ShowCard(int number, const TSchedaArma& card) {
    // An edit's index is its field's number, so one loop serves all the edits; the sale mark and
    // the hidden labels follow separately.
    for (int field = 0; field < WeaponView::EditCount; ++field)
        v.edits[field]->setText(card.text(TSchedaArma::Field(field)));
    // A damaged mark, neither "Sì" nor "No", leaves the box as it was.
    const QString mark = card.text(TSchedaArma::Segnala);
    if (mark == ForSaleYes())
        v.chkSegnala->setChecked(true);
    else if (mark == ForSaleNo())
        v.chkSegnala->setChecked(false);
    // Hidden label 0 holds File01, label 1 the field after it, and so on, so these fields must
    // stay consecutive.
    for (int i = 0; i < WeaponView::HiddenCount; ++i)
        v.hidden[i]->setText(card.text(TSchedaArma::Field(TSchedaArma::File01 + i)));
    // Set before the photo is loaded, because LoadWeaponPhoto gets the card number from this
    // label.
    v.lblPosizione->setText(QString::number(number));
    LoadWeaponPhoto(*v.imgFoto, v.lblPosizione->text());
}

void TfrmArmi::ClearCard() {
    for (QLineEdit* edit : v.edits)
        edit->clear();
    // Comes after the loop, which has emptied the price too.
    v.edit(TSchedaArma::Prezzo)->setText(QStringLiteral("0,00"));
    v.chkSegnala->setChecked(false);
    for (QLabel* label : v.hidden)
        label->clear();
    v.imgFoto->showBlank();
    // BrowseArchive reads the empty text as 0, so Next from a new card leads to card 1.
    v.lblPosizione->clear();
    v.edit(TSchedaArma::Munizioni)->setFocus();
}

TSchedaArma TfrmArmi::cardOnScreen() const {
    TSchedaArma card;
    for (int field = 0; field < WeaponView::EditCount; ++field)
        card.setText(TSchedaArma::Field(field), v.edits[field]->text());
    // Writes one of the two marks whatever the card had: a damaged mark that ShowCard passed over
    // is replaced according to the box's state.
    card.setText(TSchedaArma::Segnala, v.chkSegnala->isChecked() ? ForSaleYes() : ForSaleNo());
    for (int i = 0; i < WeaponView::HiddenCount; ++i)
        card.setText(TSchedaArma::Field(TSchedaArma::File01 + i), v.hidden[i]->text());
    return card;
}

QImage TfrmArmi::photoOnScreen() const {
    return v.imgFoto->picture();
}

void TfrmArmi::setOwner(const TSchedaTiratore& shooter) {
    // Only these three fields change; the rest of the card on screen stays.
    v.edit(TSchedaArma::Proprietario)->setText(shooter.text(TSchedaTiratore::Tiratore));
    v.edit(TSchedaArma::CodFisc)->setText(shooter.text(TSchedaTiratore::CodFisc));
    v.edit(TSchedaArma::Recapito)->setText(shooter.text(TSchedaTiratore::Cel));
}

void TfrmArmi::browse(Browse step) {
    // Every browsing command opens the archive first, Previous on card 1 too.
    BrowseCards<TSchedaArma>(editorParts(), step, ArchiveCheck::Always,
                             [this](int number, const TSchedaArma& card) { ShowCard(number, card); });
}

CardEditorParts TfrmArmi::editorParts() {
    // Built afresh at each call from pointers to the live controls, so the functions that receive
    // it work on the screen as it is then.
    return {this, v.lblPosizione, v.imgFoto, {v.hidden.begin(), v.hidden.end()}, v.btnFocus};
}

void TfrmArmi::cmdDuplicaClick() {
    DuplicateCard(editorParts(), v.edit(TSchedaArma::Arma));
}

void TfrmArmi::cmdSalvaClick() {
    // The card is gathered only after the required fields pass, so a refused save goes no further.
    if (RequiredFieldsFilled(editorParts(), requiredFields(v)))
        SaveCard(editorParts(), cardOnScreen(), SaveWeaponPhoto);
}

void TfrmArmi::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each showing starts on a new, empty card; coming back from minimised keeps the card.
    if (!event->spontaneous())
        ClearCard();
}

void TfrmArmi::closeEvent(QCloseEvent* event) {
    // Accepted without a question; text still unsaved is gone at the next showing, when showEvent
    // clears the card.
    event->accept();
    emit closed();
}

void TfrmArmi::paintEvent(QPaintEvent*) {
    PaintSteelGradient(*this);
}
