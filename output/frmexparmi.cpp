/*
 * Describes the weapon archive to the shared export screen, which does all the work: texts, file
 * names, help topic and two column lists. The first list lays out the .xlsx workbook; the second,
 * handed to WithCardColumns, ties each grid column to a card field. The finished setup goes
 * straight to the ExportScreen constructor, so this class adds only its object name.
 */
#include "output/frmexparmi.h"

#include "output/archiverows.h"
#include "tools/helptopics.h"

namespace {
using A = TSchedaArma;

// In each grid entry the braces hold the column's name, caption, width and readOnly flag, followed
// by the card field. colComponenti, for example, is 300 wide and editable, while colArma is
// read-only. Field and column names can differ: colValore reads A::Prezzo and colVenduta reads
// A::Segnala. The workbook list repeats the sixteen grid names and adds colNum, so a change to a
// name belongs in both lists.
ExportSetup weaponSetup() {
    ExportSetup setup;
    setup.caption = QStringLiteral(" Esporta schedario armi in Microsoft Excel");
    setup.logo = QStringLiteral(":/output/export-weapons.svg");
    setup.gridName = QStringLiteral("Schedario armi");
    // A bare file name: the program folder is put before it when the export starts.
    setup.fileName = QStringLiteral("Schedario_Armi.xls");
    setup.sheet.name = QStringLiteral("Schedario Armi");
    // Captures nothing, so it stays valid after this function's local setup is gone.
    setup.openHelp = [](QWidget* opener) { OpenHelp(opener, HelpTopic::ExportWeapons); };
    // The workbook starts with the card's number.
    setup.workbook = {
        QStringLiteral("Schedario_Armi.xlsx"),
        QStringLiteral("Schedario Armi"),
        {WorkbookColumn("colNum", "N.", XlsxCellKind::Whole), WorkbookColumn("colMunizioni", "Tipo arma"),
         WorkbookColumn("colArma", "Marca e modello"), WorkbookColumn("colAccessori", "Accessori"),
         WorkbookColumn("colCalibro", "Calibro"), WorkbookColumn("colAnno", "Anno"),
         WorkbookColumn("colMatricola", "Matricola n."), WorkbookColumn("colPeso", "Peso in kg"),
         WorkbookColumn("colComponenti", "Componenti"), WorkbookColumn("colDimensioni", "Dimensioni"),
         WorkbookColumn("colLuogo", "Luogo conservazione"), WorkbookColumn("colProprietario", "Proprietario"),
         WorkbookColumn("colCodFisc", "Codice fiscale"), WorkbookColumn("colRecapito", "Tel. cellulare"),
         WorkbookColumn("colNote", "Note"), WorkbookColumn("colValore", "Valore", XlsxCellKind::Money),
         WorkbookColumn("colVenduta", "In vendita")}};
    // The weapon type comes first, before make and model; the attachments are left out.
    return WithCardColumns<A>(
        setup,
        {
            {{QStringLiteral("colMunizioni"), QStringLiteral("Tipo arma"), 200, true}, A::Munizioni, 250},
            {{QStringLiteral("colArma"), QStringLiteral("Marca e modello"), 250, true}, A::Arma, 300},
            {{QStringLiteral("colAccessori"), QStringLiteral("Accessori"), 300, true}, A::Accessori, 400},
            {{QStringLiteral("colCalibro"), QStringLiteral("Calibro"), 150, true}, A::Calibro, 200},
            {{QStringLiteral("colAnno"), QStringLiteral("Anno"), 120, true}, A::Anno, 200},
            {{QStringLiteral("colMatricola"), QStringLiteral("Matricola n."), 200, true}, A::Matricola, 250},
            {{QStringLiteral("colPeso"), QStringLiteral("Peso in kg"), 200, true}, A::Peso, 250},
            {{QStringLiteral("colComponenti"), QStringLiteral("Componenti"), 300, false}, A::Componenti, 400},
            {{QStringLiteral("colDimensioni"), QStringLiteral("Dimensioni"), 250, true}, A::Dimensioni, 300},
            {{QStringLiteral("colLuogo"), QStringLiteral("Luogo conservazione"), 250, true}, A::Luogo, 250},
            {{QStringLiteral("colProprietario"), QStringLiteral("Proprietario"), 250, false},
             A::Proprietario,
             250},
            {{QStringLiteral("colCodFisc"), QStringLiteral("Codice fiscale"), 180, false}, A::CodFisc, 250},
            {{QStringLiteral("colRecapito"), QStringLiteral("Tel. cellulare"), 180, false}, A::Recapito, 250},
            {{QStringLiteral("colNote"), QStringLiteral("Note"), 350, false}, A::Note, 400},
            {{QStringLiteral("colValore"), QStringLiteral("Valore"), 150, true}, A::Prezzo, 200},
            {{QStringLiteral("colVenduta"), QStringLiteral("In vendita"), 120, true}, A::Segnala, 180},
        });
}
} // namespace

// The setup is built before the base class exists, which is why weaponSetup is a free function and
// uses no member.
TfrmExpArmi::TfrmExpArmi(QWidget* owner) : ExportScreen(owner, weaponSetup()) {
    setObjectName(QStringLiteral("TfrmExpArmi"));
}
