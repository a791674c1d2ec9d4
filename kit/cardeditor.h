#pragma once
// What both card editors do alike with their position label, photo box, hidden attachment labels
// and focus target: browse the archive, duplicate the card on screen and save it. The number of
// the card on screen is the text of the position label: empty for a card not yet stored, which
// stands before card 1.

#include "archive/archives.h"
#include "common/textrules.h"
#include "kit/messagebox.h"

#include <QLabel>
#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace FieldKit {
class StatusLine;
}
class PhotoBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

enum class Browse { First, Previous, Next, Last };

struct BrowseOutcome {
    int show = 0;               // the card to read and show; 0 for none
    bool reportEmpty = false;   // "L'archivio non contiene nessuna scheda."
    bool clearPosition = false; // the position label becomes empty
};

// True when the step brings up nothing whatever the archive holds: Previous on card 1.
bool BrowseStaysPut(Browse step, const QString& position);
// Which card a browsing command brings up, from the number on screen and the archive's count.
BrowseOutcome BrowseArchive(Browse step, const QString& position, int count);

// Whether a browsing command that stays put opens the archive all the same (and so reports an
// archive out of reach): the weapon editor does, the shooter editor does not even look.
enum class ArchiveCheck { Always, WhenNeeded };

// The parts of an editor the user never sees: the six attachment labels lblFile01 to lblDesc03,
// and btnFocus, which a save gives the focus so that the field being typed runs its leave rules.
void BuildHiddenCardParts(QWidget* form, std::array<QLabel*, 6>& attachments, QPushButton*& btnFocus);

// Puts `content` above the zero-size focus target and the blue status bar, which it creates and
// returns (panInfo).
QLabel* LayOutEditorWindow(QWidget* form, QWidget* content, QPushButton* btnFocus);

// The toolbar commands both editors have, with the hint each shows on the status line.
struct CardCommandButtons {
    QWidget* cmdNuovo;
    QWidget* cmdDuplica;
    QWidget* cmdSalva;
    QWidget* cmdTrova;
    QWidget* cmdFile;
    QWidget* cmdStampa;
    QWidget* cmdPrimo;
    QWidget* cmdIndietro;
    QWidget* cmdAvanti;
    QWidget* cmdUltimo;
    QWidget* cmdEsci;
    QWidget* btnCodFisc;
};
// Gives the status line every hint of an editor: the common commands' and the editor's own ones;
// moving over the backgrounds empties it.
void AddEditorHints(FieldKit::StatusLine& statusLine, const CardCommandButtons& commands,
                    const QList<std::pair<QWidget*, QString>>& ownHints, const QList<QWidget*>& backgrounds);

// A white rounded panel with a sky-blue border, standing on the window's background.
QFrame* WhitePanel(QWidget* parent, const QString& objectName);

// The picture of a toolbar command both editors have, from the one set they share.
QString EditorToolbarPicture(const QString& name);
// A picture button of an editor's toolbar: square, or wide for the pictures that carry their word.
QToolButton* EditorToolbarButton(QWidget* parent, const QString& objectName, const QString& picture,
                                 bool wide = false);
// lblPosizione: the number of the card on screen, bold and centred between the arrows.
QLabel* MakePositionLabel(QWidget* parent);
// Puts the white card panel in the window's column under the toolbar: on a large screen it keeps
// a readable width and stands in the middle of the background, across and down.
void AddCentredCard(QVBoxLayout* column, QFrame* card);

struct CardEditorParts {
    QWidget* screen = nullptr;
    QLabel* lblPosizione = nullptr;
    PhotoBox* imgFoto = nullptr;
    QList<QLabel*> hidden; // the attachment labels lblFile01 to lblDesc03
    QPushButton* btnFocus = nullptr;
};

// A field a card cannot be stored without, and the warning that asks for it.
struct RequiredField {
    QLineEdit* field;
    QString message;
};

QString EmptyArchiveMessage();

// Duplicating: the fields stay, so the next save appends them as a new card without number,
// photo or attachments; the focus goes to `firstField`. A card not yet stored is only warned of.
void DuplicateCard(const CardEditorParts& parts, QLineEdit* firstField);

// Leaves the field being typed (its leave rules run, the money text among them), then warns of the
// first empty required field and puts the focus there. True when none is empty.
bool RequiredFieldsFilled(const CardEditorParts& parts, const QList<RequiredField>& required);

// After a successful save: the number on screen, the photo file, and the message.
void ReportSaved(const CardEditorParts& parts, int number, bool overwritten,
                 void (*savePhoto)(PhotoBox&, const QString&));

// Opens the archive, reads the card a browsing command brings up and hands it to `show`. Archive
// failures give the archive message.
template <class Card>
void BrowseCards(const CardEditorParts& parts, Browse step, ArchiveCheck check,
                 const std::function<void(int, const Card&)>& show) {
    const QString position = parts.lblPosizione->text();
    if (check == ArchiveCheck::WhenNeeded && BrowseStaysPut(step, position))
        return;
    try {
        CardArchive<Card> archive;
        archive.Open();
        const BrowseOutcome outcome = BrowseArchive(step, position, archive.Count());
        if (outcome.show > 0) {
            const Card card = archive.Read(outcome.show);
            archive.Close();
            show(outcome.show, card);
            return;
        }
        archive.Close();
        if (outcome.clearPosition)
            parts.lblPosizione->clear();
        if (outcome.reportEmpty)
            MessageBox::information(parts.screen, EmptyArchiveMessage());
    } catch (const std::exception&) {
        MessageBox::error(parts.screen, ArchiveAccessMessage());
    }
}

// Overwrites the card on screen's record, or appends it when it has no number yet; then the
// number, the photo file and the message. A failure gives the archive message and leaves the
// number as it was, so saving again retries the same overwrite or append.
template <class Card>
void SaveCard(const CardEditorParts& parts, const Card& card, void (*savePhoto)(PhotoBox&, const QString&)) {
    const QString position = parts.lblPosizione->text();
    const bool stored = !Trim(position).isEmpty();
    int number = 0;
    try {
        CardArchive<Card> archive;
        archive.Open();
        if (stored) {
            number = Trim(position).toInt();
            archive.Write(number, card); // a number that is no card's fails here: nothing is written
        } else {
            number = archive.Append(card);
        }
        archive.Close();
    } catch (const std::exception&) {
        MessageBox::error(parts.screen, ArchiveAccessMessage());
        return;
    }
    ReportSaved(parts, number, stored, savePhoto);
}
