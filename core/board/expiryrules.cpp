#include "core/board/expiryrules.h"

#include <QStringList>
#include <algorithm>

QString ExpiryKindName(ExpiryKind kind) {
    switch (kind) {
    case ExpiryKind::Certificate:
        return QStringLiteral("Certificato medico");
    case ExpiryKind::Card:
        return QStringLiteral("Tessera");
    case ExpiryKind::Licence:
        break;
    }
    return QStringLiteral("Porto d'armi");
}

const StoredDay& ExpiryOf(const ShooterFacts& card, ExpiryKind kind) {
    switch (kind) {
    case ExpiryKind::Certificate:
        return card.certificate;
    case ExpiryKind::Card:
        return card.cardExpiry;
    case ExpiryKind::Licence:
        break;
    }
    return card.licenceExpiry;
}

int ValidWindowDays(int days) {
    return std::find(kWindowChoices.begin(), kWindowChoices.end(), days) != kWindowChoices.end() ? days : 30;
}

bool InWindow(int daysLeft, const ExpiryWindow& window) {
    if (daysLeft < 0)
        return window.includeExpired;
    return daysLeft <= window.days;
}

QList<ExpiryRow> SelectExpiries(const QList<ShooterFacts>& cards, const QDate& today,
                                const ExpiryWindow& window) {
    QList<ExpiryRow> rows;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        for (ExpiryKind kind : kExpiryKinds) {
            const StoredDay& day = ExpiryOf(cards[i], kind);
            if (!day.valid())
                continue;
            const auto daysLeft = static_cast<int>(today.daysTo(day.date));
            if (InWindow(daysLeft, window))
                rows.append({static_cast<int>(i), kind, day.date, daysLeft});
        }
    }
    // This week's expiries must not lie buried under those that lapsed long ago.
    std::stable_sort(rows.begin(), rows.end(), [](const ExpiryRow& a, const ExpiryRow& b) {
        const bool aExpired = a.daysLeft < 0, bExpired = b.daysLeft < 0;
        if (aExpired != bExpired)
            return bExpired;
        return aExpired ? a.date > b.date : a.date < b.date;
    });
    return rows;
}

QString DaysLeftText(int daysLeft) {
    if (daysLeft >= 0)
        return QString::number(daysLeft);
    return daysLeft == -1 ? QStringLiteral("scaduto da 1 g")
                          : QStringLiteral("scaduto da %1 gg").arg(-daysLeft);
}

ExpiryCounts CountExpiries(const QList<ExpiryRow>& rows) {
    ExpiryCounts counts;
    for (const ExpiryRow& row : rows) {
        if (row.daysLeft < 0)
            ++counts.expired;
        else
            ++counts.byKind[static_cast<size_t>(row.kind)];
    }
    return counts;
}

QString ExpiryLine(const ExpiryCounts& counts, int days) {
    if (counts.cards == 0)
        return QString();
    static const char* const singular[] = {"certificato medico", "tessera", "porto d'armi"};
    static const char* const plural[] = {"certificati medici", "tessere", "porti d'armi"};
    QStringList parts;
    for (size_t kind = 0; kind < counts.byKind.size(); ++kind) {
        const int count = counts.byKind[kind];
        if (count > 0)
            parts.append(QString::number(count) + u' ' +
                         QString::fromUtf8(count == 1 ? singular[kind] : plural[kind]));
    }
    if (parts.isEmpty() && counts.expired == 0)
        return QStringLiteral("Nessuna scadenza entro %1 giorni e nessun documento già scaduto.").arg(days);
    QString line = parts.isEmpty() ? QStringLiteral("Nessuna scadenza entro %1 giorni.").arg(days)
                                   : QStringLiteral("In scadenza entro %1 giorni: %2.")
                                         .arg(QString::number(days), parts.join(QStringLiteral(", ")));
    if (counts.expired > 0)
        line += QStringLiteral(" Già scaduti: %1.").arg(counts.expired);
    return line;
}
