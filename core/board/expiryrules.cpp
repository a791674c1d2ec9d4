/*
 * Picks from the shooters' cards the dates that fall in a window, puts them in the board's order
 * and words the results in Italian. SelectExpiries turns each date into days left, keeps what
 * InWindow accepts and places the rows by a single order number. CountExpiries splits such rows
 * into due and expired, and ExpiryLine makes a sentence of counts. Nothing is kept between calls.
 */
#include "core/board/expiryrules.h"

#include <QStringList>
#include <algorithm>
#include <vector>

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

ShooterDate ExpiryField(ExpiryKind kind) {
    switch (kind) {
    case ExpiryKind::Certificate:
        return ShooterDate::Certificate;
    case ExpiryKind::Card:
        return ShooterDate::CardExpiry;
    case ExpiryKind::Licence:
        break;
    }
    return ShooterDate::LicenceExpiry;
}

int ValidWindowDays(int days) {
    return std::find(kWindowChoices.begin(), kWindowChoices.end(), days) != kWindowChoices.end() ? days : 30;
}

// A date that falls today has 0 days left and still counts as due. With a window of 30 days, 30 is
// in and 31 is out.
bool InWindow(int daysLeft, const ExpiryWindow& window) {
    if (daysLeft < 0)
        return window.includeExpired;
    return daysLeft <= window.days;
}

QList<ExpiryRow> SelectExpiries(const ShooterTable& cards, const QDate& today, const ExpiryWindow& window) {
    // The date must be valid: the Julian day of a null QDate does not fit a qint32.
    const auto todayDay = static_cast<qint32>(today.toJulianDay());
    // The board's order as one number per row: the days left for what falls due (soonest first),
    // then after the window's last day the days since for what has expired (most recent first).
    const auto orderOf = [&](int daysLeft) {
        // With a window of 30 days, 0 to 30 left stay 0 to 30, while expired by 1 day gives 30 + 1
        // = 31 and by 5 days 35.
        return daysLeft >= 0 ? static_cast<qint64>(daysLeft) : qint64(window.days) - daysLeft;
    };
    // Visits every expiry in the window, in file order.
    const auto forEachRow = [&](const auto& visit) {
        for (qsizetype i = 0; i < cards.size(); ++i) {
            for (ExpiryKind kind : kExpiryKinds) {
                const qint32 day = cards.day(i, ExpiryField(kind));
                if (day <= 0)
                    continue;
                if (const int daysLeft = day - todayDay; InWindow(daysLeft, window))
                    visit(ExpiryRow{static_cast<int>(i), kind, QDate::fromJulianDay(day), daysLeft});
            }
        }
    };
    qsizetype count = 0;
    qint64 last = 0;
    forEachRow([&](const ExpiryRow& row) {
        ++count;
        last = std::max(last, orderOf(row.daysLeft));
    });
    // The counting below needs an entry for each order number up to the last. With 100 rows the
    // limit is 4 * 100 + 4096 = 4496, which a date expired 13 years ago passes.
    if (last > 4 * count + 4096) {
        // Dates scattered over many centuries: a plain sort costs less than counting days.
        QList<ExpiryRow> found;
        found.reserve(count);
        forEachRow([&](const ExpiryRow& row) { found.append(row); });
        // Stable, so that rows of the same day keep file order, as they do in the counting below.
        std::stable_sort(found.begin(), found.end(), [&](const ExpiryRow& a, const ExpiryRow& b) {
            return orderOf(a.daysLeft) < orderOf(b.daysLeft);
        });
        return found;
    }
    // Rows are placed by that number, counted first, keeping file order within a day: the cards are
    // gone through again rather than the rows kept twice, which at a million cards costs more.
    std::vector<qsizetype> start(static_cast<size_t>(last) + 2, 0);
    // Counted one slot further on, so that the sums leave in start[k] how many rows come before
    // order k. Orders 0, 2, 2 give 0, 1, 0, 2 and then 0, 1, 1, 3.
    forEachRow([&](const ExpiryRow& row) { ++start[static_cast<size_t>(orderOf(row.daysLeft)) + 1]; });
    for (size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    QList<ExpiryRow> rows(count);
    // Each start entry is the next free place for its order and moves on by one per row. This pass
    // must visit exactly the rows counted before, or a place could fall outside the list.
    forEachRow(
        [&](const ExpiryRow& row) { rows[start[static_cast<size_t>(orderOf(row.daysLeft))]++] = row; });
    return rows;
}

QList<ExpiryRow> SelectExpiries(const QList<ShooterFacts>& cards, const QDate& today,
                                const ExpiryWindow& window) {
    return SelectExpiries(ShooterTable(cards), today, window);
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
    // The cards field is not set here, and ExpiryLine returns an empty text while it is 0.
    return counts;
}

QString ExpiryLine(const ExpiryCounts& counts, int days) {
    if (counts.cards == 0)
        return QString();
    // Both lists are indexed like byKind, by the value of ExpiryKind, so their order must follow
    // the enum's.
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
