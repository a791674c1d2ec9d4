#pragma once
// The maker of the program as the start menu, the information and the credits windows show it.
// The web and e-mail addresses are build settings (RADAVADI_WEB_ADDRESS, RADAVADI_EMAIL_ADDRESS).

#include <QString>

namespace Maker {
inline QString Name() {
    return QStringLiteral("Radavadi Software");
}
inline QString WebAddress() {
    return QString::fromUtf8(RADAVADI_WEB_ADDRESS);
}
inline QString EmailAddress() {
    return QString::fromUtf8(RADAVADI_EMAIL_ADDRESS);
}
// The web address as people read it: without "http://" or "https://" and a closing slash.
QString ReadableWebAddress();
} // namespace Maker
