/*
 * Drives the date picker the way a user would: each test builds a TfrmCalendario with a tag and
 * five callbacks, acts on its controls, then checks what the callbacks received. The tag decides
 * which callback the import button calls, and Fields records each date under the name of the
 * target that got it. The expected dates take 17 December 2026 as today. In every test the
 * environment and Fields are created before the picker and so outlive it, which the callbacks need
 * because they write into Fields.
 */
#include "common/textrules.h"
#include "tests/support/testenvironment.h"
#include "tools/frmcalendario.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
// Five targets that note what each one received.
struct Fields {
    // Keyed by target name, so a second write to one target replaces the first. An empty map means
    // that no target was called.
    QMap<QString, QString> written;
    CalendarTargets targets() {
        // The lambdas keep a pointer to this Fields, so it must stay in place for as long as the
        // picker can call them. The name is held as a bare pointer, which works because string
        // literals last for the whole run.
        auto into = [this](const char* name) {
            return [this, name](const QString& date) { written.insert(QLatin1String(name), date); };
        };
        // The order must match the members of CalendarTargets, since nothing else ties a name to
        // its target. A swap shows up as a failing row in importWritesTheTaggedFieldOnly.
        return {into("studio"), into("inizioTes"), into("fineTes"), into("inizioPor"), into("finePor")};
    }
};

// Gives null when the dialog has no push button with that object name, so the names here must
// follow those set in the form.
QPushButton* button(QDialog& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for its namesake, which then runs once for each row.
class TestCalendario : public QObject {
    Q_OBJECT
private slots:
    void looksAsExpected();
    void importWritesTheTaggedFieldOnly_data();
    void importWritesTheTaggedFieldOnly();
    void importWritesTheChosenDay();
    void cancelWritesNothing();
    void arrowsChangeTheMonth();
    void yearArrowsAndKeysMoveAYear_data();
    void yearArrowsAndKeysMoveAYear();
    void yearControlsAreNamedAndInTabOrder();
    void unknownTagStaysOpen_data();
    void unknownTagStaysOpen();
};

void TestCalendario::looksAsExpected() {
    TestEnvironment env;
    Fields fields;
    // Declared before the picker so that it is destroyed after it. A parent destroyed first would
    // try to delete a child that lives on the stack.
    QWidget owner;
    TfrmCalendario picker(&owner, QStringLiteral("tiratori_finepor"), fields.targets());
    // The leading blank belongs to the expected caption.
    QCOMPARE(picker.windowTitle(), QStringLiteral(" Importazione data"));
    QCOMPARE(picker.size(), QSize(253, 294));
    QVERIFY(!(picker.windowFlags() & Qt::WindowCloseButtonHint));
    auto* memory = picker.findChild<QLabel*>(QStringLiteral("lblMemory"));
    QCOMPARE(memory->text(), QStringLiteral("tiratori_finepor"));
    // isHidden is used because the picker has not been shown: isVisible would be false for every
    // child, while isHidden is true only for one hidden on its own account.
    QVERIFY(memory->isHidden());
    QCOMPARE(picker.findChild<QLabel*>(QStringLiteral("lblCampo001"))->text(),
             QStringLiteral("Importare una data:"));
    QCOMPARE(button(picker, "btnAnnulla")->text(), QStringLiteral("Annulla"));
    QCOMPARE(button(picker, "btnImportaData")->text(), QStringLiteral("Importa"));
    // Always today's date, whatever the field held before.
    QCOMPARE(picker.findChild<QCalendarWidget*>(QStringLiteral("calAppuntamenti"))->selectedDate(),
             QDate(2026, 12, 17));
}

// Pairs each all-lowercase tag with the name under which Fields records the matching target.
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
    // Comparing the whole map makes a stray write to another target fail the row as well. The
    // extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(fields.written, (QMap<QString, QString>{{field, QStringLiteral("17/12/2026")}}));
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QVERIFY(!picker.isVisible());
}

void TestCalendario::importWritesTheChosenDay() {
    TestEnvironment env;
    Fields fields;
    TfrmCalendario picker(nullptr, QStringLiteral("tiratori_studio"), fields.targets());
    picker.show();
    // Day and month are different single digits, so the expected 05/03/2024 fixes both the zero
    // padding and the day-first order.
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
    // Rejected is also the result a dialog has before it is finished, so the visibility check that
    // follows is what shows the button closed it.
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    QVERIFY(!picker.isVisible());
}

// The second row differs from a known tag only in its capitals, which shows that tags are matched
// case-sensitively.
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
    // With a tag that matches no target the import button does nothing visible: no date is written
    // and the picker stays open. Annulla must still close it.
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

    // One step on from December 2026 has to carry into the next year. The two steps back then go
    // through December 2026 to November.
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

void TestCalendario::yearArrowsAndKeysMoveAYear_data() {
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<QDate>("chosen");
    // Signed: a negative count browses backwards, and 0 leaves the shown month alone.
    QTest::addColumn<int>("browsed"); // months shown with the month arrows first
    QTest::addColumn<int>("years");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<QString>("shown");

    // Every case runs once with the arrow buttons and once with the keys, so both ways must give
    // the same dates. The prefix keeps the row names distinct.
    for (const bool byKeys : {false, true}) {
        const char* how = byKeys ? "Ctrl+Page" : "arrow";
        // An invalid QDate stands for keeping the day the picker opens with.
        QTest::addRow("%s: five years ahead from today", how)
            << byKeys << QDate() << 0 << 5 << QDate(2031, 12, 17) << QStringLiteral("Dicembre 2031");
        QTest::addRow("%s: a year back from today", how)
            << byKeys << QDate() << 0 << -1 << QDate(2025, 12, 17) << QStringLiteral("Dicembre 2025");
        // 2029 and 2027 have no 29 February, so the day falls back to the 28th in both directions.
        QTest::addRow("%s: 29 February forward", how)
            << byKeys << QDate(2028, 2, 29) << 0 << 1 << QDate(2029, 2, 28)
            << QStringLiteral("Febbraio 2029");
        QTest::addRow("%s: 29 February back", how) << byKeys << QDate(2028, 2, 29) << 0 << -1
                                                   << QDate(2027, 2, 28) << QStringLiteral("Febbraio 2027");
        // The day number is kept, not the place at the month's end: 28 February 2027 becomes 28
        // February 2028, not the 29th.
        QTest::addRow("%s: 28 February into a leap year", how)
            << byKeys << QDate(2027, 2, 28) << 0 << 1 << QDate(2028, 2, 28)
            << QStringLiteral("Febbraio 2028");
        // The month the user browsed to stays on show.
        QTest::addRow("%s: after browsing back to March", how)
            << byKeys << QDate() << -9 << 1 << QDate(2027, 12, 17) << QStringLiteral("Marzo 2027");
    }
}

void TestCalendario::yearArrowsAndKeysMoveAYear() {
    QFETCH(bool, byKeys);
    QFETCH(QDate, chosen);
    QFETCH(int, browsed);
    QFETCH(int, years);
    QFETCH(QDate, expected);
    QFETCH(QString, shown);
    TestEnvironment env;
    Fields fields;
    TfrmCalendario picker(nullptr, QStringLiteral("tiratori_finepor"), fields.targets());
    picker.show();
    // The key presses go to the application's focus widget, which is null until the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    auto* calendar = picker.findChild<QCalendarWidget*>(QStringLiteral("calAppuntamenti"));
    if (chosen.isValid())
        calendar->setSelectedDate(chosen);
    // Browsing comes before the year step. Nine months back from December 2026 shows March 2026;
    // one year on shows March 2027, while the selected day moves from 17 December 2026 to 17
    // December 2027.
    for (int i = 0; i < std::abs(browsed); ++i)
        QTest::mouseClick(picker.findChild<QToolButton*>(browsed < 0 ? QStringLiteral("btnMesePrecedente")
                                                                     : QStringLiteral("btnMeseSuccessivo")),
                          Qt::LeftButton);
    const char* arrow = years < 0 ? "btnAnnoPrecedente" : "btnAnnoSuccessivo";
    // Each pass moves one year, so five years ahead takes five clicks or key presses. The focus
    // widget is looked up afresh each time.
    for (int i = 0; i < std::abs(years); ++i) {
        if (byKeys)
            QTest::keyClick(QApplication::focusWidget(), years < 0 ? Qt::Key_PageUp : Qt::Key_PageDown,
                            Qt::ControlModifier);
        else
            QTest::mouseClick(picker.findChild<QToolButton*>(QLatin1String(arrow)), Qt::LeftButton);
    }
    QCOMPARE(calendar->selectedDate(), expected);
    QCOMPARE(picker.findChild<QLabel*>(QStringLiteral("lblMese"))->text(), shown);
    QTest::mouseClick(button(picker, "btnImportaData"), Qt::LeftButton);
    // The import must write the selected day after the move, even when another month is on show,
    // as in the row that browses to March.
    QCOMPARE(fields.written.value(QStringLiteral("finePor")), DateText(expected));
}

// The year arrows are named and reached with Tab; Page Up and Page Down alone still move a month,
// and the year keys work with the focus on any control of the picker.
void TestCalendario::yearControlsAreNamedAndInTabOrder() {
    TestEnvironment env;
    Fields fields;
    TfrmCalendario picker(nullptr, QStringLiteral("tiratori_studio"), fields.targets());
    picker.show();
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    auto* calendar = picker.findChild<QCalendarWidget*>(QStringLiteral("calAppuntamenti"));
    // The second text holds an accented letter, so both are read as UTF-8, while the object names
    // are plain ASCII.
    const std::pair<const char*, const char*> arrows[] = {
        {"btnAnnoPrecedente", "Anno precedente (Ctrl+Pag Su)"},
        {"btnAnnoSuccessivo", "Anno successivo (Ctrl+Pag Gi\u00F9)"},
    };
    for (const auto& [name, text] : arrows) {
        auto* arrow = picker.findChild<QToolButton*>(QLatin1String(name));
        // Stops the test with the button's name before a missing arrow could be dereferenced.
        QVERIFY2(arrow, name);
        QCOMPARE(arrow->accessibleName(), QString::fromUtf8(text));
        QCOMPARE(arrow->toolTip(), QString::fromUtf8(text));
        QVERIFY(arrow->focusPolicy() & Qt::TabFocus);
    }

    QStringList order;
    QWidget* at = QApplication::focusWidget();
    // The walk has to start inside the calendar, or the six Tab presses would list the controls
    // from another point.
    QVERIFY(at != nullptr && calendar->isAncestorOf(at));
    // Six presses cover the four arrows and the two buttons, and the names collected must match in
    // exactly this order.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        order << at->objectName();
    }
    QCOMPARE(order.join(u' '), QStringLiteral("btnAnnoPrecedente btnMesePrecedente btnMeseSuccessivo "
                                              "btnAnnoSuccessivo btnAnnulla btnImportaData"));
    // Space on a focused year arrow moves a year; the year keys work with the focus on a button.
    picker.findChild<QToolButton*>(QStringLiteral("btnAnnoSuccessivo"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(calendar->selectedDate(), QDate(2027, 12, 17));
    button(picker, "btnImportaData")->setFocus();
    // Two years back from 17 December 2027 gives 17 December 2025. The picker must still be open
    // afterwards, so the keys did not set off the import button that had the focus.
    QTest::keyClick(button(picker, "btnImportaData"), Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(button(picker, "btnImportaData"), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(calendar->selectedDate(), QDate(2025, 12, 17));
    QVERIFY(picker.isVisible());

    // In the day grid, Page Down alone is still a month.
    calendar->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    // One month on from 17 December 2025, across the end of the year.
    QCOMPARE(calendar->selectedDate(), QDate(2026, 1, 17));
}

// Supplies main with a QApplication, which widgets need. The moc output is included below it
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestCalendario)
#include "test_calendario.moc"
