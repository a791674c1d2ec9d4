// Build step: assembles the user guide's HTML for WeasyPrint, which renders it into Guida.pdf.
// Usage: radavadi_guidetool SOURCE.html OUTPUT.html PASSWORD_FILE WEB_ADDRESS EMAIL_ADDRESS VERSION
//
// The source may hold sections written elsewhere: <section data-fragment="name.html"> ... <!-- fragment -->
// ... </section> takes the body of name.html from the source's folder in place of the marker, and the
// whole section is left out when that file is missing. Then the h1 and h2 headings are numbered and
// given anchors, and the contents list is written at <!-- indice --> from them, so it follows every
// heading the fragments bring; WeasyPrint puts the page numbers in (target-counter) and makes a PDF
// bookmark of every heading. The terms marked <span class="voce">term</span> get anchors too, and
// the analytical index is written at <!-- indice-analitico -->: each term once, in alphabetical
// order, with a link to every place it is marked, which WeasyPrint turns into that place's page
// number. The initial password comes in a file, so that no build log shows it.

#include <QCollator>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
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

// Gives every marked term an anchor and returns the analytical index built from them: one entry a
// term (letter case aside), its places in the order they stand, under the initial letter.
QString indexTerms(QString& html) {
    static const QRegularExpression term(QStringLiteral("<span class=\"voce\">(.*?)</span>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QString result;
    QMap<QString, QPair<QString, QStringList>> entries; // key: the term in lower case
    qsizetype from = 0;
    int count = 0;
    for (const QRegularExpressionMatch& match : term.globalMatch(html)) {
        result += html.mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        const QString id = QStringLiteral("voce-%1").arg(++count);
        result += QStringLiteral("<span class=\"voce\" id=\"%1\">%2</span>").arg(id, match.captured(1));
        const QString text = plainText(match.captured(1));
        auto& entry = entries[text.toLower()];
        if (entry.first.isEmpty())
            entry.first = text;
        entry.second.append(id);
    }
    html = result + html.mid(from);

    QStringList keys = entries.keys();
    QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(keys.begin(), keys.end(), collator);
    QString index = QStringLiteral("<div class=\"analitico\">\n");
    QString letter;
    for (const QString& key : keys) {
        const QString initial = key.left(1).normalized(QString::NormalizationForm_D).left(1).toUpper();
        if (initial != letter) {
            letter = initial;
            index += QStringLiteral("<p class=\"lettera\">%1</p>\n").arg(letter);
        }
        index += QStringLiteral("<p class=\"voce-indice\">%1").arg(entries[key].first.toHtmlEscaped());
        // The links stand side by side: the style sheet puts ", " between their page numbers.
        index += u' ';
        for (const QString& id : entries[key].second)
            index += QStringLiteral("<a class=\"pagina\" href=\"#%1\"></a>").arg(id);
        index += QStringLiteral("</p>\n");
    }
    return index + QStringLiteral("</div>\n");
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
    const QString terms = indexTerms(html);
    html.replace(QStringLiteral("<!-- indice-analitico -->"), terms);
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
