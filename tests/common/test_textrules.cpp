/*
 * Pins down the rules for typed amounts, trimming, letter case and dates by comparing fixed inputs
 * with exact results. Amounts that cannot be read become 0,00, while dates that cannot be read
 * become an invalid QDate. The case and digit rules cover ASCII alone.
 */
#include "common/textrules.h"

#include <QTest>

class TestTextRules : public QObject {
    Q_OBJECT
private slots:
    void moneyText_data();
    void moneyText();
    void trimAndCase();
    void dates();
};

void TestTextRules::moneyText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // A 5 in the third decimal is rounded by the nearest double, not by the typed text. 0,125 is
    // exact in binary and goes up to 0,13; 2,675 is held slightly low and gives 2,67; 12,345 is
    // held slightly high and gives 12,35. Rounding the decimal text would break the 2,67 row.
    const QList<QPair<const char*, const char*>> cases = {
        {"7", "7,00"},        {"7,5", "7,50"},     {"7,125", "7,13"},
        {"0,015", "0,01"},    {"2,675", "2,67"},   {"12,999", "13,00"},
        {"0,004", "0,00"},    {"1000", "1000,00"}, {"007", "7,00"},
        {"", "0,00"},         {"1,2,3", "0,00"},   {"12", "12,00"},
        {"12,345", "12,35"},  {"1,005", "1,00"},   {"0,125", "0,13"},
        {"99,995", "100,00"}, {"  5,1 ", "5,10"},  {",5", "0,50"},
        {"abc", "0,00"},      {"1.5", "0,00"},     {"10000000000000000", "10000000000000000,00"},
    };
    for (const auto& [typed, shown] : cases)
        QTest::newRow(typed[0] ? typed : "(empty)") << QString::fromUtf8(typed) << QString::fromUtf8(shown);
}

void TestTextRules::moneyText() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(FormatMoneyText(typed), shown);
}

void TestTextRules::trimAndCase() {
    QCOMPARE(Trim(QStringLiteral("\t  a b \r\n")), QStringLiteral("a b"));
    // Control characters go too, even 0x1F and the zero character, which QString::trimmed() would
    // leave in place.
    QCOMPARE(Trim(QString(QChar(0x1F)) + QStringLiteral("x") + QChar(0)), QStringLiteral("x"));
    QCOMPARE(UpperAscii(QStringLiteral("mario \u00e0\u00e8 z")), QStringLiteral("MARIO \u00e0\u00e8 Z"));
    QCOMPARE(LowerAscii(QStringLiteral("ROSSI \u00c0")), QStringLiteral("rossi \u00c0"));
    QVERIFY(IsAllDigits(QStringLiteral("0123456789")));
    QVERIFY(!IsAllDigits(QStringLiteral("12 3")));
    QVERIFY(!IsAllDigits(QStringLiteral("\u0661"))); // an Arabic-Indic one is not a digit here
}

void TestTextRules::dates() {
    QCOMPARE(DateText(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    QCOMPARE(ParseDateText(QStringLiteral("05/03/2024")), QDate(2024, 3, 5));
    QVERIFY(!ParseDateText(QStringLiteral("5/3/2024")).isValid());
    QVERIFY(!ParseDateText(QStringLiteral("31/02/2024")).isValid());
    QVERIFY(!ParseDateText(QString()).isValid());
    QVERIFY(!ParseDateText(QStringLiteral("05-03-2024")).isValid());
    QVERIFY(!ParseDateText(QStringLiteral("05/03/2024 ")).isValid());
    QVERIFY(!ParseDateText(QStringLiteral("05/03/\u0662024")).isValid()); // only ASCII digits count
    // Stored card bytes are read in place, with the same strictness.
    QCOMPARE(ParseDateText(QLatin1String("29/02/2024")), QDate(2024, 2, 29));
    // The literal is split because a hex escape swallows every hex digit after it, so the 4 would
    // join B2. In Latin-1 that byte is a superscript two, which does not count as a digit.
    QVERIFY(!ParseDateText(QLatin1String("05/03/20\xB2"
                                         "4"))
                 .isValid());
}

QTEST_GUILESS_MAIN(TestTextRules)
#include "test_textrules.moc"
