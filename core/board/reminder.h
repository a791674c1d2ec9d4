#pragma once
// The reminder mail: one mailto: link with every address in Bcc, an Italian subject and a body that
// names the kinds of document among the rows, what to do for each, and the last date of the window,
// never anyone's name (every recipient reads the same body). Every part is percent-encoded, so an address can
// never add a part of its own to the link. A link too long for mail programs leaves the addresses out: they
// go to the clipboard.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/board/expiryrules.h"

struct ReminderEntry {
    QString name;
    QString email;
    ExpiryKind kind = ExpiryKind::Certificate;
    QDate date;
};

struct ReminderMail {
    QString link;
    QStringList addresses;      // each once, in row order
    QStringList withoutAddress; // the names of the rows without an address, each once
    bool tooLong = false;       // the link leaves the addresses out
};

// Mail programs on Windows refuse a link longer than about 2,000 characters.
inline constexpr int kMaxMailLinkLength = 2000;

// `today` tells what has already expired from what is still to come.
ReminderMail BuildReminder(const QList<ReminderEntry>& entries, const QDate& today,
                           int maxLinkLength = kMaxMailLinkLength);
