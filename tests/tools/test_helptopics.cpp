// The five help topics: titles, paragraph counts, the separator, and the general topic repeating
// the two editors' topics word for word.

#include "tools/helptopics.h"
#include "tools/initialpassword.h"

#include <QTest>

// Lets HelpTopic travel through the test table: addColumn and QFETCH store each value by its meta
// type.
Q_DECLARE_METATYPE(HelpTopic)

namespace {
// An empty line with Windows line ends. A topic of n paragraphs holds it n - 1 times, so splitting
// on it gives the paragraph count.
const QString Separator = QStringLiteral("\r\n\r\n");
}

class TestHelpTopics : public QObject {
    Q_OBJECT
private slots:
    void topics_data() {
        QTest::addColumn<HelpTopic>("topic");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("paragraphs");
        // The 26 paragraphs are one opening paragraph, the 10 of the shooters topic, the 10 of the
        // weapons topic and 5 closing ones, so a paragraph added to an editor topic changes this
        // count too.
        QTest::newRow("general") << HelpTopic::Overview << QStringLiteral("Uno sguardo a Radavadi") << 26;
        QTest::newRow("shooters") << HelpTopic::Shooters << QStringLiteral("App Anagrafica Tiratori") << 10;
        QTest::newRow("weapons") << HelpTopic::Weapons << QStringLiteral("App Schedario Armi") << 10;
        QTest::newRow("shooters export")
            << HelpTopic::ExportShooters
            << QStringLiteral("Esportazione archivio tiratori in Microsoft Excel") << 3;
        QTest::newRow("weapons export")
            << HelpTopic::ExportWeapons << QStringLiteral("Esportazione schedario armi in Microsoft Excel")
            << 3;
    }

    void topics() {
        QFETCH(HelpTopic, topic);
        QFETCH(QString, title);
        QFETCH(int, paragraphs);
        QCOMPARE(HelpTitle(topic), title);

        const QString text = HelpText(topic);
        const QStringList parts = text.split(Separator);
        // A separator at the start or end of the text would add an empty part, which raises the
        // count and also fails the isEmpty check below.
        QCOMPARE(parts.size(), paragraphs);
        for (const QString& paragraph : parts) {
            // Nothing before the first paragraph or after the last, no stray line breaks inside.
            QVERIFY(!paragraph.isEmpty());
            QCOMPARE(paragraph, paragraph.trimmed());
            // The trimmed comparison only sees the ends of a paragraph; this finds a single line
            // break in its middle, which the split leaves alone.
            QVERIFY2(!paragraph.contains(QLatin1Char('\n')) && !paragraph.contains(QLatin1Char('\r')),
                     qPrintable(paragraph));
            QVERIFY2(!paragraph.contains(QLatin1Char('@')), qPrintable(paragraph));
        }
    }

    void generalTopicRepeatsTheEditorTopicsInOrder() {
        const QStringList general = HelpText(HelpTopic::Overview).split(Separator);
        const QStringList shooters = HelpText(HelpTopic::Shooters).split(Separator);
        const QStringList weapons = HelpText(HelpTopic::Weapons).split(Separator);
        // Index 0 is the general topic's own opening, so the shooters' paragraphs are 1 to 10 and
        // the weapons' 11 to 20.
        QCOMPARE(general.mid(1, 10), shooters);
        QCOMPARE(general.mid(11, 10), weapons);
        QVERIFY(HelpText(HelpTopic::Overview)
                    .contains(HelpText(HelpTopic::Shooters) + Separator + HelpText(HelpTopic::Weapons)));
    }

    void generalTopicNamesTheInitialPassword() {
        const QString text = HelpText(HelpTopic::Overview);
        // The expected sentence is built from the InitialPassword constant, so changing the
        // constant without the help text fails here.
        QVERIFY(text.contains(QStringLiteral("la password è ") + QString::fromUtf8(InitialPassword) +
                              QLatin1Char(':')));
        QVERIFY(!text.contains(QStringLiteral("PASSWORD_INIZIALE")));
    }

    void exportTopicsNameTheirFiles() {
        QVERIFY(HelpText(HelpTopic::ExportShooters).contains(QStringLiteral("Archivio_Tiratori.xls")));
        QVERIFY(HelpText(HelpTopic::ExportWeapons).contains(QStringLiteral("Schedario_Armi.xls")));
    }
};

QTEST_MAIN(TestHelpTopics)
#include "test_helptopics.moc"
