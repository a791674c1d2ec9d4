// The screens the shooter editor opens: each is made anew for one use, with the editor as its
// owner, and handed what it needs of the card on screen and how to write back into the editor.

#include "shooters/frmtiratori.h"

#include "common/desktop.h"
#include "common/modal.h"
#include "common/textrules.h"
#include "lists/expirysummaries.h"
#include "lists/trovatiratori.h"
#include "output/frmanteprimatiratori.h"
#include "output/frmexptiratori.h"
#include "output/frmstampatiratori.h"
#include "shooters/tiratoriview.h"
#include "tools/frmallegacartella.h"
#include "tools/frmcodfisc.h"
#include "tools/frmpartitaiva.h"
#include "tools/frmwebcam.h"
#include "tools/helptopics.h"
#include "tools/photobox.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

void TfrmTiratori::connectOtherScreens() {
    const TiratoriView& v = *m_view;
    const std::pair<QToolButton*, void (TfrmTiratori::*)()> commands[] = {
        {v.cmdTrova, &TfrmTiratori::cmdTrovaClick},     {v.cmdScadCert, &TfrmTiratori::cmdScadCertClick},
        {v.cmdScadute, &TfrmTiratori::cmdScaduteClick}, {v.cmdEsporta, &TfrmTiratori::cmdEsportaClick},
        {v.cmdStampa, &TfrmTiratori::cmdStampaClick},   {v.cmdAnteprima, &TfrmTiratori::cmdAnteprimaClick},
        {v.cmdFile, &TfrmTiratori::cmdFileClick},       {v.cmdGuida, &TfrmTiratori::cmdGuidaClick},
        {v.btnCodFisc, &TfrmTiratori::btnCodFiscClick}, {v.btnWebcam, &TfrmTiratori::btnWebcamClick},
        {v.btnEmail, &TfrmTiratori::btnEmailClick},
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

void TfrmTiratori::cmdEsportaClick() {
    TfrmExpTiratori exportScreen(this);
    Modal::exec(exportScreen);
}

void TfrmTiratori::cmdStampaClick() {
    TfrmStampaTiratori print(this, cardOnScreen(), photoOnScreen());
    Modal::exec(print);
}

void TfrmTiratori::cmdAnteprimaClick() {
    TfrmAnteprimaTiratori preview(this, cardOnScreen(), photoOnScreen());
    Modal::exec(preview);
}

void TfrmTiratori::cmdFileClick() {
    const TiratoriView& v = *m_view;
    AttachmentRows current;
    for (int i = 0; i < 3; ++i) {
        current.file[i] = Trim(v.hidden[i]->text());
        current.desc[i] = Trim(v.hidden[3 + i]->text());
    }
    auto apply = [&v](const AttachmentRows& rows) {
        for (int i = 0; i < 3; ++i) {
            v.hidden[i]->setText(rows.file[i]);
            v.hidden[3 + i]->setText(rows.desc[i]);
        }
    };
    TfrmAllegaCartella attachments(this, QStringLiteral("tiratori"), current, apply, {});
    Modal::exec(attachments);
}

void TfrmTiratori::cmdGuidaClick() {
    OpenHelp(this, HelpTopic::Shooters);
}

void TfrmTiratori::btnCodFiscClick() {
    // A code of digits alone is a VAT number.
    const QString code = Trim(m_view->edit(TSchedaTiratore::CodFisc)->text());
    if (!code.isEmpty() && IsAllDigits(code)) {
        TfrmPartitaIva check(this, code);
        Modal::exec(check);
    } else {
        TfrmCodFisc check(this, code);
        Modal::exec(check);
    }
}

void TfrmTiratori::btnWebcamClick() {
    PhotoBox* photo = m_view->imgFoto;
    TfrmWebCam webcam(this, QStringLiteral("euro_01"),
                      [photo](const QImage& picture) { photo->setPicture(picture); });
    Modal::exec(webcam);
}

void TfrmTiratori::btnEmailClick() {
    TMisc::Open(QLatin1Char('"') + buildMailtoLink(Trim(m_view->edit(TSchedaTiratore::Email)->text())) +
                QLatin1Char('"'));
}
