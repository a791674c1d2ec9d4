/*
 * Describes the shooter archive to the shared export screen: texts, file names, help topic, the
 * workbook's columns and the grid's columns. WithCardColumns ties each grid column to a card field
 * and takes one more field, the sex, that is read but not shown. The finished setup goes to the
 * ExportScreen constructor, which builds the window from it; reading, editing and writing all
 * happen there. To change what is exported, change the lists here and keep their column names in
 * step.
 */
#include "output/frmexptiratori.h"

#include "output/archiverows.h"
#include "tools/helptopics.h"

namespace {
using S = TSchedaTiratore;

// The grid has 25 card fields. The workbook has 27 columns: the same 25, plus colNum and colSesso.
// Hidden fields follow the grid's own, so with fields counted from 0 colTiratore is field 0,
// colNote is field 24 and colSesso is field 25. A column added to the grid list therefore moves
// colSesso along by one. The order in the workbook is its own: colSesso stands third there, right
// after the name.
ExportSetup shooterSetup() {
    // Columns are told apart by name, not by caption: "Data rilascio" and "Data scadenza" each
    // head two grid columns, one for the membership card and one for the firearms licence. Names
    // and fields can also mislead, as colStudio carries the expiry of the medical certificate.
    ExportSetup setup;
    setup.caption = QStringLiteral(" Esportazione archivio tiratori in Microsoft Excel");
    setup.logo = QStringLiteral(":/output/export-shooters.svg");
    setup.gridName = QStringLiteral("Archivio tiratori");
    // The .xls and .xlsx files have separate names, so one export does not overwrite the other.
    setup.fileName = QStringLiteral("Archivio_Tiratori.xls");
    // This names the sheet of the .xls document only; the workbook's sheet is called "Anagrafica
    // Tiratori".
    setup.sheet.name = QStringLiteral("Riepilogo Tiratori");
    // The flag after each grid width is readOnly, so colTelCasa is locked while colTelCel can be
    // edited. In the workbook six columns are typed as dates and colQuota as money; a column given
    // no kind takes the default.
    setup.openHelp = [](QWidget* opener) { OpenHelp(opener, HelpTopic::ExportShooters); };
    // The workbook also holds the card's number and the sex, and names each date by its document.
    setup.workbook = {QStringLiteral("Archivio_Tiratori.xlsx"),
                      QStringLiteral("Anagrafica Tiratori"),
                      {WorkbookColumn("colNum", "N.", XlsxCellKind::Whole),
                       WorkbookColumn("colTiratore", "Cognome e nome"),
                       WorkbookColumn("colSesso", "Sesso"),
                       WorkbookColumn("colDataNasc", "Data nascita", XlsxCellKind::Date),
                       WorkbookColumn("colCittadinanza", "Cittadinanza"),
                       WorkbookColumn("colLuogoNasc", "Luogo nascita"),
                       WorkbookColumn("colIndirizzo", "Indirizzo residenza"),
                       WorkbookColumn("colCitta", "Città"),
                       WorkbookColumn("colCAP", "CAP"),
                       WorkbookColumn("colNazione", "Nazione"),
                       WorkbookColumn("colCodFisc", "Codice fiscale"),
                       WorkbookColumn("colGruppo", "Gruppo sanguigno"),
                       WorkbookColumn("colProfessione", "Professione"),
                       WorkbookColumn("colStudio", "Certificato medico: data scadenza", XlsxCellKind::Date),
                       WorkbookColumn("colEnte", "Ente sportivo di affiliazione"),
                       WorkbookColumn("colEmail", "E-mail"),
                       WorkbookColumn("colTelCasa", "Tel. casa"),
                       WorkbookColumn("colTelCel", "Tel. cellulare"),
                       WorkbookColumn("colTessera", "Tessera n."),
                       WorkbookColumn("colQuota", "Quota", XlsxCellKind::Money),
                       WorkbookColumn("colInizioTes", "Tessera: data rilascio", XlsxCellKind::Date),
                       WorkbookColumn("colFineTes", "Tessera: data scadenza", XlsxCellKind::Date),
                       WorkbookColumn("colArmi", "Armi utilizzate"),
                       WorkbookColumn("colPorto", "Porto d'armi"),
                       WorkbookColumn("colInizioPor", "Porto d'armi: data rilascio", XlsxCellKind::Date),
                       WorkbookColumn("colFinePor", "Porto d'armi: data scadenza", XlsxCellKind::Date),
                       WorkbookColumn("colNote", "Note")}};
    // Sex is neither shown nor written in the document, only in the workbook; the attachments are
    // left out.
    return WithCardColumns<S>(
        setup,
        {
            {{QStringLiteral("colTiratore"), QStringLiteral("Cognome e nome"), 200, true}, S::Tiratore, 250},
            {{QStringLiteral("colDataNasc"), QStringLiteral("Data nascita"), 150, true}, S::DataNasc, 200},
            {{QStringLiteral("colCittadinanza"), QStringLiteral("Cittadinanza"), 200, true},
             S::Cittadinanza,
             250},
            {{QStringLiteral("colLuogoNasc"), QStringLiteral("Luogo nascita"), 200, false},
             S::LuogoNasc,
             250},
            {{QStringLiteral("colIndirizzo"), QStringLiteral("Indirizzo residenza"), 250, false},
             S::Indirizzo,
             300},
            {{QStringLiteral("colCitta"), QStringLiteral("Citt\u00E0"), 220, false}, S::Citta, 250},
            {{QStringLiteral("colCAP"), QStringLiteral("CAP"), 100, false}, S::Cap, 150},
            {{QStringLiteral("colNazione"), QStringLiteral("Nazione"), 200, true}, S::Nazione, 250},
            {{QStringLiteral("colCodFisc"), QStringLiteral("Codice fiscale"), 180, true}, S::CodFisc, 250},
            {{QStringLiteral("colGruppo"), QStringLiteral("Gruppo sanguigno"), 150, false}, S::Gruppo, 200},
            {{QStringLiteral("colProfessione"), QStringLiteral("Professione"), 220, true},
             S::Professione,
             250},
            {{QStringLiteral("colStudio"), QStringLiteral("Scad. certificato medico"), 180, true},
             S::Studio,
             250},
            {{QStringLiteral("colEnte"), QStringLiteral("Ente sportivo di affiliazione"), 250, true},
             S::Ente,
             300},
            {{QStringLiteral("colEmail"), QStringLiteral("E-mail"), 220, false}, S::Email, 250},
            {{QStringLiteral("colTelCasa"), QStringLiteral("Tel. casa"), 180, true}, S::Tel, 200},
            {{QStringLiteral("colTelCel"), QStringLiteral("Tel. cellulare"), 180, false}, S::Cel, 200},
            {{QStringLiteral("colTessera"), QStringLiteral("Tessera n."), 200, true}, S::Tessera, 250},
            {{QStringLiteral("colQuota"), QStringLiteral("Quota"), 150, false}, S::Quota, 200},
            {{QStringLiteral("colInizioTes"), QStringLiteral("Data rilascio"), 150, false},
             S::InizioTes,
             200},
            {{QStringLiteral("colFineTes"), QStringLiteral("Data scadenza"), 150, false}, S::FineTes, 200},
            {{QStringLiteral("colArmi"), QStringLiteral("Armi utilizzate"), 350, false}, S::Armi, 400},
            {{QStringLiteral("colPorto"), QStringLiteral("Porto d'armi"), 250, false}, S::Porto, 300},
            {{QStringLiteral("colInizioPor"), QStringLiteral("Data rilascio"), 150, false},
             S::InizioPor,
             200},
            {{QStringLiteral("colFinePor"), QStringLiteral("Data scadenza"), 150, false}, S::FinePor, 200},
            {{QStringLiteral("colNote"), QStringLiteral("Note"), 350, false}, S::Note, 400},
        },
        {{QStringLiteral("colSesso"), S::Sesso}});
}
} // namespace

// shooterSetup runs before the base class is constructed, so it must not depend on this object.
// The base takes over the setup, and only the object name is left to set.
TfrmExpTiratori::TfrmExpTiratori(QWidget* owner) : ExportScreen(owner, shooterSetup()) {
    setObjectName(QStringLiteral("TfrmExpTiratori"));
}
