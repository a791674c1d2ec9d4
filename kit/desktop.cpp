/*
 * Turns a command text into a URL, gives it to the desktop, and falls back to the clipboard and a
 * warning when that is refused. TMisc::Open drives the path: toUrl classifies the text, then
 * either QDesktopServices or the recording list receives the URL, and a false answer leads through
 * reportNotOpened to byHand, which chooses the wording. The recording switches and list are
 * process-wide, so a setting lasts until it is changed. buildMailtoLink stands apart and yields
 * text that toUrl recognises by its prefix.
 */
#include "kit/desktop.h"

#include "kit/messagebox.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QUrlQuery>

namespace {
bool g_recordingOpens = false;
// Read only while recording; otherwise the answer comes from QDesktopServices.
bool g_systemOpens = true;
QStringList& recordedUrls() {
    static QStringList urls;
    return urls;
}

QString withoutQuotes(QString text) {
    text = text.trimmed();
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    // Only one pair is removed, and spaces inside it stay.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text;
}

// Prefixes are compared instead of asking QUrl for a scheme, because a Windows path such as
// C:\a.txt would parse with the scheme "c".
QUrl toUrl(const QString& command) {
    const QString text = withoutQuotes(command);
    if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QUrl(text, QUrl::TolerantMode);
    // Anything else names a file: never a command to run.
    return QUrl::fromLocalFile(text);
}

// What the user can open by hand, and the warning that says so.
struct ByHand {
    QString copied;
    QString text;
};

ByHand byHand(const QUrl& url) {
    if (url.isLocalFile()) {
        const QString path = QDir::toNativeSeparators(url.toLocalFile());
        return {path, QStringLiteral("Il sistema non è riuscito ad aprire il file\n%1\n\nIl percorso è "
                                     "stato copiato negli appunti: aprire il file a mano con il programma "
                                     "adatto.")
                          .arg(path)};
    }
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0) {
        const QString address = url.toString();
        return {address, QStringLiteral("Il sistema non è riuscito ad aprire l'indirizzo\n%1\n\nL'indirizzo "
                                        "è stato copiato negli appunti: incollarlo nel browser.")
                             .arg(address)};
    }
    // A mail link names its recipient, or (the expiry board's reminders) the addresses of its Bcc.
    QStringList addresses;
    QString field = QStringLiteral("nel campo del destinatario");
    // A recipient in the path wins: the Bcc list is read only when the path is blank.
    if (const QString to = url.path(QUrl::FullyDecoded).trimmed(); !to.isEmpty()) {
        addresses.append(to);
    } else {
        const QString bcc = QUrlQuery(url).queryItemValue(QStringLiteral("bcc"), QUrl::FullyDecoded);
        for (const QString& address : bcc.split(u',', Qt::SkipEmptyParts))
            addresses.append(address.trimmed());
        field = QStringLiteral("nel campo «Ccn» del messaggio");
    }
    const QString noMail = QStringLiteral("Il sistema non è riuscito ad aprire il programma di posta");
    // The empty first member tells reportNotOpened to leave the clipboard alone, so this text
    // mentions no copy.
    if (addresses.isEmpty())
        return {QString(), noMail + u'.'};
    const QString joined = addresses.join(QStringLiteral("; "));
    const QString copied =
        addresses.size() == 1 ? QStringLiteral("L'indirizzo è stato copiato negli appunti: incollarlo ")
                              : QStringLiteral("Gli indirizzi sono stati copiati negli appunti: incollarli ");
    return {joined, noMail + QStringLiteral(" per scrivere a\n") + joined + QStringLiteral("\n\n") + copied +
                        field + u'.'};
}

void reportNotOpened(const QUrl& url) {
    const ByHand hand = byHand(url);
    if (!hand.copied.isEmpty())
        QGuiApplication::clipboard()->setText(hand.copied);
    // An open modal dialog is preferred as parent, so the warning belongs to the window the user
    // is working in.
    QWidget* parent = QApplication::activeModalWidget();
    MessageBox::warning(parent != nullptr ? parent : QApplication::activeWindow(), hand.text);
}
} // namespace

void TMisc::Open(const QString& sCommand) {
    const QUrl url = toUrl(sCommand);
    // An empty command ends here silently, with nothing recorded and no warning.
    if (!url.isValid() || url.isEmpty())
        return;
    bool opened;
    if (g_recordingOpens) {
        recordedUrls().append(url.toString(QUrl::FullyEncoded));
        opened = g_systemOpens;
    } else {
        opened = QDesktopServices::openUrl(url);
    }
    if (!opened)
        reportNotOpened(url);
}

// Switching recording on or off keeps the URLs already listed; clearRecorded empties them.
void TMisc::setRecording(bool on, bool systemOpens) {
    g_recordingOpens = on;
    g_systemOpens = systemOpens;
}

// Returns a copy, so later opens do not change a list already taken.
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
    // With neither subject nor body, the link is just the scheme and the address.
    if (!query.isEmpty())
        url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}
