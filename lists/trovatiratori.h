#pragma once
// The shooter search: ten filters over the shooters archive. A recalled card goes where the opener's
// tag says: "tiratori" shows it in the shooter editor, "armi" makes the shooter the owner of the
// weapon on screen, any other tag loads nothing (the screen still closes).

#include "core/lists/recall.h"
#include "lists/searchscreen.h"

class TfrmTrovaTiratori : public SearchScreen {
    Q_OBJECT
public:
    TfrmTrovaTiratori(QWidget* owner, const QString& tag, ShooterRecall showInShooterEditor,
                      OwnerRecall setWeaponOwner);

protected:
    void listCards(const CardFilter& filter, ListLines& lines) override;
    void recallLine(const QString& line) override;

private:
    ShooterRecall m_showInShooterEditor;
    OwnerRecall m_setWeaponOwner;
};
