/*
 * Lists the weapon cards that carry the for-sale mark and, when a line is chosen, finds its card
 * again by the text of the line. Listing and recall both use WeaponLineLayout(), and they must
 * keep sharing one layout, or a listed line would no longer match the card it came from.
 */
#include "lists/armidisponibili.h"

#include "core/lists/listscan.h"
#include "core/lists/listselection.h"

TfrmArmi_Disponibili::TfrmArmi_Disponibili(QWidget* owner, WeaponRecall showInWeaponEditor)
    : SummaryScreen(owner,
                    {QStringLiteral(" Riepilogo armi in vendita"), QStringLiteral("titolo_vendita.svg"),
                     QStringLiteral("Riepilogo armi in vendita")}),
      m_showInWeaponEditor(std::move(showInWeaponEditor)) {
    setObjectName(QStringLiteral("TfrmArmi_Disponibili"));
}

void TfrmArmi_Disponibili::listCards(ListLines& lines) {
    // Looked up once here, not again for each record of the scan.
    const CardFieldSpec& mark = TSchedaArma::fieldSpec(TSchedaArma::Segnala);
    ListCards<TSchedaArma>([&](const char* record) { return MarkedForSale(record, mark); },
                           WeaponLineLayout(), lines);
}

void TfrmArmi_Disponibili::recallLine(const QString& line) {
    // Every card of the file is compared, for sale or not.
    if (m_showInWeaponEditor)
        RecallCards<TSchedaArma>(line, WeaponLineLayout(), m_showInWeaponEditor);
}
