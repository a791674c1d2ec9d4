/*
 * Checks that Crypt::Encode() turns text into capital hex digits, two per character, and that
 * Crypt::Decode() brings the text back. One test compares with fixed results and depends on the
 * build's constants; the others hold for any constants that keep the scramble reversible. The rest
 * covers what Decode() ignores and what it refuses.
 */
#include "core/access/crypt.h"

#include <QTest>

class TestCrypt : public QObject {
    Q_OBJECT
private slots:
    void knownScrambles_data();
    void knownScrambles();
    void everyByteComesBack();
    void readingRules();
    void notHexadecimal_data();
    void notHexadecimal();
};

// Worked out by hand from the key rule with the shipped constants K0 = 48291, M = 52845, A = 22719.
void TestCrypt::knownScrambles_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex");
    QTest::newRow("one letter") << QStringLiteral("A") << QStringLiteral("FD");
    QTest::newRow("initial password") << QStringLiteral("RADAVADI") << QStringLiteral("EEC83633A395623C");
    // The two S's become A2 and EF, so a letter's result depends on its place in the text. The
    // first R gives EE here and in the row above, as the key starts afresh with each call.
    QTest::newRow("name") << QStringLiteral("ROSSI") << QStringLiteral("EEF2A2EFB3");
    QTest::newRow("accented") << QStringLiteral("PER\u00F2") << QStringLiteral("EC655879");
    QTest::newRow("spaces kept") << QStringLiteral(" X ") << QStringLiteral("9CC621");
    QTest::newRow("empty") << QString() << QString();
}

void TestCrypt::knownScrambles() {
    // The expected digits fit these three constants alone, so a build with others skips the rows
    // instead of failing them.
    if (RADAVADI_CRYPT_K0 != 48291 || RADAVADI_CRYPT_M != 52845 || RADAVADI_CRYPT_A != 22719)
        QSKIP("built with other scramble constants");
    QFETCH(QString, text);
    QFETCH(QString, hex);
    QCOMPARE(Crypt::Encode(text), hex);
    QCOMPARE(Crypt::Decode(hex), text);
    QCOMPARE(Crypt::Decode(hex.toLower()), text);
}

void TestCrypt::everyByteComesBack() {
    QString all;
    // Starting at 0 puts a zero character in the text, which must not end it early.
    for (int code = 0; code < 256; ++code)
        all.append(QChar(static_cast<char16_t>(code)));
    const QString hex = Crypt::Encode(all);
    QCOMPARE(hex.size(), 512);
    for (const QChar digit : hex)
        QVERIFY2(QStringLiteral("0123456789ABCDEF").contains(digit), qPrintable(hex));
    QCOMPARE(Crypt::Decode(hex), all);
}

void TestCrypt::readingRules() {
    const QString hex = Crypt::Encode(QStringLiteral("CIAO"));
    // A last odd digit is ignored, whatever it is.
    QCOMPARE(Crypt::Decode(hex + QLatin1Char('7')), QStringLiteral("CIAO"));
    QCOMPARE(Crypt::Decode(hex + QLatin1Char('z')), QStringLiteral("CIAO"));
    QCOMPARE(Crypt::Decode(QStringLiteral("F")), QString());
    // Only the low 8 bits of a character are scrambled.
    QCOMPARE(Crypt::Encode(QStringLiteral("\u0141")), Crypt::Encode(QStringLiteral("A")));
    // The euro sign keeps only AC, so it would decode as U+00AC: characters above U+00FF do not
    // survive the round trip.
    QCOMPARE(Crypt::Encode(QStringLiteral("\u20AC")), Crypt::Encode(QStringLiteral("\u00AC")));
}

void TestCrypt::notHexadecimal_data() {
    QTest::addColumn<QString>("hex");
    QTest::newRow("letter") << QStringLiteral("G1");
    QTest::newRow("second pair") << QStringLiteral("A1 2");
    // General number parsers accept a sign, so each character of a pair has to be tested as a hex
    // digit.
    QTest::newRow("sign") << QStringLiteral("-1");
    QTest::newRow("full-width digit") << QStringLiteral("\uFF11A");
}

void TestCrypt::notHexadecimal() {
    QFETCH(QString, hex);
    // A bad digit in a full pair throws; only a last unpaired one is ignored, as readingRules()
    // shows with z.
    QVERIFY_THROWS_EXCEPTION(Crypt::DecodeError, Crypt::Decode(hex));
}

QTEST_GUILESS_MAIN(TestCrypt)
#include "test_crypt.moc"
