/*
 * Starts two worker processes that append to the same register file, then judges the result twice:
 * from the sequence numbers they printed, and from the register itself. The workers must have
 * finished before the file is verified and read day by day. Entries of the two may interleave
 * freely; the order is only checked within each prefix.
 */
#include "common/clock.h"
#include "core/desk/attendanceregister.h"
#include "tests/support/testfolder.h"

#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTest>

// Two desks recording entrances into one shared register at the same time: every entry gets a
// sequence number of its own, none is lost or mixed, and the chain holds.
class TestRegisterConcurrency : public QObject {
    Q_OBJECT
private slots:
    void twoProcessesAppend();
};

void TestRegisterConcurrency::twoProcessesAppend() {
    TestFolder env;
    constexpr int kEach = 300;
    QList<QProcess*> workers;
    for (const QString& prefix : {QStringLiteral("A-"), QStringLiteral("B-")}) {
        auto* worker = new QProcess(this);
        // Both are started before either is waited for, otherwise they would not overlap.
        worker->start(QStringLiteral(APPEND_WORKER), {env.folder(), prefix, QString::number(kEach)});
        workers.append(worker);
    }
    // A set drops repeats, so a number given to both workers would leave fewer than 600.
    QSet<quint64> numbers;
    for (QProcess* worker : workers) {
        QVERIFY(worker->waitForFinished(300000));
        QCOMPARE(worker->exitStatus(), QProcess::NormalExit);
        QVERIFY2(worker->exitCode() == 0, worker->readAllStandardError().constData());
        for (const QByteArray& line : worker->readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                numbers.insert(line.toULongLong());
        }
    }
    QCOMPARE(numbers.size(), 2 * kEach); // no number handed out twice

    const ChainCheck check = AttendanceRegister::Verify(env.file(AttendanceRegister::fileName()));
    QCOMPARE(check.result, ChainCheck::Result::Intact);
    QCOMPARE(check.entries, quint64(2 * kEach));

    // The workers run on the system clock, whatever day it is.
    Clock::setFixed(QDateTime());
    AttendanceRegister reg;
    reg.Open();
    QHash<QChar, int> lastOfEach;
    bool inOrder = true;
    bool whole = true;
    int seen = 0;
    // A run across midnight puts entries under two days, so yesterday to tomorrow is read.
    for (QDate day = QDate::currentDate().addDays(-1); day <= QDate::currentDate().addDays(1);
         day = day.addDays(1)) {
        for (const RegisterEntry& entry : reg.ReadDay(day)) {
            const QString name = entry.fields.value(QStringLiteral("Tiratore"));
            const QChar who = name.at(0);
            whole = whole && entry.fields.value(QStringLiteral("Note")) == QString(200, who);
            const int index = name.mid(2).toInt();
            // A prefix not seen yet yields 0, so its first entry must be 1; a gap, repeat or swap
            // breaks the count.
            inOrder = inOrder && index == lastOfEach.value(who) + 1;
            lastOfEach[who] = index;
            ++seen;
        }
    }
    QCOMPARE(seen, 2 * kEach);
    QVERIFY(whole);
    QVERIFY(inOrder);
    QCOMPARE(lastOfEach.value(QLatin1Char('A')), kEach);
    QCOMPARE(lastOfEach.value(QLatin1Char('B')), kEach);
}

QTEST_GUILESS_MAIN(TestRegisterConcurrency)
#include "test_registerconcurrency.moc"
