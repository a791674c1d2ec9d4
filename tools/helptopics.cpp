/*
 * Turns a help topic into a title and a text and shows both in a modal window. HelpText collects
 * paragraphs from text resources, joins them and fills in the initial password, and OpenHelp hands
 * the result to a TfrmGuida that lives only for that call.
 */
#include "tools/helptopics.h"

#include "kit/modal.h"
#include "kit/screenparts.h"
#include "tools/frmguida.h"
#include "tools/initialpassword.h"

#include <QStringList>

namespace {
// The paragraphs of one text file: one paragraph a line, blank lines between them.
QStringList paragraphs(const char* name) {
    const QString text =
        QString::fromUtf8(ReadResource(QStringLiteral(":/tools/help/") + QLatin1String(name)));
    QStringList result;
    // Trimming also removes a carriage return, so both kinds of line ending work: "A", CR LF, CR
    // LF, "B" splits into three pieces, the middle one trims to nothing, and A and B remain.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString paragraph = line.trimmed();
        if (!paragraph.isEmpty())
            result.append(paragraph);
    }
    return result;
}

QStringList topicParagraphs(HelpTopic topic) {
    switch (topic) {
    case HelpTopic::Overview:
        // The shooter and weapon files are reused whole, so an edit to either one changes this
        // topic too.
        return paragraphs("panoramica_inizio.txt") + paragraphs("tiratori.txt") + paragraphs("armi.txt") +
               paragraphs("panoramica_fine.txt");
    case HelpTopic::Shooters:
        return paragraphs("tiratori.txt");
    case HelpTopic::Weapons:
        return paragraphs("armi.txt");
    case HelpTopic::ExportShooters:
        return paragraphs("esporta_tiratori.txt");
    case HelpTopic::ExportWeapons:
        return paragraphs("esporta_armi.txt");
    }
    // Reached only by a value outside the enumeration; HelpText then returns an empty text.
    return {};
}
} // namespace

QString HelpTitle(HelpTopic topic) {
    switch (topic) {
    case HelpTopic::Overview:
        return QStringLiteral("Uno sguardo a Radavadi");
    case HelpTopic::Shooters:
        return QStringLiteral("App Anagrafica Tiratori");
    case HelpTopic::Weapons:
        return QStringLiteral("App Schedario Armi");
    case HelpTopic::ExportShooters:
        return QStringLiteral("Esportazione archivio tiratori in Microsoft Excel");
    case HelpTopic::ExportWeapons:
        return QStringLiteral("Esportazione schedario armi in Microsoft Excel");
    }
    return QString();
}

QString HelpText(HelpTopic topic) {
    // The separator goes only between paragraphs, so the text neither starts nor ends with empty
    // lines.
    QString text = topicParagraphs(topic).join(QStringLiteral("\r\n\r\n"));
    // The general topic names the password of a new installation, which is a build setting.
    text.replace(QStringLiteral("@PASSWORD_INIZIALE@"), QString::fromUtf8(InitialPassword));
    return text;
}

void OpenHelp(QWidget* opener, HelpTopic topic) {
    TfrmGuida help(opener);
    help.setTopic(HelpTitle(topic), HelpText(topic));
    Modal::exec(help);
}
