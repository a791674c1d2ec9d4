/*
 * Cuts a leading scheme, in capitals or not, and a single closing slash from the build's web
 * address for display.
 */
#include "app/maker.h"

#include <QRegularExpression>

QString Maker::ReadableWebAddress() {
    static const QRegularExpression scheme(QStringLiteral("^https?://"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString address = WebAddress();
    address.remove(scheme);
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}
