// The browsing rule both card editors share, as a function of the number on screen and the
// archive's count: which card comes up, when the empty archive is reported, when the number goes.

#include "kit/cardeditor.h"

#include <QTest>

// Data columns carry their values as QVariant, so the enum has to be known to the meta-type system
// before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Browse)

class TestCardEditor : public QObject {
    Q_OBJECT
private slots:
    void browseArchive_data();
    void browseArchive();
};

// Each row streams its values in the order the columns are added here, with exactly those types;
// browseArchive then fetches them by name, so a renamed column has to change in both functions.
void TestCardEditor::browseArchive_data() {
    QTest::addColumn<Browse>("step");
    QTest::addColumn<QString>("position"); // empty: a card not stored yet
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("show"); // 0: no card comes up
    QTest::addColumn<bool>("reportEmpty");
    QTest::addColumn<bool>("clearPosition");

    const QString none;
    const QString one = QStringLiteral("1"), two = QStringLiteral("2"), three = QStringLiteral("3");
    QTest::newRow("first, empty archive") << Browse::First << none << 0 << 0 << true << false;
    QTest::newRow("first, empty archive keeps the number")
        << Browse::First << three << 0 << 0 << true << false;
    QTest::newRow("first") << Browse::First << two << 3 << 1 << false << false;
    QTest::newRow("last, empty archive") << Browse::Last << none << 0 << 0 << true << false;
    QTest::newRow("last, empty archive keeps the number") << Browse::Last << three << 0 << 0 << true << false;
    QTest::newRow("last from a new card") << Browse::Last << none << 3 << 3 << false << false;
    QTest::newRow("last") << Browse::Last << one << 3 << 3 << false << false;
    // Next is the one step whose rows ask for the number to be emptied; First, Last and Previous
    // on an empty archive leave it alone.
    QTest::newRow("next, empty archive empties the number") << Browse::Next << two << 0 << 0 << true << true;
    QTest::newRow("next, empty archive, new card") << Browse::Next << none << 0 << 0 << true << true;
    QTest::newRow("next from a new card") << Browse::Next << none << 3 << 1 << false << false;
    QTest::newRow("next") << Browse::Next << two << 3 << 3 << false << false;
    // Card 3 of 3 has nothing after it: show is 0 but nothing is reported, since the archive holds
    // cards.
    QTest::newRow("next on the last card") << Browse::Next << three << 3 << 0 << false << false;
    QTest::newRow("previous, empty archive") << Browse::Previous << none << 0 << 0 << true << false;
    QTest::newRow("previous, empty archive keeps the number")
        << Browse::Previous << three << 0 << 0 << true << false;
    // With the number at 1, Previous stays put before the count matters, so count 0 gives no
    // report here, while the row above, on 3, does report.
    QTest::newRow("previous on 1, empty archive, says nothing")
        << Browse::Previous << one << 0 << 0 << false << false;
    // A card not stored yet goes to card 1, not to the last: with 5 cards, show is 1.
    QTest::newRow("previous from a new card") << Browse::Previous << none << 5 << 1 << false << false;
    QTest::newRow("previous from card 2") << Browse::Previous << two << 3 << 1 << false << false;
    QTest::newRow("previous") << Browse::Previous << three << 3 << 2 << false << false;
    QTest::newRow("previous on the first card") << Browse::Previous << one << 3 << 0 << false << false;
    QTest::newRow("the number is read trimmed")
        << Browse::Previous << QStringLiteral(" 3 ") << 3 << 2 << false << false;
    QTest::newRow("previous on a trimmed 1")
        << Browse::Previous << QStringLiteral("1 ") << 3 << 0 << false << false;
}

void TestCardEditor::browseArchive() {
    QFETCH(Browse, step);
    QFETCH(QString, position);
    QFETCH(int, count);
    QFETCH(int, show);
    QFETCH(bool, reportEmpty);
    QFETCH(bool, clearPosition);

    const BrowseOutcome outcome = BrowseArchive(step, position, count);
    QCOMPARE(outcome.show, show);
    QCOMPARE(outcome.reportEmpty, reportEmpty);
    QCOMPARE(outcome.clearPosition, clearPosition);
    // Staying put is decided before the archive is looked at: on card 1 only, for Previous only.
    const bool staysPut = step == Browse::Previous && position.trimmed() == QLatin1String("1");
    // The predicate is checked on the rows of the other steps too, where it has to be false: First
    // on 2 is false, Previous on a 1 with a blank after it is true.
    QCOMPARE(BrowseStaysPut(step, position), staysPut);
}

QTEST_GUILESS_MAIN(TestCardEditor)
#include "test_cardeditor.moc"
