#include "common/clock.h"
#include "core/desk/attendanceregister.h"
#include "tests/support/testfolder.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

// A desk killed while it records entrances, again and again: every entry it confirmed before the
// kill is in the register and the chain holds after the next open.
class TestRegisterKill : public QObject {
    Q_OBJECT
private slots:
    void killedWhileAppending();
};

void TestRegisterKill::killedWhileAppending() {
    TestFolder env;
    Clock::setFixed(QDateTime()); // the worker runs on the system clock
    constexpr int kKills = 25;
    int tornTails = 0;
    quint64 confirmed = 0;
    QRandomGenerator random(22);
    for (int round = 0; round < kKills; ++round) {
        QProcess worker;
        worker.start(QStringLiteral(APPEND_WORKER),
                     {env.folder(), QStringLiteral("K-"), QStringLiteral("1000000")});
        QVERIFY(worker.waitForStarted());
        // Let it confirm a few entries, then kill it at a moment of its own.
        QVERIFY(worker.waitForReadyRead(60000));
        QTest::qWait(static_cast<int>(random.bounded(2, 30)));
        worker.kill();
        QVERIFY(worker.waitForFinished(60000));
        for (const QByteArray& line : worker.readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                confirmed = std::max(confirmed, line.toULongLong());
        }
        AttendanceRegister reg;
        reg.Open();
        QVERIFY2(reg.lastSequence() >= confirmed, qPrintable(QStringLiteral("round %1").arg(round)));
        QCOMPARE(reg.tailAlteredAt(), quint64(0));
        tornTails += reg.tornTailSetAside().isEmpty() ? 0 : 1;
        const ChainCheck check = AttendanceRegister::Verify(reg.path());
        QCOMPARE(check.result, ChainCheck::Result::Intact);
        QCOMPARE(check.entries, reg.lastSequence());
    }
    qInfo("%d kills, %llu entries confirmed, %d torn tails set aside", kKills,
          static_cast<unsigned long long>(confirmed), tornTails);
}

QTEST_GUILESS_MAIN(TestRegisterKill)
#include "test_registerkill.moc"
