#include "weapons/weaponfields.h"

#include "common/textrules.h"
#include "kit/cardeditor.h"
#include "kit/fieldkit.h"
#include "weapons/weaponview.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

using namespace FieldKit;

void ApplyWeaponFieldRules(const WeaponView& v) {
    // Enter walks the fields from the type of weapon down to the notes, then the price, and back.
    static constexpr TSchedaArma::Field EnterOrder[] = {
        TSchedaArma::Munizioni,  TSchedaArma::Arma,      TSchedaArma::Accessori,    TSchedaArma::Calibro,
        TSchedaArma::Anno,       TSchedaArma::Matricola, TSchedaArma::Peso,         TSchedaArma::Componenti,
        TSchedaArma::Dimensioni, TSchedaArma::Luogo,     TSchedaArma::Proprietario, TSchedaArma::CodFisc,
        TSchedaArma::Recapito,   TSchedaArma::Note,      TSchedaArma::Prezzo};
    QList<QLineEdit*> order;
    for (TSchedaArma::Field field : EnterOrder)
        order.append(v.edit(field));
    setEnterOrder(order);

    // No field rests in another colour for being required: only the price stands out, in white.
    for (QLineEdit* edit : v.edits)
        setColours(edit, edit == v.edit(TSchedaArma::Prezzo) ? White : AliceBlue);

    QLineEdit* code = v.edit(TSchedaArma::CodFisc);
    filterKeys(code, LetterOrDigitKey);
    // Only what the user types is upper-cased; a code shown from a card or an owner stays as it is.
    rewriteText(
        code, [](const QString& text) { return UpperAscii(Trim(text)); }, Rewrite::TypedChangeOnly);

    makeMoneyField(v.edit(TSchedaArma::Prezzo));
}

void AddWeaponHints(StatusLine& statusLine, const WeaponView& v) {
    AddEditorHints(
        statusLine,
        {v.cmdNuovo, v.cmdDuplica, v.cmdSalva, v.cmdTrova, v.cmdFile, v.cmdStampa, v.cmdPrimo, v.cmdIndietro,
         v.cmdAvanti, v.cmdUltimo, v.cmdEsci, v.btnCodFisc},
        {
            {v.cmdEsporta, QStringLiteral("Esporta le schede in archivio in un file di Microsoft Excel.")},
            {v.cmdSegnalati, QStringLiteral("Visualizza il riepilogo delle armi in vendita.")},
            {v.cmdProprietari,
             QStringLiteral(
                 "Visualizza le armi con il proprietario non in regola o non presente in archivio.")},
            {v.cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
            {v.chkSegnala,
             QStringLiteral("Spunta questa casella per annotare che l'arma \u00E8 in vendita.")},
            {v.impCacciatore, QStringLiteral("Importa i dati dall'archivio anagrafico dei tiratori.")},
        },
        v.backgrounds);
    AddPhotoHints(statusLine, v.photoButtons);
    // The check box is named by its own text; the hint describes it.
    v.chkSegnala->setAccessibleName(v.chkSegnala->text());
    v.chkSegnala->setAccessibleDescription(v.chkSegnala->toolTip());
}
