/*
 * Lists the shooter cards whose chosen date has expired and recalls a card from the text of its
 * line. ExpirySummary does the scan and the recall; the two screens below only supply their texts,
 * the date field to test and the line layout.
 */
#include "lists/expirysummaries.h"

#include "common/clock.h"
#include "core/lists/listscan.h"
#include "core/lists/listselection.h"

// The layout is kept by reference, so it must outlive the screen. Listing and recall both read it,
// which keeps their line texts alike.
ExpirySummary::ExpirySummary(QWidget* owner, const Setup& setup, TSchedaTiratore::Field date,
                             const ListLayout& layout, ShooterRecall showInShooterEditor)
    : SummaryScreen(owner, setup), m_date(date), m_layout(layout),
      m_showInShooterEditor(std::move(showInShooterEditor)) {}

void ExpirySummary::listCards(ListLines& lines) {
    // Read once before the scan, so a scan that runs past midnight still judges its cards by one
    // day.
    const QDate today = Clock::today();
    const CardFieldSpec& expiry = TSchedaTiratore::fieldSpec(m_date);
    ListCards<TSchedaTiratore>([&](const char* record) { return DateExpired(record, expiry, today); },
                               m_layout, lines);
}

void ExpirySummary::recallLine(const QString& line) {
    // Without a callback the recall does nothing.
    if (m_showInShooterEditor)
        RecallCards<TSchedaTiratore>(line, m_layout, m_showInShooterEditor);
}

TfrmCertScaduti::TfrmCertScaduti(QWidget* owner, ShooterRecall showInShooterEditor)
    : ExpirySummary(owner,
                    {QStringLiteral(" Riepilogo certificati medici scaduti"),
                     QStringLiteral("titolo_certificati.svg"),
                     QStringLiteral("Riepilogo certificati medici scaduti")},
                    TSchedaTiratore::Studio, CertificateLineLayout(), std::move(showInShooterEditor)) {
    setObjectName(QStringLiteral("TfrmCertScaduti"));
}

TfrmTessereScadute::TfrmTessereScadute(QWidget* owner, ShooterRecall showInShooterEditor)
    : ExpirySummary(owner,
                    {QStringLiteral(" Riepilogo tessere scadute"), QStringLiteral("titolo_tessere.svg"),
                     QStringLiteral("Riepilogo tessere scadute")},
                    TSchedaTiratore::FineTes, ShooterLineLayout(), std::move(showInShooterEditor)) {
    setObjectName(QStringLiteral("TfrmTessereScadute"));
}
