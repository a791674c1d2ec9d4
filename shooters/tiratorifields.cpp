/*
 * Holds one table describing the editor's text boxes and turns it into their behaviour. The layout
 * reads the same table to create the boxes, so each row decides how a field looks, where it stands
 * and how it reacts to keys. ApplyShooterFieldRules and AddShooterHints look up controls through
 * TiratoriView, whose pointers are null until BuildTiratoriView has run, so the view has to be
 * built first.
 */
#include "shooters/tiratorifields.h"

#include "common/textrules.h"
#include "kit/cardeditor.h"
#include "kit/fieldkit.h"
#include "shooters/tiratoriview.h"

#include <QLineEdit>
#include <QToolButton>

using namespace FieldKit;
using F = TSchedaTiratore;

// The table is built on the first call and shared afterwards. The array's size comes from the last
// card field, so one entry too many fails to compile, while a missing one compiles and leaves a
// last entry with null texts.
const std::array<ShooterFieldInfo, ShooterEditCount>& ShooterFields() {
    // Stretches count only within one row: in row 4 they are 3, 2 and 3, so the first field gets
    // about 3/8 of the width. The birth date has no picker tag and stays a plain typed field.
    static const std::array<ShooterFieldInfo, ShooterEditCount> fields{{
        {F::Tiratore, "txtTiratore", "Cognome e nome:", 1, 6, true, nullptr},
        {F::Sesso, "txtSesso", "Sesso:", 1, 1, false, nullptr},
        {F::DataNasc, "txtDataNasc", "Data nascita:", 1, 2, false, nullptr},
        {F::Cittadinanza, "txtCittadinanza", "Cittadinanza:", 1, 3, false, nullptr},
        {F::LuogoNasc, "txtLuogoNasc", "Luogo nascita:", 2, 2, false, nullptr},
        {F::Indirizzo, "txtIndirizzo", "Indirizzo residenza:", 2, 3, false, nullptr},
        {F::Citta, "txtCitta", "Citt\u00E0:", 3, 3, false, nullptr},
        {F::Cap, "txtCap", "CAP:", 3, 1, false, nullptr},
        {F::Nazione, "txtNazione", "Nazione:", 3, 2, false, nullptr},
        {F::CodFisc, "txtCodFisc", "Codice fiscale:", 4, 3, false, nullptr},
        {F::Gruppo, "txtGruppo", "Gruppo sanguigno:", 4, 2, false, nullptr},
        {F::Professione, "txtProfessione", "Professione:", 4, 3, false, nullptr},
        {F::Studio, "txtStudio", "Scadenza certificato medico:", 5, 1, true, "tiratori_studio"},
        {F::Ente, "txtEnte", "Ente sportivo di affiliazione:", 5, 2, false, nullptr},
        {F::Email, "txtEmail", "E-mail:", 6, 3, false, nullptr},
        {F::Tel, "txtTel", "Tel. casa:", 6, 2, false, nullptr},
        {F::Cel, "txtCel", "Tel. cellulare:", 6, 2, false, nullptr},
        {F::Tessera, "txtTessera", "Tessera n.", 7, 2, true, nullptr},
        {F::Quota, "txtQuota", "Quota: \u20AC", 7, 2, true, nullptr},
        {F::InizioTes, "txtInizioTes", "Data rilascio:", 7, 2, true, "tiratori_iniziotes"},
        {F::FineTes, "txtFineTes", "Data scadenza:", 7, 2, true, "tiratori_finetes"},
        {F::Armi, "txtArmi", "Armi utilizzate:", 8, 1, false, nullptr},
        {F::Porto, "txtPorto", "Porto d'armi:", 9, 4, false, nullptr},
        {F::InizioPor, "txtInizioPor", "Data rilascio:", 9, 2, false, "tiratori_iniziopor"},
        {F::FinePor, "txtFinePor", "Data scadenza:", 9, 2, false, "tiratori_finepor"},
        {F::Note, "txtNote", "Note:", 10, 1, false, nullptr},
    }};
    return fields;
}

void ApplyShooterFieldRules(const TiratoriView& v,
                            const std::function<void(QLineEdit* field, const QString& tag)>& openPicker) {
    // Collected in table order, so moving an entry of the table also moves the field's place in
    // the Enter sequence.
    QList<QLineEdit*> order;
    for (const ShooterFieldInfo& info : ShooterFields()) {
        QLineEdit* field = v.edit(info.field);
        order.append(field);
        setColours(field, info.marked ? Beige : AliceBlue);
        if (info.dateTag) {
            const QString tag = QString::fromLatin1(info.dateTag);
            // The lambda runs long after this function has returned, so it holds its own copies of
            // the tag and of openPicker.
            makePickerField(field, [field, tag, openPicker] { openPicker(field, tag); });
        }
    }
    setEnterOrder(order);

    // Trims first, then changes the case. The e-mail below is only trimmed and keeps its case.
    auto upperTrimmed = [](const QString& text) { return UpperAscii(Trim(text)); };
    rewriteText(v.edit(F::CodFisc), upperTrimmed, Rewrite::EveryChange);
    rewriteText(v.edit(F::Sesso), upperTrimmed, Rewrite::EveryChange);
    rewriteText(v.edit(F::Email), Trim, Rewrite::EveryChange);

    makeMoneyField(v.edit(F::Quota));
}

void AddShooterHints(StatusLine& statusLine, const TiratoriView& v) {
    // The first list names buttons without a text, as AddEditorHints supplies theirs; the second
    // pairs this editor's other buttons with their own wording.
    AddEditorHints(
        statusLine,
        {v.cmdNuovo, v.cmdDuplica, v.cmdSalva, v.cmdTrova, v.cmdFile, v.cmdStampa, v.cmdPrimo, v.cmdIndietro,
         v.cmdAvanti, v.cmdUltimo, v.cmdEsci, v.btnCodFisc},
        {
            {v.cmdAnteprima, QStringLiteral("Visualizza l'anteprima di stampa della scheda.")},
            {v.cmdScadCert, QStringLiteral("Visualizza il riepilogo dei certificati medici scaduti.")},
            {v.cmdScadute, QStringLiteral("Visualizza il riepilogo delle tessere scadute.")},
            {v.cmdScadenzario,
             QStringLiteral("Visualizza lo scadenzario di certificati medici, tessere e porti d'armi.")},
            {v.cmdEsporta, QStringLiteral("Esporta l'archivio in un file di Microsoft Excel.")},
            {v.cmdGuida, QStringLiteral("Visualizza la guida in linea.")},
            {v.btnWebcam, QStringLiteral("Cattura la foto con una webcam.")},
            {v.btnEmail, QStringLiteral("Invia una e-mail all'indirizzo indicato.")},
        },
        v.backgrounds);
    AddPhotoHints(statusLine, v.photoButtons);
}
