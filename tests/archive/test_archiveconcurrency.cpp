#include "archive/archives.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>

// Two copies of the program saving into one shared folder at the same time: every save gets a
// record of its own and no card overwrites another.
class TestArchiveConcurrency : public QObject {
    Q_OBJECT
private slots:
    void twoProcessesAppend();
};

void TestArchiveConcurrency::twoProcessesAppend() {
    TestFolder env;
    constexpr int kEach = 500;
    const QStringList prefixes = {QStringLiteral("A-"), QStringLiteral("B-")};
    QList<QProcess*> workers;
    for (const QString& prefix : prefixes) {
        auto* worker = new QProcess(this);
        worker->start(QStringLiteral(APPEND_WORKER), {env.folder(), prefix, QString::number(kEach)});
        workers.append(worker);
    }
    QSet<int> numbers;
    for (QProcess* worker : workers) {
        QVERIFY(worker->waitForFinished(300000));
        QCOMPARE(worker->exitStatus(), QProcess::NormalExit);
        QVERIFY2(worker->exitCode() == 0, worker->readAllStandardError().constData());
        const QList<QByteArray> lines = worker->readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines) {
            if (!line.isEmpty())
                numbers.insert(line.toInt());
        }
    }
    QCOMPARE(numbers.size(), 2 * kEach); // no number handed out twice
    QCOMPARE(QFile(env.file(QStringLiteral("Archivio_Tiratori.pro"))).size(), 2 * kEach * 3349);

    ShooterArchive archive;
    archive.Open();
    QCOMPARE(archive.Count(), 2 * kEach);
    QSet<QString> names;
    QHash<QChar, int> lastOfEach;
    bool whole = true;
    bool inOrder = true;
    archive.ReadAll([&](int, const TSchedaTiratore& card) {
        const QString name = card.text(TSchedaTiratore::Tiratore);
        names.insert(name);
        const QChar who = name.at(0);
        whole = whole && card.text(TSchedaTiratore::Note) == QString(250, who);
        const int index = name.mid(2).toInt();
        inOrder = inOrder && index == lastOfEach.value(who) + 1;
        lastOfEach[who] = index;
    });
    QCOMPARE(names.size(), 2 * kEach);
    QVERIFY(whole);   // no card mixes the bytes of two
    QVERIFY(inOrder); // each program's cards follow one another
    QCOMPARE(lastOfEach.value(QLatin1Char('A')), kEach);
    QCOMPARE(lastOfEach.value(QLatin1Char('B')), kEach);
}

QTEST_GUILESS_MAIN(TestArchiveConcurrency)
#include "test_archiveconcurrency.moc"
