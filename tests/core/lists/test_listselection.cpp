/*
 * Checks the tests that decide whether a stored card is listed: typed text filters, an expiry date
 * and a sale mark. Cards are built in memory and handed over as raw record bytes together with the
 * description of the field to look at, so no archive file is involved. A CardFilter gathers its
 * conditions through add and is then asked about one record at a time. The date check takes today
 * as an argument, which keeps its results the same on whatever day the tests run.
 */
#include "core/lists/listselection.h"
#include "tests/core/lists/listcards.h"

#include <QTest>

// Which cards the searches and summaries list.
class TestListSelection : public QObject {
    Q_OBJECT
private slots:
    void filters_data();
    void filters();
    void filterCount();
    void storedBytesAreMatchedLikeTheirText();
    void expiry_data();
    void expiry();
    void forSale_data();
    void forSale();
};

using S = TSchedaTiratore;

namespace {
const CardFieldSpec& name() {
    return S::fieldSpec(S::Tiratore);
}
} // namespace

void TestListSelection::filters_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("listed");
    QTest::newRow("capitals find lower case")
        << QStringLiteral("Rossi Mario") << QStringLiteral("ROSSI") << true;
    QTest::newRow("a filter is one text, in order")
        << QStringLiteral("Mario Rossi") << QStringLiteral("rossi mario") << false;
    QTest::newRow("leading space kept: found")
        << QStringLiteral("Mario Rossi") << QStringLiteral(" rossi") << true;
    // Typed spaces count: " rossi" needs a space before the name, and here the name opens the
    // field.
    QTest::newRow("leading space kept: not at the start")
        << QStringLiteral("Rossi Mario") << QStringLiteral(" rossi") << false;
    QTest::newRow("trailing space kept") << QStringLiteral("Rossi") << QStringLiteral("rossi ") << false;
    QTest::newRow("only spaces: no filter") << QStringLiteral("Anyone") << QStringLiteral("   ") << true;
    QTest::newRow("accented letters are not folded")
        << QStringLiteral("NICOL\u00D2") << QStringLiteral("nicol\u00F2") << false;
    // "COL" folds to "col", while the accented letter matches because it is typed exactly as
    // stored.
    QTest::newRow("accented letter as stored")
        << QStringLiteral("Nicol\u00F2 Bianchi") << QStringLiteral("COL\u00F2") << true;
    QTest::newRow("euro sign") << QStringLiteral("Quota \u20AC 50") << QStringLiteral("\u20AC 5") << true;
    // If the typed character were turned into a "?" on its way to the archive's character set, it
    // would wrongly match the "?" in "Chi? Rossi".
    QTest::newRow("a character the archive cannot hold is not a '?'")
        << QStringLiteral("Chi? Rossi") << QStringLiteral("\u4E2D") << false;
    QTest::newRow("a date text") << QStringLiteral("12/05/1970") << QStringLiteral("1970") << true;
}

void TestListSelection::filters() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, listed);
    const S card = Shooter({{S::Tiratore, stored}});
    CardFilter filter;
    filter.add(name(), typed);
    QCOMPARE(filter.matches(card.bytes().constData()), listed);
}

void TestListSelection::filterCount() {
    const S card =
        Shooter({{S::Tiratore, QStringLiteral("Rossi Mario")}, {S::CodFisc, QStringLiteral("RSSMRA70")}});
    CardFilter filter;
    QVERIFY(filter.matches(card.bytes().constData())); // no filter: every card
    filter.add(name(), QStringLiteral("rossi"));
    // Spaces and tabs alone add no condition, so the count below stays at 1.
    filter.add(S::fieldSpec(S::Note), QStringLiteral(" \t "));
    QCOMPARE(filter.count(), 1);
    QVERIFY(filter.matches(card.bytes().constData()));
    // Conditions are joined by "and": the name still matches, but the fiscal code "RSSMRA70" does
    // not contain "XYZ", so the card is dropped.
    filter.add(S::fieldSpec(S::CodFisc), QStringLiteral("XYZ"));
    QCOMPARE(filter.count(), 2);
    QVERIFY(!filter.matches(card.bytes().constData())); // one matching and one not
}

void TestListSelection::storedBytesAreMatchedLikeTheirText() {
    // A field written by another program with spaces and control bytes around it: they are not
    // part of the text, so a filter cannot find them.
    S card;
    // The record is edited as bytes, so the field holds exactly what is put there.
    QByteArray raw = card.bytes();
    const CardFieldSpec& field = name();
    const QByteArray stored("  \x01Rossi\t ");
    // A field is one length byte followed by its text. The length here is 10: two spaces, a
    // control byte, five letters, a tab and a space.
    raw[field.offset] = static_cast<char>(stored.size());
    // Ten bytes replace ten, so the record keeps its size and the fields after this one keep their
    // offsets.
    raw.replace(field.offset + 1, stored.size(), stored);
    CardFilter around;
    around.add(field, QStringLiteral(" rossi"));
    QVERIFY(!around.matches(raw.constData()));
    CardFilter inside;
    inside.add(field, QStringLiteral("ross"));
    QVERIFY(inside.matches(raw.constData()));
}

void TestListSelection::expiry_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("expired");
    // Today is 15/03/2025.
    QTest::newRow("yesterday") << QStringLiteral("14/03/2025") << true;
    QTest::newRow("today") << QStringLiteral("15/03/2025") << false;
    QTest::newRow("tomorrow") << QStringLiteral("16/03/2025") << false;
    QTest::newRow("by date, not by text") << QStringLiteral("01/12/2024") << true;
    // Compared as text, "01/01/2026" would come before "15/03/2025" and count as expired.
    QTest::newRow("later year, smaller day") << QStringLiteral("01/01/2026") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("not a date") << QStringLiteral("scaduto") << false;
    // An impossible day is not rolled over into March 2024, which would have made it expired.
    QTest::newRow("no such day") << QStringLiteral("31/02/2024") << false;
    // Read as a date this would be a year old, but without two-digit day and month it is not taken
    // for one.
    QTest::newRow("short form") << QStringLiteral("1/3/2024") << false;
}

void TestListSelection::expiry() {
    QFETCH(QString, stored);
    QFETCH(bool, expired);
    const S card = Shooter({{S::Studio, stored}});
    // The limit is strict: a date equal to the day passed in is still valid.
    QCOMPARE(DateExpired(card.bytes().constData(), S::fieldSpec(S::Studio), QDate(2025, 3, 15)), expired);
}

void TestListSelection::forSale_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("forSale");
    // The mark must match in full, with its capital and its accent. The rows below differ by one
    // or the other, or hold something else.
    QTest::newRow("S\u00EC") << QStringLiteral("S\u00EC") << true;
    QTest::newRow("s\u00EC") << QStringLiteral("s\u00EC") << false;
    QTest::newRow("Si") << QStringLiteral("Si") << false;
    QTest::newRow("No") << QStringLiteral("No") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestListSelection::forSale() {
    QFETCH(QString, stored);
    QFETCH(bool, forSale);
    using W = TSchedaArma;
    const W card = Weapon({{W::Segnala, stored}});
    QCOMPARE(MarkedForSale(card.bytes().constData(), W::fieldSpec(W::Segnala)), forSale);
}

QTEST_GUILESS_MAIN(TestListSelection)
#include "test_listselection.moc"
