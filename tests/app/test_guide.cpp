// The user guide the build places beside the executable: a real PDF manual, in Italian, quoting the
// build settings a user needs, with a contents list whose page numbers are right, a bookmark for every
// heading, the screenshots of the main screens and the program's own status-line hints.

#include "shooters/frmtiratori.h"
#include "tests/support/testenvironment.h"
#include "tools/initialpassword.h"
#include "weapons/frmarmi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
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
        const QString text = pdfText().simplified();
        for (const QString& name : buttons) {
            const QWidget* button = screen->findChild<QWidget*>(name);
            QVERIFY2(button, qPrintable(name));
            const QString hint = button->toolTip();
            QVERIFY2(!hint.isEmpty(), qPrintable(name));
            QVERIFY2(text.contains(hint), qPrintable(name + QStringLiteral(": ") + hint));
        }
    }
};

QTEST_MAIN(TestGuide)
#include "test_guide.moc"
