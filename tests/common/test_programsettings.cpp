/*
 * Checks that a setting falls back to the caller's default when the ini file is missing or
 * damaged, and that a later write leaves a file that reads back. Each test builds its own
 * TestFolder before the first ProgramSettings call, since those calls name no path.
 */
#include "common/programsettings.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <QTest>

class TestProgramSettings : public QObject {
    Q_OBJECT
private slots:
    void missingFileGivesDefaultsAndWriteCreatesIt();
    void damagedFileGivesDefaultsAndIsReplaced_data();
    void damagedFileGivesDefaultsAndIsReplaced();
};

void TestProgramSettings::missingFileGivesDefaultsAndWriteCreatesIt() {
    TestFolder env;
    QVERIFY(!QFile::exists(env.file(QStringLiteral("Radavadi.ini"))));
    QCOMPARE(ProgramSettings::value(QStringLiteral("Scadenze/Giorni"), 30).toInt(), 30);
    QVERIFY(ProgramSettings::setValue(QStringLiteral("Scadenze/Giorni"), 60));
    QVERIFY(QFile::exists(env.file(QStringLiteral("Radavadi.ini"))));
    QCOMPARE(ProgramSettings::value(QStringLiteral("Scadenze/Giorni"), 30).toInt(), 60);
}

void TestProgramSettings::damagedFileGivesDefaultsAndIsReplaced_data() {
    QTest::addColumn<QByteArray>("content");
    // The length is given because the content starts with a zero byte, where a plain C string
    // would end.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe[\x01=\n", 7);
    QTest::newRow("unclosed section") << QByteArray("[Scadenze\nGiorni=abc\n");
    QTest::newRow("empty") << QByteArray();
}

void TestProgramSettings::damagedFileGivesDefaultsAndIsReplaced() {
    QFETCH(QByteArray, content);
    TestFolder env;
    QFile file(env.file(QStringLiteral("Radavadi.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Getting 30 also shows that the abc of the second row never reaches toInt(), which would make
    // it 0.
    QCOMPARE(ProgramSettings::value(QStringLiteral("Scadenze/Giorni"), 30).toInt(), 30);
    QVERIFY(ProgramSettings::setValue(QStringLiteral("Scadenze/Giorni"), 7));
    QCOMPARE(ProgramSettings::value(QStringLiteral("Scadenze/Giorni"), 30).toInt(), 7);
}

QTEST_GUILESS_MAIN(TestProgramSettings)
#include "test_programsettings.moc"
