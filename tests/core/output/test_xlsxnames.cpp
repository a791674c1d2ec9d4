// Workbooks saved under the names users give them, in folders named in any script: the file takes
// the name and holds the sheet that was written.

#include "core/output/xlsxworkbook.h"
#include "tests/support/testfolder.h"
#include "tests/support/zipreadback.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestXlsxNames : public QObject {
    Q_OBJECT
private slots:
    void workbookUnderAnyName_data();
    void workbookUnderAnyName();
};

void TestXlsxNames::workbookUnderAnyName_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("accents") << QStringLiteral("Esportazioni \u00E8 \u00E0")
                             << QStringLiteral("Tiratori di Forl\u00EC.xlsx");
    QTest::newRow("beyond the code page")
        << QStringLiteral("\u0422\u0438\u0440 \u03A9\u03BC\u03AD\u03B3\u03B1")
        << QStringLiteral("\u5C04\u6483\u5834 \u2013 armi.xlsx");
}

void TestXlsxNames::workbookUnderAnyName() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    TestFolder env;
    QVERIFY(QDir().mkpath(env.file(folder)));
    const QString target = env.file(folder + QLatin1Char('/') + name);
#ifdef _WIN32
    QEXPECT_FAIL("beyond the code page", "libxlsxwriter takes 8-bit names, in the code page on Windows",
                 Abort);
#endif
    try {
        WriteXlsxWorkbook(
            target, {QStringLiteral("Tiratori"), {{QStringLiteral("Cognome e nome"), XlsxCellKind::Text}}}, 1,
            [](int, int) { return QByteArrayView("Rossi Mario"); });
    } catch (const SpreadsheetWriteError& error) {
        QFAIL(error.what());
    }
    // Only the workbook is left: the hidden file it was written in took its name.
    QCOMPARE(QDir(env.file(folder)).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    // Read back from a plain copy: the check's own zip reader takes 8-bit names.
    const QString copy = env.file(QStringLiteral("copia.xlsx"));
    QVERIFY(QFile::copy(target, copy));
    const QMap<QString, ZipReadBackEntry> entries = ZipReadBack(copy);
    QVERIFY(entries.contains(QStringLiteral("xl/workbook.xml")));
    QVERIFY(entries.value(QStringLiteral("xl/worksheets/sheet1.xml")).bytes.contains("Rossi Mario"));
}

QTEST_GUILESS_MAIN(TestXlsxNames)
#include "test_xlsxnames.moc"
