#include "core/access/passwordfile.h"
#include "tests/core/access/accesstesting.h"
#include "tests/support/killedworker.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QTest>

// A program changing the password is killed at random moments, hundreds of times: the file always
// holds the last confirmed password or the one being written, whole, with its other lines intact.
class TestPasswordCrash : public QObject {
    Q_OBJECT
private slots:
    void killedWhileRewriting();
};

void TestPasswordCrash::killedWhileRewriting() {
    TestFolder env;
    const QString path = env.file(QStringLiteral("unins000.dll"));
    const QString values[] = {PasswordFile::makeStoredValue(QStringLiteral("alfa")),
                              PasswordFile::makeStoredValue(QStringLiteral("beta"))};
    const auto fileWith = [](const QString& value) -> QByteArray {
        return "[Altro]\r\nChiave=1\r\n[Accesso]\r\nValore=" + value.toLatin1() + "\r\n[Dopo]\r\nX=2\r\n";
    };
    QVERIFY(writeBytes(path, fileWith(values[1])));
    const QStringList leftoverPattern{QStringLiteral("unins000.dll.*")};

    constexpr int kKills = 200;
    std::mt19937 random(1712);
    int kills = 0;
    int leftoversSeen = 0;
    long rewrites = 0;
    int holding = 1; // which value the file holds as last confirmed
    while (kills < kKills) {
        const QByteArrayList lines =
            runAndKill(QStringLiteral(PASSWORD_WORKER), {path, values[0], values[1]}, random, 3000);
        if (lines.isEmpty())
            continue;
        ++kills;
        rewrites += lines.size();
        holding = static_cast<int>(lines.last().toLong() % 2);
        const QByteArray bytes = fileBytes(path);
        // The rewrite the kill cut was never confirmed: it landed whole or not at all.
        QVERIFY2(bytes == fileWith(values[holding]) || bytes == fileWith(values[1 - holding]),
                 bytes.constData());
        if (bytes != fileWith(values[holding]))
            holding = 1 - holding;
        if (!QDir(env.folder()).entryList(leftoverPattern, QDir::Files | QDir::Hidden).isEmpty())
            ++leftoversSeen;
    }
    QVERIFY(PasswordFile::matches(PasswordFile::readValue(path),
                                  holding == 0 ? QStringLiteral("ALFA") : QStringLiteral("BETA")));
    qInfo("%d kills after %ld confirmed rewrites; %d left a temporary file", kills, rewrites, leftoversSeen);

    // The next rewrite clears what the killed ones left behind.
    PasswordFile::writeValue(values[0], path);
    QCOMPARE(QDir(env.folder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("unins000.dll")});
    QCOMPARE(fileBytes(path), fileWith(values[0]));
}

QTEST_GUILESS_MAIN(TestPasswordCrash)
#include "test_passwordcrash.moc"
