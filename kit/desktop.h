#pragma once
// Hands a document, a web address or a mailto: link to the desktop's own program for it.
// No shell and no command line are involved. When the system says it could not open it, a warning
// names the file or address and puts it on the clipboard, so the user can open it by hand.

#include <QString>
#include <QStringList>

class TMisc {
public:
    // sCommand: a path (optionally between double quotes), an http(s) address or a mailto: link.
    static void Open(const QString& sCommand);

    // Tests only: when recording, Open keeps the URLs it would have opened instead of opening them,
    // and takes `systemOpens` as the system's answer.
    static void setRecording(bool on, bool systemOpens = true);
    static QStringList recorded();
    static void clearRecorded();
};

// Builds "mailto:" links with QUrl so spaces and other characters in subject and body are encoded;
// the address is encoded whole, so nothing in it can add a header.
QString buildMailtoLink(const QString& address, const QString& subject = QString(),
                        const QString& body = QString());
