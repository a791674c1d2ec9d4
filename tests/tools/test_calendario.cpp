#include "tests/support/testenvironment.h"
#include "tools/frmcalendario.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
// Five targets that note what each one received.
struct Fields {
    QMap<QString, QString> written;
    CalendarTargets targets() {
        auto into = [this](const char* name) {
            return [this, name](const QString& date) { written.insert(QLatin1String(name), date); };
        };
        return {into("studio"), into("inizioTes"), into("fineTes"), into("inizioPor"), into("finePor")};
    }
};

QPushButton* button(QDialog& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}
} // namespace

class TestCalendario : public QObject {
    Q_OBJECT
private slots:
    void looksAsExpected();
    void importWritesTheTaggedFieldOnly_data();
    void importWritesTheTaggedFieldOnly();
    void importWritesTheChosenDay();
    void cancelWritesNothing();
    void arrowsChangeTheMonth();
    void unknownTagStaysOpen_data();
    void unknownTagStaysOpen();
};

void TestCalendario::looksAsExpected() {
    TestEnvironment env;
    Fields fields;
    QWidget owner;
    TfrmCalendario picker(&owner, QStringLiteral("tiratori_finepor"), fields.targets());
    QCOMPARE(picker.windowTitle(), QStringLiteral(" Importazione data"));
    QCOMPARE(picker.size(), QSize(253, 294));
    QVERIFY(!(picker.windowFlags() & Qt::WindowCloseButtonHint));
    auto* memory = picker.findChild<QLabel*>(QStringLiteral("lblMemory"));
    QCOMPARE(memory->text(), QStringLiteral("tiratori_finepor"));
    QVERIFY(memory->isHidden());
    QCOMPARE(picker.findChild<QLabel*>(QStringLiteral("lblCampo001"))->text(),
             QStringLiteral("Importare una data:"));
    QCOMPARE(button(picker, "btnAnnulla")->text(), QStringLiteral("Annulla"));
    QCOMPARE(button(picker, "btnImportaData")->text(), QStringLiteral("Importa"));
    // Always today's date, whatever the field held before.
    QCOMPARE(picker.findChild<QCalendarWidget*>(QStringLiteral("calAppuntamenti"))->selectedDate(),
             QDate(2026, 12, 17));
}

void TestCalendario::importWritesTheTaggedFieldOnly_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("field");
    QTest::newRow("studio") << "tiratori_studio"
                            << "studio";
    QTest::newRow("iniziotes") << "tiratori_iniziotes"
                               << "inizioTes";
    QTest::newRow("finetes") << "tiratori_finetes"
                             << "fineTes";
    QTest::newRow("iniziopor") << "tiratori_iniziopor"
                               << "inizioPor";
    QTest::newRow("finepor") << "tiratori_finepor"
                             << "finePor";
}

void TestCalendario::importWritesTheTaggedFieldOnly() {
    QFETCH(QString, tag);
    QFETCH(QString, field);
    TestEnvironment env;
    Fields fields;
    TfrmCalendario picker(nullptr, tag, fields.targets());
    picker.show();
    QTest::mouseClick(button(picker, "btnImportaData"), Qt::LeftButton);
    QCOMPARE(fields.written, (QMap<QString, QString>{{field, QStringLiteral("17/12/2026")}}));
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QVERIFY(!picker.isVisible());
}

void TestCalendario::importWritesTheChosenDay() {
    TestEnvironment env;
    Fields fields;
    TfrmCalendario picker(nullptr, QStringLiteral("tiratori_studio"), fields.targets());
    picker.show();
    picker.findChild<QCalendarWidget*>()->setSelectedDate(QDate(2024, 3, 5));
    QTest::mouseClick(button(picker, "btnImportaData"), Qt::LeftButton);
    QCOMPARE(fields.written.value(QStringLiteral("studio")), QStringLiteral("05/03/2024"));
}

void TestCalendario::cancelWritesNothing() {
    TestEnvironment env;
    Fields fields;
    TfrmCalendario picker(nullptr, QStringLiteral("tiratori_finetes"), fields.targets());
    picker.show();
    QTest::mouseClick(button(picker, "btnAnnulla"), Qt::LeftButton);
    QVERIFY(fields.written.isEmpty());
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    QVERIFY(!picker.isVisible());
}

void TestCalendario::unknownTagStaysOpen_data() {
    QTest::addColumn<QString>("tag");
    QTest::newRow("weapon editor") << "armi";
    QTest::newRow("other case") << "Tiratori_Studio";
    QTest::newRow("empty") << "";
}

void TestCalendario::unknownTagStaysOpen() {
    QFETCH(QString, tag);
    TestEnvironment env;
    Fields fields;
    TfrmCalendario picker(nullptr, tag, fields.targets());
    picker.show();
    QTest::mouseClick(button(picker, "btnImportaData"), Qt::LeftButton);
    QVERIFY(picker.isVisible());
    QVERIFY(fields.written.isEmpty());
    QTest::mouseClick(button(picker, "btnAnnulla"), Qt::LeftButton);
    QVERIFY(!picker.isVisible());
}

void TestCalendario::arrowsChangeTheMonth() {
    TestEnvironment env;
    Fields fields;
    QWidget owner;
    TfrmCalendario picker(&owner, QStringLiteral("tiratori_studio"), fields.targets());
    auto* calendar = picker.findChild<QCalendarWidget*>(QStringLiteral("calAppuntamenti"));
    auto* month = picker.findChild<QLabel*>(QStringLiteral("lblMese"));
    auto* previous = picker.findChild<QToolButton*>(QStringLiteral("btnMesePrecedente"));
    auto* next = picker.findChild<QToolButton*>(QStringLiteral("btnMeseSuccessivo"));
    QCOMPARE(month->text(), QStringLiteral("Dicembre 2026"));
    QCOMPARE(previous->accessibleName(), QStringLiteral("Mese precedente"));
    QCOMPARE(next->accessibleName(), QStringLiteral("Mese successivo"));

    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(calendar->monthShown(), 1);
    QCOMPARE(calendar->yearShown(), 2027);
    QCOMPARE(month->text(), QStringLiteral("Gennaio 2027"));
    QTest::mouseClick(previous, Qt::LeftButton);
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(month->text(), QStringLiteral("Novembre 2026"));
    // Browsing months picks no day: the import still writes today's date.
    QTest::mouseClick(button(picker, "btnImportaData"), Qt::LeftButton);
    QCOMPARE(fields.written.value(QStringLiteral("studio")), QStringLiteral("17/12/2026"));
}

QTEST_MAIN(TestCalendario)
#include "test_calendario.moc"
