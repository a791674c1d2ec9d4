// The weapon editor's buttons that open other screens. Each screen is made for one use, owned by
// the editor, shown modally and gone when the button's handler returns.

#include "weapons/frmarmi.h"

#include "board/frmarminonregola.h"
#include "common/modal.h"
#include "common/textrules.h"
#include "lists/armidisponibili.h"
#include "lists/trovaarmi.h"
#include "lists/trovatiratori.h"
#include "output/frmexparmi.h"
#include "output/frmstampaarma.h"
#include "tools/frmallegacartella.h"
#include "tools/frmcodfisc.h"
#include "tools/frmpartitaiva.h"
#include "tools/helptopics.h"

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
        TfrmStampaArma screen(this, cardOnScreen(), photoOnScreen());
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
    AttachmentRows current;
    for (int i = 0; i < 3; ++i) {
        current.file[i] = Trim(v.hidden[i]->text());
        current.desc[i] = Trim(v.hidden[3 + i]->text());
    }
    // The rows come back only when the user applies them; they reach the file with the next save.
    auto applyHere = [this](const AttachmentRows& rows) {
        for (int i = 0; i < 3; ++i) {
            v.hidden[i]->setText(rows.file[i]);
            v.hidden[3 + i]->setText(rows.desc[i]);
        }
    };
    TfrmAllegaCartella screen(this, WeaponTag, current, AttachmentApply(), applyHere);
    Modal::exec(screen);
}

void TfrmArmi::btnCodFiscClick() {
    // An all-digit code is a VAT number.
    const QString code = Trim(v.edit(TSchedaArma::CodFisc)->text());
    if (!code.isEmpty() && IsAllDigits(code)) {
        TfrmPartitaIva screen(this, code);
        Modal::exec(screen);
    } else {
        TfrmCodFisc screen(this, code);
        Modal::exec(screen);
    }
}
