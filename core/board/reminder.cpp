/*
 * Builds a mailto: link from the rows to be reminded. BuildReminder first parts the rows with an
 * address from those without, then writes one body from the rows that have one, and at last puts
 * the link together, with the addresses or, when that is too long, without them.
 */
#include "core/board/reminder.h"

#include "common/textrules.h"

#include <QSet>
#include <QUrl>
#include <array>

namespace {
QString encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// One body for every recipient: the kinds among the rows, each with what to do, and the last day of
// the window (or only "già scaduto" when every row has expired).
QString body(const QList<ReminderEntry>& entries, const QDate& today) {
    std::array<bool, 3> kinds{};
    bool due = false, expired = false;
    QDate last;
    for (const ReminderEntry& entry : entries) {
        kinds[static_cast<size_t>(entry.kind)] = true;
        if (entry.date < today)
            expired = true;
        else
            due = true;
        // The latest date among the rows, which can fall before the window's own end: rows due on
        // the 5th and the 12th give the 12th. It is shown only when some row is still due.
        if (!last.isValid() || entry.date > last)
            last = entry.date;
    }
    // Indexed by the value of ExpiryKind, so the order must be that of the enum.
    static const char* const todo[] = {"certificato medico: di consegnarci il nuovo certificato",
                                       "tessera: di rinnovarla presso la segreteria del poligono",
                                       "porto d'armi: di consegnarci copia del porto d'armi rinnovato"};
    QStringList lines;
    for (size_t kind = 0; kind < kinds.size(); ++kind) {
        if (kinds[kind])
            lines.append(QStringLiteral("- ") + QString::fromUtf8(todo[kind]));
    }
    const QString when = !due ? QStringLiteral("è già scaduto")
                         : !expired
                             ? QStringLiteral("scadrà entro il %1").arg(DateText(last))
                             : QStringLiteral("è già scaduto o scadrà entro il %1").arg(DateText(last));
    return QStringLiteral("Gentile tiratore,\r\n"
                          "dai nostri archivi risulta che almeno uno dei suoi documenti registrati presso il "
                          "nostro poligono %1. La preghiamo di controllarne le scadenze e, per quelli "
                          "scaduti o in scadenza:\r\n%2.\r\n"
                          "Se ha già provveduto, non tenga conto di questo messaggio.\r\n\r\n"
                          "Cordiali saluti")
        .arg(when, lines.join(QStringLiteral(";\r\n")));
}
} // namespace

ReminderMail BuildReminder(const QList<ReminderEntry>& entries, const QDate& today, int maxLinkLength) {
    ReminderMail mail;
    QSet<QString> seen;
    QList<ReminderEntry> reached;
    for (const ReminderEntry& entry : entries) {
        const QString address = Trim(entry.email);
        if (address.isEmpty()) {
            if (!mail.withoutAddress.contains(entry.name))
                mail.withoutAddress.append(entry.name);
            continue;
        }
        // Kept even when the address repeats, since its kind of document must still show in the
        // body.
        reached.append(entry);
        // Compared without regard to case, while the first spelling met is the one kept.
        if (!seen.contains(address.toLower())) {
            seen.insert(address.toLower());
            mail.addresses.append(address);
        }
    }
    if (mail.addresses.isEmpty())
        return mail;

    const QString rest = QStringLiteral("subject=") + encoded(QStringLiteral("Promemoria scadenze")) +
                         QStringLiteral("&body=") + encoded(body(reached, today));
    QStringList bcc;
    for (const QString& address : mail.addresses)
        bcc.append(encoded(address));
    // The commas are added after the encoding: they separate the addresses, and one inside an
    // address has become %2C.
    mail.link = QStringLiteral("mailto:?bcc=") + bcc.join(u',') + u'&' + rest;
    // A link of exactly the limit is kept. `addresses` stays filled, so the caller still has them
    // apart from the link.
    if (mail.link.size() > maxLinkLength) {
        mail.tooLong = true;
        mail.link = QStringLiteral("mailto:?") + rest;
    }
    return mail;
}
