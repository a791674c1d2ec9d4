// The user guide the build places beside the executable: a real PDF manual, in Italian, quoting the
// build settings a user needs, with a contents list and an analytical index whose page numbers are
// right, a bookmark for every heading, the screenshots it names, every button of the editors and of
// the start menu, and every message the program can show.

#include "app/frmavvio.h"
#include "board/expirynotice.h"
#include "common/clock.h"
#include "common/programsettings.h"
#include "core/backup/backupcontents.h"
#include "desk/frmregistro.h"
#include "shooters/frmtiratori.h"
#include "tests/lists/listfixtures.h"
#include "tests/support/testenvironment.h"
#include "tools/initialpassword.h"
#include "weapons/frmarmi.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextDocumentFragment>
#include <memory>

namespace {
QString guidePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Guida.pdf");
}

QString guideSourceFolder() {
    return QStringLiteral(RADAVADI_GUIDE_SOURCE_FOLDER);
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF keeps ligatures ("ﬁ"); compatibility normalisation spells them out again.
QString pdfText(const QStringList& options = {}) {
    return run(QStringLiteral("pdftotext"), options + QStringList{guidePath(), QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC);
}

QString pageText(int page) {
    return pdfText(
        {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)});
}

struct ContentsEntry {
    QString heading; // number and title, as the heading reads on its page
    int page = 0;
};

// The entries of the contents list: the pages whose running head is "Indice", from the second on.
QList<ContentsEntry> contentsEntries() {
    static const QRegularExpression line(
        QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s+(.+?)\\s*\\.{3,}\\s*(\\d+)\\s*$"));
    QList<ContentsEntry> entries;
    for (int page = 2;; ++page) {
        const QString text = pdfText({QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                      QStringLiteral("-l"), QString::number(page)});
        if (!text.section(QLatin1Char('\n'), 0, 0).trimmed().endsWith(QLatin1String("Indice")))
            break;
        for (const QString& row : text.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = line.match(row);
            if (match.hasMatch())
                entries.append(
                    {QString(match.captured(1) + QLatin1Char(' ') + match.captured(2)).simplified(),
                     match.captured(3).toInt()});
        }
    }
    return entries;
}

// A PDF text string: a literal "(...)" with its escapes, or "<FEFF...>" in UTF-16BE.
QString pdfString(const QByteArray& raw) {
    if (raw.startsWith('<')) {
        const QByteArray bytes = QByteArray::fromHex(raw.mid(1, raw.size() - 2));
        QString text;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            text.append(QChar(char16_t((uchar(bytes.at(i)) << 8) | uchar(bytes.at(i + 1)))));
        return text;
    }
    QByteArray text;
    for (qsizetype i = 1; i < raw.size() - 1; ++i) {
        char c = raw.at(i);
        if (c == '\\' && i + 1 < raw.size() - 1)
            c = raw.at(++i);
        text.append(c);
    }
    return QString::fromLatin1(text);
}

// The titles of the PDF's bookmarks (its outline items: the objects with a /Parent and a /Title).
QStringList bookmarkTitles(const QByteArray& pdf) {
    static const QRegularExpression object(QStringLiteral("\\d+ 0 obj(.*?)endobj"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression title(
        QStringLiteral("/Title\\s*(\\((?:[^()\\\\]|\\\\.)*\\)|<[0-9A-Fa-f]*>)"));
    QStringList titles;
    const QString text = QString::fromLatin1(pdf);
    for (const QRegularExpressionMatch& match : object.globalMatch(text)) {
        const QString body = match.captured(1);
        if (!body.contains(QLatin1String("/Parent")))
            continue;
        const QRegularExpressionMatch found = title.match(body);
        if (found.hasMatch())
            titles.append(pdfString(found.captured(1).toLatin1()).simplified());
    }
    return titles;
}

// The guide's running text as one line.
QString guideText() {
    static const QString text = pdfText().simplified();
    return text;
}

// A page's text without its running head (the guide's and the chapter's name on the first line).
QString pageBody(int page) {
    const QString text = pageText(page);
    return text.section(QLatin1Char('\n'), 1).simplified();
}

// ---- The program's message texts, read from its sources ----------------------------------------
//
// Every message box goes through MessageBox, and the readers and the import report their failures
// with SheetReadError and ImportError, whose text a message box shows; the fields a card cannot be
// saved without carry their messages in the editors' requiredFields() lists. The text of each of
// those calls is collected with whatever it is built from: the string literals in the call, and
// (followed a few levels deep) the functions it calls, the constants it names and the local
// variables it reads, found where they are defined in the program's sources. A new message written
// in any of those ways is found without touching this test.
struct Source {
    QString code;   // comments blanked, character literals replaced: only string literals hold quotes
    QString masked; // the same with every string literal's content blanked, offsets unchanged
};

QString cleanedCode(const QString& text) {
    static const QRegularExpression token(
        QStringLiteral(R"re(//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')re"),
        QRegularExpression::DotMatchesEverythingOption);
    QString code;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(text)) {
        code += text.mid(from, match.capturedStart() - from);
        const QString found = match.captured(0);
        code += found.startsWith(u'"')    ? found
                : found.startsWith(u'\'') ? QStringLiteral("0")
                                          : QStringLiteral(" ");
        from = match.capturedEnd();
    }
    return code + text.mid(from);
}

const QRegularExpression& stringLiteral() {
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    return literal;
}

QMap<QString, Source> programSources() {
    QMap<QString, Source> sources;
    const QDir root(QStringLiteral(RADAVADI_SOURCE_ROOT));
    for (const char* folder : {"app", "archive", "backup", "board", "common", "core", "desk", "deskoutputs",
                               "import", "kit", "lists", "output", "shooters", "tools", "weapons"}) {
        QDirIterator it(root.filePath(QLatin1String(folder)),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The build's own tools show no messages to the user.
            if (path.contains(QLatin1String("/guidetool/")) || path.contains(QLatin1String("/passwordtool/")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            Source source;
            source.code = cleanedCode(QString::fromUtf8(file.readAll()));
            source.masked = source.code;
            for (const QRegularExpressionMatch& match : stringLiteral().globalMatch(source.code))
                source.masked.replace(match.capturedStart(1), match.capturedLength(1),
                                      QString(match.capturedLength(1), u'x'));
            sources.insert(path, source);
        }
    }
    return sources;
}

// The text between the bracket at 'open' and its partner, string literals stepped over.
QString bracketed(const QString& masked, const QString& code, qsizetype open) {
    const QChar opening = masked.at(open);
    const QChar closing = opening == u'(' ? u')' : u'}';
    int depth = 0;
    for (qsizetype i = open; i < masked.size(); ++i) {
        if (masked.at(i) == opening)
            ++depth;
        else if (masked.at(i) == closing && --depth == 0)
            return code.mid(open + 1, i - open - 1);
    }
    return code.mid(open + 1);
}

// The expression up to the statement's end.
QString untilSemicolon(const QString& masked, const QString& code, qsizetype from) {
    const qsizetype end = masked.indexOf(u';', from);
    return code.mid(from, end < 0 ? -1 : end - from);
}

QString decodedLiteral(const QString& literal) {
    QString text;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal.at(i) != u'\\' || i + 1 >= literal.size()) {
            text += literal.at(i);
            continue;
        }
        const QChar escaped = literal.at(++i);
        if (escaped == u'u' && i + 4 < literal.size()) {
            text += QChar(char16_t(literal.mid(i + 1, 4).toUShort(nullptr, 16)));
            i += 4;
        } else if (escaped == u'n' || escaped == u'r') {
            text += u'\n';
        } else {
            text += escaped;
        }
    }
    return text;
}

class MessageCollector {
public:
    explicit MessageCollector(QMap<QString, Source> sources) : m_sources(std::move(sources)) {}

    QStringList collect() {
        static const QRegularExpression sink(QStringLiteral(
            R"re((?:MessageBox::(?:information|warning|error|plain|confirm)|SheetReadError|ImportError)\s*\()re"));
        static const QRegularExpression required(
            QStringLiteral(R"re(QList<RequiredField>\s+\w+\([^)]*\)\s*\{)re"));
        for (auto it = m_sources.cbegin(); it != m_sources.cend(); ++it) {
            if (it.key().endsWith(QLatin1String("/messagebox.cpp")) ||
                it.key().endsWith(QLatin1String("/messagebox.h")))
                continue;
            for (const QRegularExpression* start : {&sink, &required})
                for (const QRegularExpressionMatch& match : start->globalMatch(it->masked))
                    follow(bracketed(it->masked, it->code, match.capturedEnd() - 1), it.key(), 0);
        }
        QStringList pieces = m_pieces.values();
        pieces.sort();
        return pieces;
    }

private:
    // The literals of an expression, adjacent ones joined, cut where a number or a line break goes
    // in: the pieces of two words or more are the message's fixed text.
    void addPieces(const QString& expression) {
        static const QRegularExpression cut(QStringLiteral("%\\d|\\n"));
        QString joined;
        qsizetype last = -1;
        QStringList literals;
        for (const QRegularExpressionMatch& match : stringLiteral().globalMatch(expression)) {
            const QString text = decodedLiteral(match.captured(1));
            if (last >= 0 && expression.mid(last, match.capturedStart() - last).trimmed().isEmpty())
                literals.last() += text;
            else
                literals.append(text);
            last = match.capturedEnd();
        }
        for (const QString& literal : literals)
            for (const QString& piece : literal.split(cut))
                if (piece.simplified().count(u' ') >= 1)
                    m_pieces.insert(piece.simplified());
    }

    void follow(const QString& expression, const QString& file, int depth) {
        addPieces(expression);
        if (depth > 3)
            return;
        static const QRegularExpression name(QStringLiteral(R"re((?<![.\w>:])([A-Za-z_]\w*)\b)re"));
        QString bare = expression;
        for (const QRegularExpressionMatch& match : stringLiteral().globalMatch(expression))
            bare.replace(match.capturedStart(), match.capturedLength(),
                         QString(match.capturedLength(), u' '));
        for (const QRegularExpressionMatch& match : name.globalMatch(bare)) {
            const QString identifier = match.captured(1);
            const QString key = identifier + u'@' + file;
            if (m_visited.contains(key))
                continue;
            m_visited.insert(key);
            for (const auto& [where, body] : definitions(identifier, file))
                follow(body, where, depth + 1);
        }
    }

    // Where an identifier gets its text: a function's body, or what a constant or a local variable
    // is given, first in the same file and otherwise anywhere in the program.
    QList<std::pair<QString, QString>> definitions(const QString& identifier, const QString& file) const {
        const QRegularExpression function(
            QStringLiteral(R"re(^[A-Za-z][\w:<>&*, ]*[\s&*](?:\w+::)*%1\s*\([^;{}]*\)\s*(?:const\s*)?\{)re")
                .arg(identifier),
            QRegularExpression::MultilineOption);
        const QRegularExpression given(
            QStringLiteral(R"re(\b%1\s*(?:\+?=(?!=)|\.append\()\s*)re").arg(identifier));
        const QRegularExpression constant(QStringLiteral(R"re(QString\s+%1\s*=)re").arg(identifier));
        QStringList order{file};
        for (auto it = m_sources.cbegin(); it != m_sources.cend(); ++it)
            if (it.key() != file)
                order.append(it.key());
        QList<std::pair<QString, QString>> found;
        for (const QString& path : order) {
            const Source& source = m_sources[path];
            for (const QRegularExpressionMatch& match : function.globalMatch(source.masked))
                found.append({path, bracketed(source.masked, source.code, match.capturedEnd() - 1)});
            for (const QRegularExpressionMatch& match : given.globalMatch(source.masked)) {
                const qsizetype from = std::max<qsizetype>(0, match.capturedStart() - 30);
                if (path != file &&
                    !constant.match(source.masked.mid(from, match.capturedEnd() - from)).hasMatch())
                    continue;
                found.append({path, untilSemicolon(source.masked, source.code, match.capturedEnd())});
            }
            if (!found.isEmpty())
                break;
        }
        return found;
    }

    QMap<QString, Source> m_sources;
    QSet<QString> m_pieces;
    QSet<QString> m_visited;
};

// The fixed parts of a line the program writes: its text cut where a number or a date goes in.
QStringList fixedParts(const QString& line) {
    static const QRegularExpression variable(QStringLiteral("\\d+(?:/\\d+/\\d+)?"));
    QStringList parts;
    for (const QString& part : line.split(variable))
        if (part.trimmed().size() > 1)
            parts.append(part.simplified());
    return parts;
}

// The entries of the analytical index: a term and the pages it gives.
struct IndexEntry {
    QString term;
    QList<int> pages;
};

QList<IndexEntry> indexEntries(int pageCount) {
    static const QRegularExpression line(QStringLiteral("^\\s*(\\S.*?)\\s+(\\d+(?:\\s*,\\s*\\d+)*)\\s*$"));
    QList<IndexEntry> entries;
    for (int page = pageCount; page > 1; --page) {
        const QString text = pdfText({QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                      QStringLiteral("-l"), QString::number(page)});
        if (!text.section(QLatin1Char('\n'), 0, 0).trimmed().endsWith(QLatin1String("Indice analitico")))
            break;
        QList<IndexEntry> onPage;
        for (const QString& row : text.split(QLatin1Char('\n')).mid(1)) {
            const QRegularExpressionMatch match = line.match(row);
            if (!match.hasMatch() || row.trimmed().startsWith(QLatin1String("Pagina ")))
                continue;
            IndexEntry entry{match.captured(1).simplified(), {}};
            for (const QString& number : match.captured(2).split(u','))
                entry.pages.append(number.trimmed().toInt());
            onPage.append(entry);
        }
        entries = onPage + entries;
    }
    return entries;
}

int guidePageCount() {
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(run(QStringLiteral("pdfinfo"), {guidePath()}));
    return pages.captured(1).toInt();
}
} // namespace

class TestGuide : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> env;

private slots:
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void guideLiesBesideTheExecutable() {
        QFile guide(guidePath());
        QVERIFY2(guide.open(QIODevice::ReadOnly), "Guida.pdf is built by the radavadi_guide target");
        QVERIFY(guide.read(5) == "%PDF-");
        const QString info = run(QStringLiteral("pdfinfo"), {guidePath()});
        QVERIFY(info.contains(QStringLiteral("(A4)")));
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        QVERIFY(pages.hasMatch());
        QVERIFY(pages.captured(1).toInt() >= 20);
    }

    void guideQuotesTheBuildSettings() {
        const QString text = pdfText().simplified();
        QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) reads the guide");
        const QString cover = pageText(1).simplified();
        QVERIFY(cover.contains(QStringLiteral("Guida all’utilizzo del software")));
        QVERIFY2(cover.contains(QStringLiteral("Versione ") + QStringLiteral(RADAVADI_VERSION)),
                 qPrintable(cover));
        QVERIFY(text.contains(QStringLiteral("la password è ") + QString::fromUtf8(InitialPassword)));
        QVERIFY(text.contains(QStringLiteral(RADAVADI_EMAIL_ADDRESS)));
        QVERIFY(text.contains(QStringLiteral(RADAVADI_WEB_ADDRESS)));
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("@[A-Z]+@"))));
    }

    // Every entry of the contents list names a heading that stands on the page it gives.
    void contentsPageNumbersMatchTheHeadings() {
        const QList<ContentsEntry> entries = contentsEntries();
        QVERIFY2(entries.size() >= 40, qPrintable(QString::number(entries.size())));
        int previous = 0;
        for (const ContentsEntry& entry : entries) {
            QVERIFY2(entry.page >= previous, qPrintable(entry.heading));
            previous = entry.page;
            const QString page = pageText(entry.page).simplified();
            QVERIFY2(page.contains(entry.heading),
                     qPrintable(QStringLiteral("«%1» is not on page %2").arg(entry.heading).arg(entry.page)));
        }
    }

    void everyHeadingHasABookmark() {
        QFile file(guidePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.contains("/Outlines"));
        const QStringList titles = bookmarkTitles(pdf);
        const QList<ContentsEntry> entries = contentsEntries();
        QVERIFY(!entries.isEmpty());
        QVERIFY(titles.contains(QStringLiteral("Indice")));
        for (const ContentsEntry& entry : entries)
            QVERIFY2(titles.contains(entry.heading), qPrintable(entry.heading));
    }

    // The screenshots the guide's sources name are all in the PDF, at their own pixel size.
    void everyScreenshotIsInThePdf() {
        static const QRegularExpression screenshot(QStringLiteral("docs/screenshots/([A-Za-z0-9_-]+\\.png)"));
        const QDir sources(guideSourceFolder());
        QMap<QString, QSize> named;
        for (const QString& name : sources.entryList({QStringLiteral("*.html")})) {
            QFile file(sources.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& match : screenshot.globalMatch(html))
                named.insert(match.captured(1),
                             QImageReader(sources.filePath(QStringLiteral("../../../docs/screenshots/") +
                                                           match.captured(1)))
                                 .size());
        }
        QVERIFY2(named.size() >= 5, "the guide shows the main screens");

        QMap<std::pair<int, int>, int> inPdf;
        const QString list = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), guidePath()});
        for (const QString& row : list.split(QLatin1Char('\n'))) {
            const QStringList columns = row.simplified().split(QLatin1Char(' '));
            if (columns.size() > 4 && columns.at(2) == u"image")
                ++inPdf[{columns.at(3).toInt(), columns.at(4).toInt()}];
        }
        QMap<std::pair<int, int>, int> wanted;
        for (auto it = named.cbegin(); it != named.cend(); ++it) {
            QVERIFY2(it.value().isValid(), qPrintable(it.key()));
            ++wanted[{it.value().width(), it.value().height()}];
        }
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            QVERIFY2(inPdf.value(it.key()) >= it.value(),
                     qPrintable(QStringLiteral("%1 × %2").arg(it.key().first).arg(it.key().second)));
    }

    // The pictures' tables give each button's status-line hint as the program shows it.
    void buttonHintsAreTheProgramsOwn_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QStringList>("buttons");
        const QStringList common{
            QStringLiteral("cmdNuovo"),    QStringLiteral("cmdDuplica"),    QStringLiteral("cmdSalva"),
            QStringLiteral("cmdTrova"),    QStringLiteral("cmdFile"),       QStringLiteral("cmdStampa"),
            QStringLiteral("cmdPrimo"),    QStringLiteral("cmdIndietro"),   QStringLiteral("cmdAvanti"),
            QStringLiteral("cmdUltimo"),   QStringLiteral("cmdEsporta"),    QStringLiteral("cmdGuida"),
            QStringLiteral("cmdEsci"),     QStringLiteral("btnCaricaFoto"), QStringLiteral("btnSalvaFoto"),
            QStringLiteral("btnCancFoto"), QStringLiteral("btnZoomFoto"),   QStringLiteral("btnCodFisc")};
        QTest::newRow("anagrafica") << QStringLiteral("tiratori")
                                    << common + QStringList{QStringLiteral("cmdAnteprima"),
                                                            QStringLiteral("cmdScadCert"),
                                                            QStringLiteral("cmdScadute"),
                                                            QStringLiteral("btnWebcam"),
                                                            QStringLiteral("btnEmail")};
        QTest::newRow("schedario") << QStringLiteral("armi")
                                   << common + QStringList{QStringLiteral("cmdSegnalati"),
                                                           QStringLiteral("chkSegnala")};
    }

    void buttonHintsAreTheProgramsOwn() {
        QFETCH(QString, editor);
        QFETCH(QStringList, buttons);
        std::unique_ptr<QWidget> screen;
        if (editor == u"tiratori")
            screen = std::make_unique<TfrmTiratori>();
        else
            screen = std::make_unique<TfrmArmi>();
        const QString text = guideText();
        for (const QString& name : buttons) {
            const QWidget* button = screen->findChild<QWidget*>(name);
            QVERIFY2(button, qPrintable(name));
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(name));
        }
        // Every button and check box with a hint, those above and any added since.
        for (const QAbstractButton* button : screen->findChildren<QAbstractButton*>()) {
            const QString hint = button->toolTip();
            if (!hint.isEmpty())
                QVERIFY2(text.contains(hint), qPrintable(button->objectName() + QStringLiteral(": ") + hint));
        }
    }

    // Every button of the start menu by the name it gives screen readers, and both its lines: the
    // backup's reminder (never made, and long ago) and the count of what falls due.
    void startMenuIsInTheGuide() {
        const QString text = guideText();
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(10, 30)));
        using S = TSchedaTiratore;
        QVERIFY(WriteArchive(QList<S>{Shooter({{S::Tiratore, QStringLiteral("Rossi Mario")},
                                               {S::Studio, QStringLiteral("20/12/2026")},
                                               {S::FineTes, QStringLiteral("31/12/2026")},
                                               {S::FinePor, QStringLiteral("05/01/2027")}}),
                                      Shooter({{S::Tiratore, QStringLiteral("Bianchi Anna")},
                                               {S::Studio, QStringLiteral("28/12/2026")},
                                               {S::FineTes, QStringLiteral("01/12/2026")},
                                               {S::FinePor, QStringLiteral("01/11/2026")}})}));
        QStringList lines;
        {
            TfrmAvvio menu;
            const QList<QAbstractButton*> buttons = menu.findChildren<QAbstractButton*>();
            QVERIFY(buttons.size() >= 10);
            for (const QAbstractButton* button : buttons) {
                QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
                QVERIFY2(text.contains(button->accessibleName(), Qt::CaseInsensitive),
                         qPrintable(button->objectName() + QStringLiteral(": ") + button->accessibleName()));
            }
            auto* expiry = menu.findChild<ExpiryNotice*>(QStringLiteral("lblScadenze"));
            QVERIFY(expiry);
            expiry->refresh();
            lines << QTextDocumentFragment::fromHtml(expiry->text()).toPlainText()
                  << menu.findChild<QLabel*>(QStringLiteral("lblBackup"))->text();
        }
        QVERIFY(ProgramSettings::setValue(Backup::LastBackupKey(), QStringLiteral("2026-10-01")));
        {
            TfrmAvvio menu;
            lines << menu.findChild<QLabel*>(QStringLiteral("lblBackup"))->text();
        }
        Clock::setFixed(QDateTime());
        for (const QString& line : lines) {
            QVERIFY(!line.isEmpty());
            for (const QString& part : fixedParts(line))
                QVERIFY2(text.contains(part), qPrintable(line + QStringLiteral(" → ") + part));
        }
    }

    // Every button and box of the desk by the text it shows, as the desk's reference names them.
    void deskButtonsAreInTheGuide() {
        const QString text = guideText();
        TfrmRegistro desk(nullptr);
        int named = 0;
        for (const QAbstractButton* button : desk.findChildren<QAbstractButton*>()) {
            if (button->objectName().isEmpty())
                continue; // a part Qt builds into a field, not one of the desk's own controls
            ++named;
            const QString shown = button->text().remove(u'&');
            QVERIFY2(!shown.isEmpty(), qPrintable(button->objectName()));
            QVERIFY2(text.contains(shown), qPrintable(button->objectName() + QStringLiteral(": ") + shown));
        }
        QVERIFY(named >= 10);
    }

    // Every message the program can show, gathered from its sources, stands in the guide.
    void everyMessageIsInTheGuide() {
        const QStringList pieces = MessageCollector(programSources()).collect();
        // The collector must reach the messages built in each of its ways: a literal in the call,
        // a function called there, a local variable and the required fields' lists.
        for (const char* known :
             {"Attenzione: password errata.", "Il file scelto non è un backup di Radavadi.",
              "Il sistema non è riuscito ad aprire il programma di posta",
              "Attenzione: per salvare la scheda è necessario indicare il calibro dell'arma.",
              "Importazione annullata: l'archivio non è cambiato.",
              "Indicare il numero del documento d'identità dell'ospite."})
            QVERIFY2(pieces.contains(QString::fromUtf8(known)), known);
        const QString text = guideText();
        QStringList missing;
        for (const QString& piece : pieces)
            if (!text.contains(piece))
                missing.append(piece);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the guide:\n") + missing.join(u'\n')));
    }

    // Every entry of the analytical index gives pages in order, each of which holds the term, and
    // every term marked in the guide's source has its entry.
    void indexPageNumbersHold() {
        const QList<IndexEntry> entries = indexEntries(guidePageCount());
        // The terms marked in the guide and in the sections kept in files beside it.
        const QDir sources(guideSourceFolder());
        QSet<QString> marked;
        static const QRegularExpression term(QStringLiteral("<span class=\"voce\">(.*?)</span>"));
        for (const QString& name : sources.entryList({QStringLiteral("*.html")})) {
            QFile source(sources.filePath(name));
            QVERIFY(source.open(QIODevice::ReadOnly));
            for (const QRegularExpressionMatch& match : term.globalMatch(QString::fromUtf8(source.readAll())))
                marked.insert(match.captured(1).toLower());
        }
        QCOMPARE(entries.size(), marked.size());
        for (const IndexEntry& entry : entries) {
            QVERIFY2(marked.contains(entry.term.toLower()), qPrintable(entry.term));
            int previous = 0;
            for (int page : entry.pages) {
                QVERIFY2(page > previous, qPrintable(entry.term));
                previous = page;
                QVERIFY2(pageBody(page).contains(entry.term, Qt::CaseInsensitive),
                         qPrintable(QStringLiteral("«%1» is not on page %2").arg(entry.term).arg(page)));
            }
        }
    }
};

QTEST_MAIN(TestGuide)
#include "test_guide.moc"
