// The screens the shooter editor opens: each is made anew for one use, with the editor as its
// owner, and handed what it needs of the card on screen and how to write back into the editor.

#include "shooters/frmtiratori.h"

#include "board/frmscadenzario.h"
#include "common/textrules.h"
#include "kit/desktop.h"
#include "kit/modal.h"
#include "kit/photobox.h"
#include "lists/expirysummaries.h"
#include "lists/trovatiratori.h"
#include "output/frmanteprimatiratori.h"
#include "output/frmexptiratori.h"
#include "output/frmstampatiratori.h"
#include "shooters/tiratorifields.h"
#include "shooters/tiratoriview.h"
#include "tools/editorhandoffs.h"
#include "tools/frmwebcam.h"
#include "tools/helptopics.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

void TfrmTiratori::connectOtherScreens() {
    const std::pair<QToolButton*, void (TfrmTiratori::*)()> commands[] = {
        {v.cmdTrova, &TfrmTiratori::cmdTrovaClick},
        {v.cmdScadCert, &TfrmTiratori::cmdScadCertClick},
        {v.cmdScadute, &TfrmTiratori::cmdScaduteClick},
        {v.cmdEsporta, &TfrmTiratori::cmdEsportaClick},
        {v.cmdStampa, &TfrmTiratori::cmdStampaClick},
        {v.cmdAnteprima, &TfrmTiratori::cmdAnteprimaClick},
        {v.cmdFile, &TfrmTiratori::cmdFileClick},
        {v.cmdGuida, &TfrmTiratori::cmdGuidaClick},
        {v.btnCodFisc, &TfrmTiratori::btnCodFiscClick},
        {v.btnWebcam, &TfrmTiratori::btnWebcamClick},
        {v.btnEmail, &TfrmTiratori::btnEmailClick},
        {v.cmdScadenzario, &TfrmTiratori::cmdScadenzarioClick},
    };
    for (const auto& [button, handler] : commands)
        connect(button, &QToolButton::clicked, this, handler);
}

namespace {
// How the search and the summaries bring a card back into the editor.
ShooterRecall showIn(TfrmTiratori* editor) {
    return [editor](int number, const TSchedaTiratore& card) { editor->ShowCard(number, card); };
}
} // namespace

void TfrmTiratori::cmdTrovaClick() {
    // From here the search sets no weapon's owner.
    TfrmTrovaTiratori search(this, QStringLiteral("tiratori"), showIn(this), {});
    Modal::exec(search);
}

void TfrmTiratori::cmdScadCertClick() {
    TfrmCertScaduti summary(this, showIn(this));
    Modal::exec(summary);
}

void TfrmTiratori::cmdScaduteClick() {
    TfrmTessereScadute summary(this, showIn(this));
    Modal::exec(summary);
}

void TfrmTiratori::cmdScadenzarioClick() {
    TfrmScadenzario board(this, showIn(this));
    Modal::exec(board);
}

void TfrmTiratori::cmdEsportaClick() {
    TfrmExpTiratori exportScreen(this);
    Modal::exec(exportScreen);
}

namespace {
// The texts of the editor's controls as shown, one per field: a card prints what the screen shows,
// not the stored card it would become (which holds only Windows-1252).
CardTexts textsOnScreen(const TiratoriView& v) {
    QStringList texts;
    for (int i = 0; i < TSchedaTiratore::FieldCount; ++i)
        texts.append(QString());
    for (const ShooterFieldInfo& info : ShooterFields())
        texts[info.field] = v.edit(info.field)->text();
    for (int i = 0; i < TiratoriView::HiddenCount; ++i)
        texts[TSchedaTiratore::File01 + i] = v.hidden[i]->text();
    return CardTexts(texts);
}
} // namespace

void TfrmTiratori::cmdStampaClick() {
    TfrmStampaTiratori print(this, textsOnScreen(v), photoOnScreen());
    Modal::exec(print);
}

void TfrmTiratori::cmdAnteprimaClick() {
    TfrmAnteprimaTiratori preview(this, textsOnScreen(v), photoOnScreen());
    Modal::exec(preview);
}

void TfrmTiratori::cmdFileClick() {
    OpenCardAttachments(this, QStringLiteral("tiratori"), editorParts().hidden,
                        Trim(editorParts().lblPosizione->text()).toInt());
}

void TfrmTiratori::cmdGuidaClick() {
    OpenHelp(this, HelpTopic::Shooters);
}

void TfrmTiratori::btnCodFiscClick() {
    OpenCodeCheck(this, v.edit(TSchedaTiratore::CodFisc)->text());
}

void TfrmTiratori::btnWebcamClick() {
    PhotoBox* photo = v.imgFoto;
    TfrmWebCam webcam(this, QStringLiteral("euro_01"),
                      [photo](const QImage& picture) { photo->setPicture(picture); });
    Modal::exec(webcam);
}

void TfrmTiratori::btnEmailClick() {
    TMisc::Open(QLatin1Char('"') + buildMailtoLink(Trim(v.edit(TSchedaTiratore::Email)->text())) +
                QLatin1Char('"'));
}
