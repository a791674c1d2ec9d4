#pragma once
// The expiry board ("Scadenzario"): every medical certificate, membership card and firearms
// licence that expires within the chosen window (7 to 90 days, remembered), optionally with what
// has already expired, one row per shooter and kind; and, on its second tab, the data checks of the
// shooters archive. The archive is read once per opening; nothing is written to it. Enter or a
// double click recalls the card into the shooter editor; "Invia promemoria" opens the mail program;
// "Stampa" prints the tab on show.

#include "core/board/boardcards.h"
#include "core/board/datachecks.h"
#include "core/board/expiryrules.h"
#include "core/lists/recall.h"
#include "kit/fixedwindow.h"

class BoardTable;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

class TfrmScadenzario : public FixedWindow {
    Q_OBJECT
public:
    TfrmScadenzario(QWidget* owner, ShooterRecall showInShooterEditor);

    void btnStampaClick();
    void btnPromemoriaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildExpiryTab();
    QWidget* buildChecksTab();
    void showExpiries();
    void showChecks(const QList<DataIssue>& issues);
    void windowChanged();
    void kindChanged();
    void recallCard(int card);

    ShooterRecall m_showInShooterEditor;
    ShooterTable m_cards;
    QList<ExpiryRow> m_expiries;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_cboGiorni = nullptr;
    QCheckBox* m_chkScaduti = nullptr;
    QComboBox* m_cboTipo = nullptr;
    QLabel* m_lblConteggio = nullptr;
    QLabel* m_lblProblemi = nullptr;
    BoardTable* m_grdScadenze = nullptr;
    BoardTable* m_grdControlli = nullptr;
};
