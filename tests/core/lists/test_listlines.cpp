/*
 * Checks the fixed-width text lines built for shooters, weapons and certificates, the order such
 * lines are sorted in, and the search that steps through them. The layout lines are built while
 * the data rows are declared, so the test body merely compares two finished strings. Finding
 * depends on state held by the caller: FindInList gets the selected index and the last searched
 * text, returns the new index and rewrites the last text, and both must be handed back for the
 * next step. Letters A-Z fold alike in sorting, matching and finding.
 */
#include "common/textrules.h"
#include "core/lists/listlines.h"
#include "tests/core/lists/listcards.h"

#include <QTest>
#include <algorithm>

// The three line layouts, the lists' order and find-in-list.
class TestListLines : public QObject {
    Q_OBJECT
private slots:
    void layouts_data();
    void layouts();
    void sortOrder();
    void foldedContains();
    void findInList_data();
    void findInList();
    void findWalksAndWraps();
};

using S = TSchedaTiratore;
using W = TSchedaArma;

void TestListLines::layouts_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    // Fifty characters, more than the 30 the shooter's name column holds, so that the cut shows.
    const QString name50 = QStringLiteral("Abcdefghij").repeated(5);

    // "Rossi Mario" has 11 characters: 19 spaces fill the column to 30 and the label brings 2
    // more, so "Tel." starts at position 32, counted from 0.
    QTest::newRow("shooter, padded") << ShooterListLine(Shooter({{S::Tiratore, QStringLiteral("Rossi Mario")},
                                                                 {S::Tel, QStringLiteral("0461 123456")},
                                                                 {S::Cel, QStringLiteral("333 1234567")},
                                                                 {S::Tessera, QStringLiteral("A-17")},
                                                                 {S::FineTes, QStringLiteral("31/12/2026")},
                                                                 {S::Quota, QStringLiteral("120,50")}}))
                                     << QStringLiteral(
                                            "Rossi Mario                     Tel. 0461 123456       "
                                            "Cel. 333 1234567       Tessera n. A-17                      "
                                            "Scad. 31/12/2026  Quota: \u20AC 120,50");
    // The 50-character name is cut to 30 and the 20-digit number to 16, while the missing fields
    // still take their widths of 16, 24 and 10 spaces, which keeps the labels aligned. The fee
    // comes last and gets no padding.
    QTest::newRow("shooter, cut and empty")
        << ShooterListLine(Shooter({{S::Tiratore, name50}, {S::Tel, QStringLiteral("12345678901234567890")}}))
        << name50.left(30) + QStringLiteral("  Tel. 1234567890123456  Cel. ") +
               QString(16, QLatin1Char(' ')) + QStringLiteral("  Tessera n. ") +
               QString(24, QLatin1Char(' ')) + QStringLiteral("  Scad. ") + QString(10, QLatin1Char(' ')) +
               QStringLiteral("  Quota: \u20AC ");
    // The owner is given with spaces around the name, but the line shows it without them and then
    // fills the column to 28.
    QTest::newRow("weapon, last column as stored")
        << WeaponListLine(Weapon({{W::Arma, QStringLiteral("Beretta 92")},
                                  {W::Calibro, QStringLiteral("9x21")},
                                  {W::Matricola, QStringLiteral("AB123")},
                                  {W::Proprietario, QStringLiteral("  Rossi Mario ")},
                                  {W::Anno, QStringLiteral("1998")},
                                  {W::Prezzo, QStringLiteral("1250,00")}}))
        << QStringLiteral(
               "Beretta 92                          Cal. 9x21        Matr. AB123                     "
               "Rossi Mario                   Anno: 1998        Valore: \u20AC 1250,00");
    // "Benelli" and 27 spaces make the 34 of the weapon's name column. With no price the line
    // still ends in the space after the euro sign: its end is not trimmed.
    QTest::newRow("weapon, empty price ends with the separator")
        << WeaponListLine(Weapon({{W::Arma, QStringLiteral("Benelli")}}))
        << QStringLiteral("Benelli") + QString(27, QLatin1Char(' ')) + QStringLiteral("  Cal. ") +
               QString(10, QLatin1Char(' ')) + QStringLiteral("  Matr. ") + QString(24, QLatin1Char(' ')) +
               QStringLiteral("  ") + QString(28, QLatin1Char(' ')) + QStringLiteral("  Anno: ") +
               QString(10, QLatin1Char(' ')) + QStringLiteral("  Valore: \u20AC ");
    // The body's name has 35 characters and its column 32, so the last three, "cia", are lost.
    QTest::newRow("certificate")
        << CertificateListLine(Shooter({{S::Tiratore, QStringLiteral("Bianchi Anna")},
                                        {S::Cel, QStringLiteral("340 111")},
                                        {S::CodFisc, QStringLiteral("BNCNNA80A41L378X")},
                                        {S::Ente, QStringLiteral("FITAV Sezione di Trento e provincia")},
                                        {S::Studio, QStringLiteral("01/02/2025")}}))
        << QStringLiteral(
               "Bianchi Anna                      Cel. 340 111               C.F. BNCNNA80A41L378X  "
               "Ente: FITAV Sezione di Trento e provin  Scad. certificato: 01/02/2025");
}

void TestListLines::layouts() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(line, expected);
}

void TestListLines::sortOrder() {
    QStringList lines = {QStringLiteral("rossi"), QStringLiteral("Bianchi"), QStringLiteral("ROSSA"),
                         QStringLiteral("_zeta"), QStringLiteral("Rossi"),   QStringLiteral("\u00C0ngelo"),
                         QStringLiteral("Zanon"), QStringLiteral("abate"),   QStringLiteral("Ross")};
    // "rossi" and "Rossi" compare as equal, so their order comes from the input alone. A plain
    // std::sort would not promise to keep it.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return ListLineLess(a, b); });
    // A-Z compare as a-z, so "_" (95) comes before every letter and "À" (192) after "z"; lines
    // equal but for case keep their order.
    QCOMPARE(lines,
             QStringList({QStringLiteral("_zeta"), QStringLiteral("abate"), QStringLiteral("Bianchi"),
                          QStringLiteral("Ross"), QStringLiteral("ROSSA"), QStringLiteral("rossi"),
                          QStringLiteral("Rossi"), QStringLiteral("Zanon"), QStringLiteral("\u00C0ngelo")}));
}

void TestListLines::foldedContains() {
    QVERIFY(ContainsFolded(u"ROSSI MARIO", u"rossi"));
    // A match may begin inside a word and run across a space.
    QVERIFY(ContainsFolded(u"Rossi Mario", u"i ma"));
    QVERIFY(!ContainsFolded(u"Rossi Mario", u"mario rossi"));
    QVERIFY(!ContainsFolded(u"CITT\u00C0", u"citt\u00E0")); // only A-Z fold
    QVERIFY(ContainsFolded(u"citt\u00E0", u"citt\u00E0"));
    // The opposite of QString::contains, which finds an empty text in anything.
    QVERIFY(!ContainsFolded(u"anything", u""));
}

void TestListLines::findInList_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    // Lines: 0 "alfa uno", 1 "beta", 2 "ALFA due", 3 "gamma", 4 "alfa tre"
    QTest::newRow("new text starts at the first line") << 3 << QString() << QStringLiteral("alfa") << 0;
    QTest::newRow("same text goes on after the selected")
        << 0 << QStringLiteral("alfa") << QStringLiteral("alfa") << 2;
    QTest::newRow("a case change is the same text")
        << 2 << QStringLiteral("alfa") << QStringLiteral("ALFA") << 4;
    QTest::newRow("wraps to the top") << 4 << QStringLiteral("alfa") << QStringLiteral("Alfa") << 0;
    QTest::newRow("the selected line is tested last")
        << 1 << QStringLiteral("beta") << QStringLiteral("beta") << 1;
    // A miss returns the index passed in, so the result alone does not tell it from a hit on the
    // selected line, as in the row above.
    QTest::newRow("nothing found keeps the selection") << 3 << QString() << QStringLiteral("delta") << 3;
    QTest::newRow("an empty text finds nothing") << 3 << QStringLiteral("x") << QString() << 3;
    QTest::newRow("typed as is, with its space") << 3 << QString() << QStringLiteral(" due") << 2;
}

void TestListLines::findInList() {
    const QStringList lines = {QStringLiteral("alfa uno"), QStringLiteral("beta"), QStringLiteral("ALFA due"),
                               QStringLiteral("gamma"), QStringLiteral("alfa tre")};
    QFETCH(int, selected);
    QFETCH(QString, last);
    QFETCH(QString, typed);
    QFETCH(int, found);
    QCOMPARE(FindInList(lines, selected, typed, last), found);
    // The call has rewritten the last text, in lower case, even when nothing was found: the
    // "delta" row leaves "delta" behind.
    QCOMPARE(last, LowerAscii(typed));
}

void TestListLines::findWalksAndWraps() {
    const QStringList lines = {QStringLiteral("x1"), QStringLiteral("y"), QStringLiteral("X2"),
                               QStringLiteral("x3")};
    QString last;
    int selected = 1;
    QList<int> walk;
    for (int i = 0; i < 5; ++i) {
        // The result and the last text both feed the next call. "x" and "X" count as the same
        // text, so the search advances instead of restarting.
        selected = FindInList(lines, selected, i % 2 ? QStringLiteral("X") : QStringLiteral("x"), last);
        walk.append(selected);
    }
    // From 0 the search skips "y" and reaches 2, then 3, wraps to 0, and reaches 2 again.
    QCOMPARE(walk, QList<int>({0, 2, 3, 0, 2}));
    // Any other change restarts from the first line.
    QCOMPARE(FindInList(lines, selected, QStringLiteral("x3"), last), 3);
    QCOMPARE(FindInList(lines, 3, QStringLiteral("x"), last), 0);
}

QTEST_GUILESS_MAIN(TestListLines)
#include "test_listlines.moc"
