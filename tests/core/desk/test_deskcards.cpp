/*
 * Checks two things the desk shows when a shooter is looked up: which cards a typed text brings
 * up, and what light and wording a stored expiry date gets. Qt Test runs a slot once per row of
 * the _data slot named after it, and QFETCH reads the columns back by name and type. Search
 * results are positions in one constant list, so moving or inserting a card there changes the
 * expected numbers. The validity rows are judged against a day passed as an argument.
 */
#include "core/desk/deskcards.h"

#include <QTest>

// The desk's search index and validity lights, on cards made in the test (today is 17/12/2026).
class TestDeskCards : public QObject {
    Q_OBJECT
private slots:
    void candidatesInOrder_data();
    void candidatesInOrder();
    void exactCardNumberOnlyWhenOneCardHasIt();
    void lightsFollowTheBoardsWindow_data();
    void lightsFollowTheBoardsWindow();
};

namespace {
ShooterFacts shooter(const QString& name, const QString& card, const QString& code) {
    ShooterFacts facts;
    facts.name = name;
    facts.card = card;
    facts.fiscalCode = code;
    return facts;
}

// 0 Rossi Mario 12, 1 Rossini Anna 120, 2 De Luca Rossella 3, 3 Bianchi Mario 7 (code RSS...),
// 4 and 5 two cards sharing the number 55.
const QList<ShooterFacts> kShooters{
    shooter(QStringLiteral("Rossi Mario"), QStringLiteral("12"), QStringLiteral("RSSMRA80A01H501U")),
    shooter(QStringLiteral("Rossini  Anna"), QStringLiteral("120"), QString()),
    shooter(QStringLiteral("De Luca Rossella"), QStringLiteral("3"), QStringLiteral("DLCRSL70B41F205X")),
    shooter(QStringLiteral("Bianchi Mario"), QStringLiteral(" 7 "), QStringLiteral("rssbnc60c01l219k")),
    shooter(QStringLiteral("Verdi Ugo"), QStringLiteral("55"), QString()),
    shooter(QStringLiteral("Neri Ugo"), QStringLiteral("55"), QString())};
} // namespace

void TestDeskCards::candidatesInOrder_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("exact number first, then longer numbers")
        << QStringLiteral("12") << 10 << QList<int>{0, 1};
    // The card holds the number with a blank on either side, so the blanks must be dropped before
    // comparing.
    QTest::newRow("number with blanks on the card") << QStringLiteral("7") << 10 << QList<int>{3};
    // Numbers, then codes, then names and later words of names, each alphabetically, each card once.
    QTest::newRow("code and name prefixes") << QStringLiteral("rss") << 10 << QList<int>{3, 0};
    // Card 2 comes first through its later word: rossella sorts before rossi mario, and that
    // before rossini anna.
    QTest::newRow("surname, any case") << QStringLiteral("ROSS") << 10 << QList<int>{2, 0, 1};
    // Both cards match on the same word, so the tie keeps list order: 0 before 3, although Bianchi
    // sorts before Rossi.
    QTest::newRow("given name") << QStringLiteral("mario") << 10 << QList<int>{0, 3};
    // Two blanks are typed where the card has one, so a run of blanks counts as one.
    QTest::newRow("surname of two words") << QStringLiteral("de  luca") << 10 << QList<int>{2};
    QTest::newRow("limit") << QStringLiteral("ross") << 2 << QList<int>{2, 0};
    QTest::newRow("nothing typed") << QStringLiteral("  ") << 10 << QList<int>{};
    QTest::newRow("nobody") << QStringLiteral("zz") << 10 << QList<int>{};
}

void TestDeskCards::candidatesInOrder() {
    QFETCH(QString, typed);
    QFETCH(int, limit);
    QFETCH(QList<int>, expected);
    QCOMPARE(ShooterFinder(kShooters).candidates(typed, limit), expected);
}

void TestDeskCards::exactCardNumberOnlyWhenOneCardHasIt() {
    const ShooterFinder finder(kShooters);
    // The answer is a position in the list, or -1 when no single card fits; 120 also begins with
    // 12 but does not make the number ambiguous.
    QCOMPARE(finder.exactCard(QStringLiteral("12")), 0);
    QCOMPARE(finder.exactCard(QStringLiteral(" 7")), 3);
    QCOMPARE(finder.exactCard(QStringLiteral("1")), -1);  // only the beginning of numbers
    QCOMPARE(finder.exactCard(QStringLiteral("55")), -1); // two cards: the desk cannot tell which
    QCOMPARE(finder.exactCard(QString()), -1);
    QCOMPARE(ShooterFinder().exactCard(QStringLiteral("12")), -1);
}

void TestDeskCards::lightsFollowTheBoardsWindow_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("yesterday") << QStringLiteral("16/12/2026") << int(Validity::Expired)
                               << QStringLiteral("Tessera: scaduta il 16/12/2026");
    QTest::newRow("today") << QStringLiteral("17/12/2026") << int(Validity::Due)
                           << QStringLiteral("Tessera: scade il 17/12/2026 (oggi)");
    // Last day of the Due window: 14 days to the end of December and 16 in January make 30; one
    // day more is Valid.
    QTest::newRow("30th day") << QStringLiteral("16/01/2027") << int(Validity::Due)
                              << QStringLiteral("Tessera: scade il 16/01/2027 (tra 30 giorni)");
    QTest::newRow("31st day") << QStringLiteral("17/01/2027") << int(Validity::Valid)
                              << QStringLiteral("Tessera: valida fino al 17/01/2027");
    QTest::newRow("empty") << QString() << int(Validity::Missing) << QStringLiteral("Tessera: mancante");
    // Same state as an empty field, but the text quotes what was stored, so DayFromText must keep
    // the unreadable text.
    QTest::newRow("not a date") << QStringLiteral("31/02/2027") << int(Validity::Missing)
                                << QStringLiteral("Tessera: data non valida (31/02/2027)");
}

void TestDeskCards::lightsFollowTheBoardsWindow() {
    QFETCH(QString, stored);
    QFETCH(int, state);
    QFETCH(QString, text);
    ShooterFacts facts;
    facts.cardExpiry = DayFromText(stored);
    const ValidityLight light = ValidityOf(facts, ExpiryKind::Card, QDate(2026, 12, 17));
    QCOMPARE(int(light.state), state);
    QCOMPARE(light.text, text);
}

QTEST_GUILESS_MAIN(TestDeskCards)
#include "test_deskcards.moc"
