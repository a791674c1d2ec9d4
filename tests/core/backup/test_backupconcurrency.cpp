// Backups taken while another program saves cards into both archives, generation after generation:
// every backup holds whole cards, and both archives as they stood at one moment.

#include "archive/archives.h"
#include "core/backup/backupwriter.h"
#include "tests/archive/crashcards.h"
#include "tests/support/testfolder.h"
#include "tests/support/zipreadback.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestBackupConcurrency : public QObject {
    Q_OBJECT
private slots:
    void backupsWhileAnotherProgramSaves();
};

namespace {
constexpr int kCards = 300;

template <class Card> QByteArray archiveOf(int generation) {
    QByteArray bytes;
    for (int n = 0; n < kCards; ++n)
        bytes += CrashCard<Card>(generation).bytes();
    return bytes;
}

// The newest generation among the archive's cards, or -1 when a card is torn or missing.
template <class Card> int newestGeneration(const QByteArray& archive) {
    if (archive.size() != kCards * Card::Size)
        return -1;
    int newest = 0;
    for (int n = 0; n < kCards; ++n) {
        const int generation = CrashCardId<Card>(QByteArrayView(archive).sliced(n * Card::Size, Card::Size));
        if (generation < 0)
            return -1;
        newest = std::max(newest, generation);
    }
    return newest;
}
} // namespace

void TestBackupConcurrency::backupsWhileAnotherProgramSaves() {
    TestFolder env;
    QTemporaryDir stick;
    const QString shooters = QString::fromLatin1(TSchedaTiratore::Layout::FileName);
    const QString weapons = QString::fromLatin1(TSchedaArma::Layout::FileName);
    for (const auto& [name, bytes] : {std::pair{shooters, archiveOf<TSchedaTiratore>(0)},
                                      std::pair{weapons, archiveOf<TSchedaArma>(0)}}) {
        QFile file(env.file(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QProcess saver;
    saver.start(QStringLiteral(GENERATION_WORKER), {env.folder(), QString::number(kCards)});
    QVERIFY(saver.waitForStarted(30000));
    QVERIFY(saver.waitForReadyRead(30000));

    constexpr int kBackups = 60;
    const QString zip = QDir(stick.path()).filePath(QStringLiteral("backup.zip"));
    int torn = 0;
    int mixed = 0;
    int first = -1;
    int last = -1;
    for (int i = 0; i < kBackups; ++i) {
        Backup::WriteBackup(env.folder(), zip, TestFolder::defaultNow());
        const QMap<QString, QByteArray> entries = ZipEntries(zip);
        const int shooter = newestGeneration<TSchedaTiratore>(entries.value(shooters));
        const int weapon = newestGeneration<TSchedaArma>(entries.value(weapons));
        if (shooter < 0 || weapon < 0) {
            ++torn;
            continue;
        }
        // The saver writes a shooter card, then the weapon card of the same generation.
        if (shooter != weapon && shooter != weapon + 1)
            ++mixed;
        if (first < 0)
            first = shooter;
        last = shooter;
    }
    saver.kill();
    saver.waitForFinished(30000);
    qInfo("%d backups while another program saved generations %d to %d: %d torn, %d mixed", kBackups, first,
          last, torn, mixed);
    QCOMPARE(torn, 0);
    QCOMPARE(mixed, 0);
    QVERIFY(last - first >= kBackups / 4); // the saves went on between the backups
}

QTEST_GUILESS_MAIN(TestBackupConcurrency)
#include "test_backupconcurrency.moc"
