#include "core/board/reminder.h"

#include "common/textrules.h"

#include <QSet>
#include <QUrl>

namespace {
QString encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString body(const QList<ReminderEntry>& entries) {
    QStringList kinds;
    QDate last;
    for (const ReminderEntry& entry : entries) {
        const QString kind = ExpiryKindName(entry.kind).toLower();
        if (!kinds.contains(kind))
            kinds.append(kind);
        if (!last.isValid() || entry.date > last)
            last = entry.date;
    }
    QString text = QStringLiteral("Gentile tiratore,\r\n"
                                  "risulta in scadenza o già scaduto entro il %1 almeno uno dei seguenti "
                                  "documenti registrati presso il nostro poligono: %2.\r\n"
                                  "La preghiamo di provvedere al rinnovo e di consegnarcene copia.\r\n\r\n"
                                  "Cordiali saluti")
                       .arg(DateText(last), kinds.join(QStringLiteral(", ")));
    return text;
}
} // namespace

ReminderMail BuildReminder(const QList<ReminderEntry>& entries, int maxLinkLength) {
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
        reached.append(entry);
        if (!seen.contains(address.toLower())) {
            seen.insert(address.toLower());
            mail.addresses.append(address);
        }
    }
    if (mail.addresses.isEmpty())
        return mail;

    const QString rest = QStringLiteral("subject=") + encoded(QStringLiteral("Promemoria scadenze")) +
                         QStringLiteral("&body=") + encoded(body(reached));
    QStringList bcc;
    for (const QString& address : mail.addresses)
        bcc.append(encoded(address));
    mail.link = QStringLiteral("mailto:?bcc=") + bcc.join(u',') + u'&' + rest;
    if (mail.link.size() > maxLinkLength) {
        mail.tooLong = true;
        mail.link = QStringLiteral("mailto:?") + rest;
    }
    return mail;
}
