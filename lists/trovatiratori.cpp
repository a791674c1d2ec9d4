/*
 * Lists shooter cards through the shared search screen and sends a recalled one to one of two
 * places. The opener's tag is passed to the base class, the two callbacks are kept here, and
 * recallLine brings them together once a line is chosen. That line's text is the only key back to
 * the card, so listCards and recallLine share ShooterLineLayout.
 */
#include "lists/trovatiratori.h"

#include "core/lists/listscan.h"
#include "core/lists/listselection.h"

namespace {
SearchScreen::Setup shooterSearch() {
    using S = TSchedaTiratore;
    const auto filter = SearchScreen::Filter::of<TSchedaTiratore>;
    return {QStringLiteral(" Trova schede tiratori in archivio"),
            QStringLiteral("illustrazione_tiratori.svg"),
            QStringLiteral("titolo_trova_tiratori.svg"),
            QStringLiteral("Riepilogo schede tiratori in archivio"),
            QStringLiteral(" schede"),
            {filter("txtTiratore", "Cognome e nome:", S::Tiratore, "effCampo01"),
             filter("txtDataNasc", "Data di nascita (gg/mm/aaaa):", S::DataNasc, "effCampo02"),
             filter("txtCittadinanza", "Cittadinanza:", S::Cittadinanza, "effCampo09"),
             filter("txtLuogoNasc", "Luogo di nascita:", S::LuogoNasc, "effCampo10"),
             filter("txtCodFisc", "Codice fiscale:", S::CodFisc, "effCampo05"),
             filter("txtGruppo", "Gruppo sanguigno:", S::Gruppo, "effCampo06"),
             filter("txtTessera", "Tessera n.", S::Tessera, "effCampo07"),
             filter("txtPorto", "Porto d'armi:", S::Porto, "effCampo08"),
             filter("txtEnte", "Ente sportivo di affiliazione:", S::Ente, "effCampo03"),
             filter("txtNote", "Note:", S::Note, "effCampo04")}};
}
} // namespace

TfrmTrovaTiratori::TfrmTrovaTiratori(QWidget* owner, const QString& tag, ShooterRecall showInShooterEditor,
                                     OwnerRecall setWeaponOwner)
    : SearchScreen(owner, tag, shooterSearch()), m_showInShooterEditor(std::move(showInShooterEditor)),
      m_setWeaponOwner(std::move(setWeaponOwner)) {
    setObjectName(QStringLiteral("TfrmTrovaTiratori"));
}

// A failed scan is not caught here; the error goes on to the caller.
void TfrmTrovaTiratori::listCards(const CardFilter& filter, ListLines& lines) {
    ListCards<TSchedaTiratore>([&](const char* record) { return filter.matches(record); },
                               ShooterLineLayout(), lines);
}

void TfrmTrovaTiratori::recallLine(const QString& line) {
    // The comparison is case-sensitive: "Armi" would match neither branch, and nothing would be
    // loaded. A matching tag whose callback is empty ends the same way.
    const QString tag = memoryTag();
    if (tag == QLatin1String("tiratori") && m_showInShooterEditor) {
        RecallCards<TSchedaTiratore>(line, ShooterLineLayout(), m_showInShooterEditor);
    } else if (tag == QLatin1String("armi") && m_setWeaponOwner) {
        // The owner callback takes just the card, so this wrapper drops the number that comes
        // first.
        RecallCards<TSchedaTiratore>(line, ShooterLineLayout(),
                                     [this](int, const TSchedaTiratore& card) { m_setWeaponOwner(card); });
    }
}
