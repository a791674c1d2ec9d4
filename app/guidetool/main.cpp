// Build step: assembles the user guide's HTML for WeasyPrint, which renders it into Guida.pdf.
// Usage: radavadi_guidetool SOURCE.html OUTPUT.html PASSWORD_FILE WEB_ADDRESS EMAIL_ADDRESS VERSION
//
// The source may hold sections written elsewhere: <section data-fragment="name.html"> ... <!-- fragment -->
// ... </section> takes the body of name.html from the source's folder in place of the marker, and the
// whole section is left out when that file is missing. Then the h1 and h2 headings are numbered and
// given anchors, and the contents list is written at <!-- indice --> from them, so it follows every
// heading the fragments bring; WeasyPrint puts the page numbers in (target-counter) and makes a PDF
// bookmark of every heading. The initial password comes in a file, so that no build log shows it.

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {
QString readText(const QString& path, bool& ok) {
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? QString::fromUtf8(file.readAll()) : QString();
}

int fail(const char* what, const QString& path) {
    std::fprintf(stderr, "radavadi_guidetool: %s %s\n", what, qPrintable(path));
    return 1;
}

// The part of a fragment file between <body> and </body>, or all of it when it has no body.
QString fragmentBody(const QString& text) {
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption |
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = body.match(text);
    return match.hasMatch() ? match.captured(1) : text;
}

QString expandFragments(const QString& html, const QString& folder) {
    static const QRegularExpression section(
        QStringLiteral("<section[^>]*data-fragment=\"([^\"/\\\\]+)\"[^>]*>(.*?)</section>"),
        QRegularExpression::DotMatchesEverythingOption);
    QString result;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : section.globalMatch(html)) {
        result += html.mid(from, match.capturedStart() - from);
        bool ok = false;
        const QString fragment = readText(QDir(folder).filePath(match.captured(1)), ok);
        if (ok) {
            QString expanded = match.captured(0);
            expanded.replace(QStringLiteral("<!-- fragment -->"), fragmentBody(fragment));
            result += expanded;
        }
        from = match.capturedEnd();
    }
    return result + html.mid(from);
}

QString plainText(QString html) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    html.remove(tag);
    return html.simplified();
}

// Numbers the h1 and h2 headings (not those of class "senza-numero"), gives each an anchor and
// returns the contents list built from them.
QString numberHeadings(QString& html) {
    static const QRegularExpression heading(QStringLiteral("<h([12])([^>]*)>(.*?)</h\\1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString result;
    QString contents = QStringLiteral("<ul class=\"indice\">\n");
    qsizetype from = 0;
    int chapter = 0;
    int section = 0;
    for (const QRegularExpressionMatch& match : heading.globalMatch(html)) {
        result += html.mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        const QString level = match.captured(1);
        QString attributes = match.captured(2);
        const QString title = match.captured(3).trimmed();
        if (attributes.contains(QLatin1String("senza-numero"))) {
            result += match.captured(0);
            continue;
        }
        QString number;
        if (level == u"1") {
            number = QString::number(++chapter);
            section = 0;
        } else {
            number = QStringLiteral("%1.%2").arg(chapter).arg(++section);
        }
        const QString anchor =
            QStringLiteral("sezione-") + QString(number).replace(QLatin1Char('.'), QLatin1Char('-'));
        if (!attributes.contains(QLatin1String(" id=")))
            attributes += QStringLiteral(" id=\"%1\"").arg(anchor);
        const QString id =
            QRegularExpression(QStringLiteral(" id=\"([^\"]+)\"")).match(attributes).captured(1);
        const QString numbered = QStringLiteral("<span class=\"numero\">%1</span> %2").arg(number, title);
        result += QStringLiteral("<h%1%2>%3</h%1>").arg(level, attributes, numbered);
        contents +=
            QStringLiteral(
                "<li class=\"livello-%1\"><a href=\"#%2\"><span class=\"numero\">%3</span> %4</a></li>\n")
                .arg(level, id, number, plainText(title));
    }
    html = result + html.mid(from);
    return contents + QStringLiteral("</ul>\n");
}

// Every picture the guide names must lie in the source tree: a missing one would only be left out
// of the PDF with a warning, and nothing may be fetched from the network.
bool picturesPresent(const QString& html, const QString& folder) {
    static const QRegularExpression source(QStringLiteral("src=\"([^\"]+)\""));
    bool present = true;
    for (const QRegularExpressionMatch& match : source.globalMatch(html)) {
        const QString path = match.captured(1);
        if (path.contains(QLatin1String("://")) || !QFileInfo::exists(QDir(folder).filePath(path))) {
            std::fprintf(stderr, "radavadi_guidetool: picture not found in the sources: %s\n",
                         qPrintable(path));
            present = false;
        }
    }
    return present;
}

// The date the guide carries on its title page: SOURCE_DATE_EPOCH when set, so that a rebuild of
// the same sources gives the same document, otherwise today.
QString guideDate() {
    QDate date = QDate::currentDate();
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        bool ok = false;
        const qint64 seconds = QByteArray(epoch).toLongLong(&ok);
        if (ok)
            date = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).date();
    }
    return QLocale(QLocale::Italian, QLocale::Italy).toString(date, QStringLiteral("d MMMM yyyy"));
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 7) {
        std::fprintf(stderr,
                     "usage: radavadi_guidetool SOURCE.html OUTPUT.html PASSWORD_FILE WEB EMAIL VERSION\n");
        return 2;
    }
    const QString source = arguments.at(1);
    const QString output = arguments.at(2);
    bool ok = false;
    QString html = readText(source, ok);
    if (!ok)
        return fail("cannot read", source);
    const QString password = readText(arguments.at(3), ok);
    if (!ok)
        return fail("cannot read", arguments.at(3));

    const QString folder = QFileInfo(source).absolutePath();
    html = expandFragments(html, folder);
    if (!picturesPresent(html, folder))
        return 1;
    const QString contents = numberHeadings(html);
    html.replace(QStringLiteral("<!-- indice -->"), contents);
    html.replace(QStringLiteral("@PASSWORD@"), password.toHtmlEscaped());
    html.replace(QStringLiteral("@SITO@"), arguments.at(4).toHtmlEscaped());
    html.replace(QStringLiteral("@EMAIL@"), arguments.at(5).toHtmlEscaped());
    html.replace(QStringLiteral("@VERSIONE@"), arguments.at(6).toHtmlEscaped());
    html.replace(QStringLiteral("@DATA@"), guideDate());

    QFile file(output);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(html.toUtf8()) < 0 ||
        !file.flush())
        return fail("cannot write", output);
    return 0;
}
