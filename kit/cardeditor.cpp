/*
 * Decides which card a browsing step leads to, builds the widgets the card editors share, and does
 * the screen side of duplicating and saving. The text of the position label is the state that ties
 * these together: browsing starts from it, duplicating empties it, and a save appends or
 * overwrites depending on it. BrowseArchive works from the text and the count alone, while
 * BrowseCards and SaveCard do the archive work around it. For a save, RequiredFieldsFilled has to
 * come before the card is taken from the fields, since leaving a field may still change its text.
 */
#include "kit/cardeditor.h"

#include "kit/fieldkit.h"
#include "kit/look.h"
#include "kit/photobox.h"
#include "kit/screenparts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Compares the trimmed text, so it needs no count and can be asked before the archive is opened.
bool BrowseStaysPut(Browse step, const QString& position) {
    return step == Browse::Previous && Trim(position) == QLatin1String("1");
}

// An empty position reads as 0, which places an unsaved card before card 1. The default outcome,
// with show 0 and both flags false, leaves the screen as it is.
BrowseOutcome BrowseArchive(Browse step, const QString& position, int count) {
    const QString shown = Trim(position);
    const int n = shown.toInt();
    switch (step) {
    case Browse::First:
        return count == 0 ? BrowseOutcome{0, true, false} : BrowseOutcome{1, false, false};
    case Browse::Last:
        return count == 0 ? BrowseOutcome{0, true, false} : BrowseOutcome{count, false, false};
    case Browse::Next:
        if (count == 0)
            return {0, true, true};
        // With 5 cards, an empty position leads to 1 and "3" to 4, while "5" gives the default
        // outcome and the last card stays on screen.
        return n < count ? BrowseOutcome{n + 1, false, false} : BrowseOutcome{};
    case Browse::Previous:
        // Tested before the count, so Previous on card 1 reports nothing even when the archive is
        // empty.
        if (BrowseStaysPut(step, position))
            return {};
        if (count == 0)
            return {0, true, false};
        // Position "3" leads to 2 and "2" to 1. An empty position, or one that is no number, leads
        // to 1 as well, so the result never falls below the first card.
        return {shown.isEmpty() || n <= 2 ? 1 : n - 1, false, false};
    }
    return {};
}

// Fills the array in the order of `names`, the three file labels first and then the three
// descriptions; code that uses the array by index depends on that order. The form owns all the
// widgets.
void BuildHiddenCardParts(QWidget* form, std::array<QLabel*, 6>& attachments, QPushButton*& btnFocus) {
    static const char* const names[] = {"lblFile01", "lblFile02", "lblFile03",
                                        "lblDesc01", "lblDesc02", "lblDesc03"};
    for (size_t i = 0; i < attachments.size(); ++i) {
        attachments[i] = new QLabel(form);
        attachments[i]->setObjectName(QLatin1String(names[i]));
        attachments[i]->hide();
    }
    // A hidden widget cannot take the focus: this one is shown but has no size.
    btnFocus = new QPushButton(form);
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    // Keeps Tab and the mouse from landing here; setFocus called from code still works.
    btnFocus->setFocusPolicy(Qt::NoFocus);
    btnFocus->setFlat(true);
    btnFocus->setFixedSize(0, 0);
    btnFocus->setAccessibleName(QStringLiteral("Salvataggio in corso"));
}

// The form must not have a layout yet. Only `content` stretches, so it takes all the height the
// status bar leaves, and the zero margins let the bar reach the window's edges.
QLabel* LayOutEditorWindow(QWidget* form, QWidget* content, QPushButton* btnFocus) {
    auto* panInfo = new QLabel(form);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(Look::Verdana(9));
    panInfo->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; padding: 4px 10px; }").arg(Look::Navy.name()));

    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content, 1);
    layout->addWidget(btnFocus);
    layout->addWidget(panInfo);
    return panInfo;
}

// Takes the pointers as they are at the call, so the buttons and the editor's own widgets must be
// created first.
void AddEditorHints(FieldKit::StatusLine& statusLine, const CardCommandButtons& b,
                    const QList<std::pair<QWidget*, QString>>& ownHints, const QList<QWidget*>& backgrounds) {
    const std::pair<QWidget*, QString> hints[] = {
        {b.cmdNuovo, QStringLiteral("Prepara la schermata per l'inserimento di una nuova scheda.")},
        {b.cmdDuplica,
         QStringLiteral(
             "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti.")},
        {b.cmdSalva, QStringLiteral("Salva la scheda in archivio.")},
        {b.cmdTrova, QStringLiteral("Trova una scheda in archivio.")},
        {b.cmdFile, QStringLiteral("Allega file alla scheda.")},
        {b.cmdStampa, QStringLiteral("Stampa la scheda.")},
        {b.cmdPrimo, QStringLiteral("Visualizza la prima scheda in archivio.")},
        {b.cmdIndietro, QStringLiteral("Visualizza la scheda precedente in archivio.")},
        {b.cmdAvanti, QStringLiteral("Visualizza la scheda successiva in archivio.")},
        {b.cmdUltimo, QStringLiteral("Visualizza l'ultima scheda in archivio.")},
        {b.cmdEsci, QStringLiteral("Esci da questa schermata di lavoro.")},
        {b.btnCodFisc, QStringLiteral("Controlla il codice fiscale.")},
    };
    for (const auto& [control, hint] : hints)
        statusLine.addHint(control, hint);
    for (const auto& [control, hint] : ownHints)
        statusLine.addHint(control, hint);
    for (QWidget* background : backgrounds)
        statusLine.addBackground(background);
}

QFrame* WhitePanel(QWidget* parent, const QString& objectName) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(objectName);
    // The selector names this one frame, so frames and labels inside the panel do not get the
    // border as well. Both values go into a single arg call, so a "%2" within the name would not
    // be replaced.
    panel->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2; border-radius: 8px; }")
            .arg(objectName, Look::SkyBlue.name()));
    return panel;
}

QString EditorToolbarPicture(const QString& name) {
    return QStringLiteral(":/kit/toolbar/%1.svg").arg(name);
}

QToolButton* EditorToolbarButton(QWidget* parent, const QString& objectName, const QString& picture,
                                 bool wide) {
    // The hint, set with the status line, is also the button's name for screen readers.
    return MakePictureButton(parent, objectName, picture, wide ? QSize(80, 40) : QSize(40, 40), QString());
}

// Starts empty, which the editors read as a card not yet stored.
QLabel* MakePositionLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblPosizione"));
    FieldKit::exposeLiveText(label, QStringLiteral("Numero della scheda"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Look::Verdana(14));
    label->setStyleSheet(Look::TextColourRule(Look::Navy));
    label->setMinimumWidth(70);
    return label;
}

// The card has the only stretch factor, so it widens first, up to 1240, and the spacers share the
// rest: in a width of 1600 about 180 is left on each side. The spacers above and below centre it
// in the height.
void AddCentredCard(QVBoxLayout* column, QFrame* card) {
    card->setMaximumWidth(1240);
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(card, 1);
    centred->addStretch();
    column->addStretch();
    column->addLayout(centred);
    column->addStretch();
}

QString EmptyArchiveMessage() {
    return QStringLiteral("L'archivio non contiene nessuna scheda.");
}

void DuplicateCard(const CardEditorParts& parts, QLineEdit* firstField) {
    if (Trim(parts.lblPosizione->text()).isEmpty()) {
        MessageBox::warning(parts.screen,
                            QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire "
                                           "soltanto dopo che questa è stata inserita in archivio."));
        return;
    }
    for (QLabel* label : parts.hidden)
        label->clear();
    // This is what turns the next save into an append; with the old number left in place, SaveCard
    // would overwrite the original card.
    parts.lblPosizione->clear();
    parts.imgFoto->showBlank();
    firstField->setFocus();
    MessageBox::information(parts.screen,
                            QStringLiteral("E' ora possibile apportare le proprie modifiche alla "
                                           "scheda corrente.\n\r\n\rAl termine premere Salva per "
                                           "inserire la scheda in archivio."));
}

// setFocus runs the leave rules of the old field at once, so the loop below tests the texts those
// rules leave behind. With no focused widget at all, btnFocus takes the focus too.
bool RequiredFieldsFilled(const CardEditorParts& parts, const QList<RequiredField>& required) {
    // A save pressed from the keyboard keeps the focus on its button, so the user goes on from
    // there: only a field has leave rules to run.
    if (!qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        parts.btnFocus->setFocus();
    for (const RequiredField& entry : required) {
        // A field holding only spaces counts as empty. The check ends at the first such field, so
        // the order of `required` decides which warning appears.
        if (Trim(entry.field->text()).isEmpty()) {
            MessageBox::warning(parts.screen, entry.message);
            entry.field->setFocus();
            return false;
        }
    }
    return true;
}

void ReportSaved(const CardEditorParts& parts, int number, bool overwritten,
                 void (*savePhoto)(PhotoBox&, const QString&)) {
    // Set before the photo is saved, because savePhoto gets the number from this label. After an
    // append it also makes the next save overwrite this card instead of adding a second one.
    parts.lblPosizione->setText(QString::number(number));
    savePhoto(*parts.imgFoto, parts.lblPosizione->text());
    MessageBox::information(parts.screen,
                            overwritten ? QStringLiteral("Le modifiche apportate alla scheda corrente sono "
                                                         "state salvate in archivio.")
                                        : QStringLiteral("La scheda corrente è stata inserita in archivio."));
}
