/*
 * Gives the shared search screen its weapon side. The constructor passes up the texts and filters
 * from weaponSearch, listCards turns accepted records into lines, and recallLine finds cards again
 * from the chosen line's text. Listing and recall therefore have to use the same WeaponLineLayout.
 */
#include "lists/trovaarmi.h"

#include "core/lists/listscan.h"
#include "core/lists/listselection.h"

namespace {
SearchScreen::Setup weaponSearch() {
    using W = TSchedaArma;
    // Naming the card type once lets the rows below pass just control, caption, field and frame.
    // They cannot be sorted by frame number: their order is the Enter order, and the third already
    // has effCampo09.
    const auto filter = SearchScreen::Filter::of<TSchedaArma>;
    return {QStringLiteral(" Trova armi in schedario"),
            QStringLiteral("illustrazione_armi.svg"),
            QStringLiteral("titolo_trova_armi.svg"),
            QStringLiteral("Riepilogo armi in schedario"),
            QStringLiteral(" schede."),
            {filter("txtMunizioni", "Tipo arma:", W::Munizioni, "effCampo01"),
             filter("txtArma", "Marca e modello:", W::Arma, "effCampo02"),
             filter("txtAccessori", "Accessori:", W::Accessori, "effCampo09"),
             filter("txtCalibro", "Calibro:", W::Calibro, "effCampo10"),
             filter("txtAnno", "Anno:", W::Anno, "effCampo05"),
             filter("txtMatricola", "Matricola n.", W::Matricola, "effCampo06"),
             filter("txtProprietario", "Proprietario:", W::Proprietario, "effCampo07"),
             filter("txtCodFisc", "Codice fiscale:", W::CodFisc, "effCampo08"),
             filter("txtLuogo", "Luogo conservazione:", W::Luogo, "effCampo03"),
             filter("txtNote", "Note:", W::Note, "effCampo04")}};
}
} // namespace

TfrmTrovaArmi::TfrmTrovaArmi(QWidget* owner, const QString& tag, WeaponRecall showInWeaponEditor)
    : SearchScreen(owner, tag, weaponSearch()), m_showInWeaponEditor(std::move(showInWeaponEditor)) {
    setObjectName(QStringLiteral("TfrmTrovaArmi"));
}

void TfrmTrovaArmi::listCards(const CardFilter& filter, ListLines& lines) {
    ListCards<TSchedaArma>([&](const char* record) { return filter.matches(record); }, WeaponLineLayout(),
                           lines);
}

void TfrmTrovaArmi::recallLine(const QString& line) {
    // An empty callback is tested too, so the tag "armi" without an editor loads nothing.
    if (memoryTag() == QLatin1String("armi") && m_showInWeaponEditor)
        RecallCards<TSchedaArma>(line, WeaponLineLayout(), m_showInWeaponEditor);
}
