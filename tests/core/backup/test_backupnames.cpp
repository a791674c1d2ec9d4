// Backups saved under the names users give them, in folders named in any script and nested past
// Windows' old 260-character limit: the zip takes the name, reads back whole, and restores.

#include "common/programfolder.h"
#include "core/backup/backupreader.h"
#include "core/backup/backupwriter.h"
#include "core/backup/restore.h"
#include "tests/core/backup/backupfixture.h"
#include "tests/support/testfolder.h"

#include <QTest>

class TestBackupNames : public QObject {
    Q_OBJECT
private slots:
    void backupUnderAnyName_data();
    void backupUnderAnyName();
};

void TestBackupNames::backupUnderAnyName_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("accents") << QStringLiteral("Copie di sicurezza \u00E8 \u00E0")
                             << QStringLiteral("Forl\u00EC.zip");
    QTest::newRow("beyond the code page")
        << QStringLiteral("\u0422\u0438\u0440 \u03A9\u03BC\u03AD\u03B3\u03B1")
        << QStringLiteral("\u5C04\u6483\u5834 \u2013 17 dicembre.zip");
    const QString level = QStringLiteral("Copie del poligono di tiro a segno di Citt\u00E0 di Castello 2026");
    QTest::newRow("past 260 characters")
        << QStringList(5, level).join(QLatin1Char('/')) << QStringLiteral("Copia del 17 dicembre.zip");
}

void TestBackupNames::backupUnderAnyName() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    TestFolder env;
    const QString program = env.file(QStringLiteral("Poligono"));
    QVERIFY(QDir().mkpath(program));
    ProgramFolder::setOverride(program);
    FillProgramFolder(program);
    const QMap<QString, QByteArray> before = Snapshot(program);
    QVERIFY(QDir().mkpath(env.file(folder)));
    const QString target = env.file(folder + QLatin1Char('/') + name);
    QVERIFY(target.size() > (QTest::currentDataTag() == QByteArray("past 260 characters") ? 300 : 0));

    const Backup::Written written = Backup::WriteBackup(program, target, TestFolder::defaultNow());
    QCOMPARE(written.counts, (Backup::Counts{2, 3, 11}));
    // Only the finished zip is left: the hidden file it was written in took its name.
    QCOMPARE(QDir(env.file(folder)).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    const Backup::Inspection inspection = Backup::InspectBackup(target);
    QCOMPARE(inspection.manifest.counts, written.counts);

    ChangeProgramFolder(program);
    QVERIFY(Snapshot(program) != before);
    QCOMPARE(Backup::RestoreBackup(target, program), QList<Backup::Renamed>());
    QCOMPARE(Snapshot(program), before);
}

QTEST_GUILESS_MAIN(TestBackupNames)
#include "test_backupnames.moc"
