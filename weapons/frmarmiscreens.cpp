// The weapon editor's buttons that open other screens. Each screen is made for one use, owned by
// the editor, shown modally and gone when the button's handler returns.

#include "weapons/frmarmi.h"

#include "board/frmarminonregola.h"
#include "common/textrules.h"
#include "kit/modal.h"
#include "lists/armidisponibili.h"
#include "lists/trovaarmi.h"
#include "lists/trovatiratori.h"
#include "output/frmexparmi.h"
#include "output/frmstampaarma.h"
#include "tools/editorhandoffs.h"
#include "tools/helptopics.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
const QString WeaponTag = QStringLiteral("armi");
}

void TfrmArmi::connectScreens() {
    // A card that a list screen recalls comes back here as if browsed to.
    const WeaponRecall showHere = [this](int number, const TSchedaArma& card) { ShowCard(number, card); };
    connect(v.cmdTrova, &QToolButton::clicked, this, [this, showHere] {
        TfrmTrovaArmi screen(this, WeaponTag, showHere);
        Modal::exec(screen);
    });
    connect(v.cmdSegnalati, &QToolButton::clicked, this, [this, showHere] {
        TfrmArmi_Disponibili screen(this, showHere);
        Modal::exec(screen);
    });
    connect(v.cmdProprietari, &QToolButton::clicked, this, [this, showHere] {
        TfrmArmiNonInRegola screen(this, showHere);
        Modal::exec(screen);
    });
    // The owner import: the shooter search with this editor's tag makes the chosen shooter the owner.
    connect(v.impCacciatore, &QToolButton::clicked, this, [this] {
        TfrmTrovaTiratori screen(this, WeaponTag, ShooterRecall(),
                                 [this](const TSchedaTiratore& shooter) { setOwner(shooter); });
        Modal::exec(screen);
    });
    connect(v.cmdStampa, &QToolButton::clicked, this, [this] {
        // The texts of the controls as shown are printed, not the stored card they would become.
        QStringList texts;
        for (int i = 0; i < TSchedaArma::FieldCount; ++i)
            texts.append(QString());
        for (int field = 0; field < WeaponView::EditCount; ++field)
            texts[field] = v.edits[field]->text();
        texts[TSchedaArma::Segnala] = v.chkSegnala->isChecked() ? ForSaleYes() : ForSaleNo();
        for (int i = 0; i < WeaponView::HiddenCount; ++i)
            texts[TSchedaArma::File01 + i] = v.hidden[i]->text();
        TfrmStampaArma screen(this, CardTexts(texts), photoOnScreen());
        Modal::exec(screen);
    });
    connect(v.cmdEsporta, &QToolButton::clicked, this, [this] {
        TfrmExpArmi screen(this);
        Modal::exec(screen);
    });
    connect(v.cmdGuida, &QToolButton::clicked, this, [this] { OpenHelp(this, HelpTopic::Weapons); });
    connect(v.cmdFile, &QToolButton::clicked, this, &TfrmArmi::cmdFileClick);
    connect(v.btnCodFisc, &QToolButton::clicked, this, &TfrmArmi::btnCodFiscClick);
}

void TfrmArmi::cmdFileClick() {
    OpenCardAttachments(this, WeaponTag, editorParts().hidden,
                        Trim(editorParts().lblPosizione->text()).toInt());
}

void TfrmArmi::btnCodFiscClick() {
    OpenCodeCheck(this, v.edit(TSchedaArma::CodFisc)->text());
}
