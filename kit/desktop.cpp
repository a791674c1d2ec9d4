#include "kit/desktop.h"

#include <QDesktopServices>
#include <QUrl>
#include <QUrlQuery>

namespace {
bool g_recording = false;
QStringList& recordedUrls() {
    static QStringList urls;
    return urls;
}

QString withoutQuotes(QString text) {
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text;
}

QUrl toUrl(const QString& command) {
    const QString text = withoutQuotes(command);
    if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QUrl(text, QUrl::TolerantMode);
    // Anything else names a file: never a command to run.
    return QUrl::fromLocalFile(text);
}
} // namespace

void TMisc::Open(const QString& sCommand) {
    const QUrl url = toUrl(sCommand);
    if (!url.isValid() || url.isEmpty())
        return;
    if (g_recording) {
        recordedUrls().append(url.toString(QUrl::FullyEncoded));
        return;
    }
    QDesktopServices::openUrl(url);
}

void TMisc::setRecording(bool on) {
    g_recording = on;
}

QStringList TMisc::recorded() {
    return recordedUrls();
}

void TMisc::clearRecorded() {
    recordedUrls().clear();
}

QString buildMailtoLink(const QString& address, const QString& subject, const QString& body) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // The address stays data: "?", "&", "#", "%" and line breaks inside it are encoded, so a stored
    // "a@b.it?attach=/etc/passwd" can never add headers (an attachment) to the message.
    url.setPath(QString::fromLatin1(QUrl::toPercentEncoding(address, "@+")), QUrl::TolerantMode);
    QUrlQuery query;
    if (!subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), subject);
    if (!body.isEmpty())
        query.addQueryItem(QStringLiteral("body"), body);
    if (!query.isEmpty())
        url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}
