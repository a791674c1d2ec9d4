// The user guide the build places beside the executable: a real PDF, in Italian, quoting the build
// settings a user needs (the initial password and the maker's addresses).

#include "tools/initialpassword.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class TestGuide : public QObject {
    Q_OBJECT
    QString guidePath() const {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/Guida.pdf");
    }

    QString pdfText(const QStringList& options = {}) const {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), options + QStringList{guidePath(), QStringLiteral("-")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QString();
        // The PDF keeps ligatures ("ﬁ"); compatibility normalisation spells them out again.
        return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    }

private slots:
    void guideLiesBesideTheExecutable() {
        QFile guide(guidePath());
        QVERIFY2(guide.open(QIODevice::ReadOnly), "Guida.pdf is built by the radavadi_guide target");
        QVERIFY(guide.read(5) == "%PDF-");
    }

    void guideQuotesTheBuildSettings() {
        const QString text = pdfText();
        QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) reads the guide");
        QVERIFY(text.contains(QStringLiteral("Guida all'utilizzo del software")));
        QVERIFY(text.contains(QStringLiteral("la password è ") + QString::fromUtf8(InitialPassword)));
        QVERIFY(text.contains(QStringLiteral(RADAVADI_EMAIL_ADDRESS)));
        QVERIFY(text.contains(QStringLiteral(RADAVADI_WEB_ADDRESS)));
        QVERIFY(!text.contains(QLatin1Char('@') + QStringLiteral("PASSWORD")));
    }

    void guideCoversEveryPartOfTheProgram() {
        const QString text = pdfText();
        for (const char* chapter : {"La password di accesso", "Il menu iniziale", "anagrafica dei tiratori",
                                    "Lo schedario delle armi", "Ricerche e riepiloghi", "Stampa delle schede",
                                    "Esportazione in un foglio di calcolo", "Copie di sicurezza"})
            QVERIFY2(text.contains(QString::fromUtf8(chapter)), chapter);
        // A cover, a contents page and the chapters: several A4 pages.
        const QString info = [this] {
            QProcess process;
            process.start(QStringLiteral("pdfinfo"), {guidePath()});
            process.waitForFinished(60000);
            return QString::fromUtf8(process.readAllStandardOutput());
        }();
        QVERIFY(info.contains(QStringLiteral("(A4)")));
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        QVERIFY(pages.hasMatch());
        QVERIFY(pages.captured(1).toInt() >= 5);
    }
};

QTEST_GUILESS_MAIN(TestGuide)
#include "test_guide.moc"
