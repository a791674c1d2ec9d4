/*
 * Runs the window where a shooter's card is typed, browsed, duplicated and saved. The widgets
 * themselves hold the card being edited: ShowCard writes a card into them, cardOnScreen reads it
 * back, and ClearCard empties them for a new one. Browsing, duplicating and saving are left to
 * shared card-editor functions, which receive the widgets they need through editorParts. The
 * position label carries the card's number and is empty on a new card.
 */
#include "shooters/frmtiratori.h"

#include "archive/archives.h"
#include "common/textrules.h"
#include "kit/cardeditor.h"
#include "kit/fieldkit.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "kit/photobox.h"
#include "kit/toolwindow.h"
#include "shooters/tiratoriview.h"
#include "tools/frmcalendario.h"
#include "tools/photofiles.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
using F = TSchedaTiratore;

// The fields a card cannot be stored without, in the order they are checked.
QList<RequiredField> requiredFields(const TiratoriView& v) {
    // Each entry pairs a field with the message for leaving it empty. The message tells what the
    // field holds where its name does not: Studio takes the expiry date of the medical
    // certificate.
    return {
        {v.edit(F::Tiratore),
         QStringLiteral(
             "Attenzione: per salvare la scheda è necessario indicare cognome e nome del tiratore.")},
        {v.edit(F::Sesso),
         QStringLiteral(
             "Attenzione: per salvare la scheda è necessario indicare il sesso del tiratore (M o F).")},
        {v.edit(F::Studio), QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data "
                                           "di scadenza del certificato medico.")},
        {v.edit(F::Tessera),
         QStringLiteral(
             "Attenzione: per salvare la scheda è necessario indicare il numero di tessera del tiratore.")},
        {v.edit(F::Quota),
         QStringLiteral(
             "Attenzione: per salvare la scheda è necessario indicare la quota versata dal tiratore.")},
        {v.edit(F::InizioTes),
         QStringLiteral(
             "Attenzione: per salvare la scheda è necessario indicare la data di rilascio della tessera.")},
        {v.edit(F::FineTes),
         QStringLiteral(
             "Attenzione: per salvare la scheda è necessario indicare la data di scadenza della tessera.")},
    };
}
} // namespace

TfrmTiratori::TfrmTiratori(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmTiratori"));
    setWindowTitle(QStringLiteral(" Radavadi - Anagrafica Tiratori"));
    resize(1016, 713);
    setWindowState(Qt::WindowMaximized);

    // Must come first: the rules, hints and connections below all use the widgets it creates.
    BuildTiratoriView(this, v);
    ApplyShooterFieldRules(v, [this](QLineEdit* field, const QString& tag) { openDatePicker(field, tag); });
    auto* statusLine = new FieldKit::StatusLine(v.panInfo);
    AddShooterHints(*statusLine, v);
    // Set after the hints are attached, so this is the text the line starts with.
    v.panInfo->setText(QStringLiteral("Pronto per archiviare una nuova scheda..."));

    connect(v.cmdNuovo, &QToolButton::clicked, this, &TfrmTiratori::ClearCard);
    connect(v.cmdPrimo, &QToolButton::clicked, this, [this] { browse(Browse::First); });
    connect(v.cmdIndietro, &QToolButton::clicked, this, [this] { browse(Browse::Previous); });
    connect(v.cmdAvanti, &QToolButton::clicked, this, [this] { browse(Browse::Next); });
    connect(v.cmdUltimo, &QToolButton::clicked, this, [this] { browse(Browse::Last); });
    connect(v.cmdDuplica, &QToolButton::clicked, this, &TfrmTiratori::cmdDuplicaClick);
    connect(v.cmdSalva, &QToolButton::clicked, this, &TfrmTiratori::cmdSalvaClick);
    connect(v.cmdEsci, &QToolButton::clicked, this, &QWidget::close);
    connectOtherScreens();
    // Runs last, since it touches fields, labels and the photo box, all of which must exist.
    ClearCard();
}

void TfrmTiratori::ShowCard(int number, const TSchedaTiratore& card) {
    for (const ShooterFieldInfo& info : ShooterFields())
        v.edit(info.field)->setText(card.text(info.field));
    // The hidden labels take consecutive fields, label 0 File01, label 1 the one after it, and so
    // on. This relies on the enum keeping those fields together and in order; cardOnScreen counts
    // in the same way.
    for (int i = 0; i < TiratoriView::HiddenCount; ++i)
        v.hidden[i]->setText(card.text(F::Field(F::File01 + i)));
    // The number goes into the label before the photo is loaded, because the photo is looked up by
    // the label's text.
    v.lblPosizione->setText(QString::number(number));
    LoadShooterPhoto(*v.imgFoto, v.lblPosizione->text());
}

// Empties the visible fields and also the hidden labels, photo and number; anything left behind
// would be read as part of the next card.
void TfrmTiratori::ClearCard() {
    for (QLineEdit* field : v.edits)
        field->clear();
    // Set after the loop, which would otherwise wipe it. A new card therefore starts with a fee of
    // zero, not an empty field.
    v.edit(F::Quota)->setText(QStringLiteral("0,00"));
    for (QLabel* label : v.hidden)
        label->clear();
    v.imgFoto->showBlank();
    v.lblPosizione->clear();
    v.edit(F::Tiratore)->setFocus();
}

// The reverse of ShowCard: a field added to one must be added to the other, or its content is lost
// when a card is shown and saved again. The number is not part of the result; it stays in the
// label.
TSchedaTiratore TfrmTiratori::cardOnScreen() const {
    TSchedaTiratore card;
    for (const ShooterFieldInfo& info : ShooterFields())
        card.setText(info.field, v.edit(info.field)->text());
    for (int i = 0; i < TiratoriView::HiddenCount; ++i)
        card.setText(F::Field(F::File01 + i), v.hidden[i]->text());
    return card;
}

QImage TfrmTiratori::photoOnScreen() const {
    return v.imgFoto->picture();
}

CardEditorParts TfrmTiratori::editorParts() const {
    // The shared functions need a window they can change, while this method is const so that const
    // code can call it; hence the cast. The values are matched by position, so their order must
    // follow CardEditorParts.
    return {const_cast<TfrmTiratori*>(this),
            v.lblPosizione,
            v.imgFoto,
            {v.hidden.begin(), v.hidden.end()},
            v.btnFocus};
}

void TfrmTiratori::browse(Browse step) {
    // On card 1, Previous does not even look at the archive.
    BrowseCards<TSchedaTiratore>(editorParts(), step, ArchiveCheck::WhenNeeded,
                                 [this](int number, const TSchedaTiratore& card) { ShowCard(number, card); });
}

void TfrmTiratori::cmdDuplicaClick() {
    DuplicateCard(editorParts(), v.edit(F::Tiratore));
}

// Saving is reached only when the required fields pass. The card is read from the screen at that
// moment, and the photo is stored by the function passed along with it.
void TfrmTiratori::cmdSalvaClick() {
    if (RequiredFieldsFilled(editorParts(), requiredFields(v)))
        SaveCard(editorParts(), cardOnScreen(), SaveShooterPhoto);
}

void TfrmTiratori::openDatePicker(QLineEdit* field, const QString& tag) {
    // Makes a callback that writes a date into one field. It holds the pointer by value, so it
    // stays usable after this helper has returned.
    auto into = [](QLineEdit* target) { return [target](const QString& date) { target->setText(date); }; };
    // The calendar gets callbacks for five date fields together with the tag of the one that
    // asked, so the order of the list matters as well as the tag.
    TfrmCalendario picker(this, tag,
                          {into(v.edit(F::Studio)), into(v.edit(F::InizioTes)), into(v.edit(F::FineTes)),
                           into(v.edit(F::InizioPor)), into(v.edit(F::FinePor))});
    Modal::exec(picker);
    // Returns the cursor to the field the calendar was opened from, whether or not a date was
    // chosen.
    field->setFocus();
}

void TfrmTiratori::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each showing by the program starts on a new card; the system showing the window again
    // (after a minimise, say) keeps what is typed.
    if (!event->spontaneous())
        ClearCard();
}

void TfrmTiratori::closeEvent(QCloseEvent* event) {
    emit closed(); // the start menu is shown before this window goes
    QWidget::closeEvent(event);
}

void TfrmTiratori::paintEvent(QPaintEvent*) {
    PaintSteelGradient(*this);
}
