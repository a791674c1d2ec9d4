#pragma once
// The two expiry summaries: shooters whose medical certificate (TfrmCertScaduti) or membership
// card (TfrmTessereScadute) expired before today, by calendar day. A double click shows the card in
// the shooter editor.

#include "core/lists/listlines.h"
#include "core/lists/recall.h"
#include "lists/summaryscreen.h"

class ExpirySummary : public SummaryScreen {
    Q_OBJECT
protected:
    ExpirySummary(QWidget* owner, const Setup& setup, TSchedaTiratore::Field date, const ListLayout& layout,
                  ShooterRecall showInShooterEditor);
    void listCards(ListLines& lines) override;
    void recallLine(const QString& line) override;

private:
    TSchedaTiratore::Field m_date;
    const ListLayout& m_layout;
    ShooterRecall m_showInShooterEditor;
};

class TfrmCertScaduti : public ExpirySummary {
    Q_OBJECT
public:
    TfrmCertScaduti(QWidget* owner, ShooterRecall showInShooterEditor);
};

class TfrmTessereScadute : public ExpirySummary {
    Q_OBJECT
public:
    TfrmTessereScadute(QWidget* owner, ShooterRecall showInShooterEditor);
};
