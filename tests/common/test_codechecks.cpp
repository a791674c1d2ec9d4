// The fiscal-code check character and the VAT-number check digit with its office table.

#include "common/fiscalcode.h"
#include "common/vatnumber.h"

#include <QTest>

// QTest::addColumn() and QFETCH() carry the enum in a QVariant, and addColumn() does not compile
// for a type that is not declared to Qt's metatype system.
Q_DECLARE_METATYPE(FiscalCodeCheck)

class TestCodeChecks : public QObject {
    Q_OBJECT
private slots:
    // Qt Test takes a slot ending in _data as the table for the slot of the same name, which then
    // runs once per row. Rename the two together, or QFETCH() finds no table.
    void fiscalCode_data();
    void fiscalCode();
    void fiscalCheckCharacterRefusesCharactersOutsideTheTables();
    void vatNumber_data();
    void vatNumber();
    void vatOffices_data();
    void vatOffices();
};

void TestCodeChecks::fiscalCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<FiscalCodeCheck>("result");
    // Odd positions: A counts 1, so fifteen A's sum to 8 -> I. The same for fifteen 0's.
    QTest::newRow("fifteen A then I") << u"AAAAAAAAAAAAAAAI"_qs << FiscalCodeCheck::Valid;
    QTest::newRow("fifteen 0 then I") << u"000000000000000I"_qs << FiscalCodeCheck::Valid;
    QTest::newRow("fifteen A then J") << u"AAAAAAAAAAAAAAAJ"_qs << FiscalCodeCheck::Wrong;
    // A real-looking code: its sum is 207, 207 mod 26 = 25 -> Z.
    QTest::newRow("real shape") << u"RSSMRA85T10A562S"_qs << FiscalCodeCheck::Valid;
    QTest::newRow("real shape, wrong last") << u"RSSMRA85T10A562T"_qs << FiscalCodeCheck::Wrong;
    QTest::newRow("lower case counts as capitals") << u"rssmra85t10a562s"_qs << FiscalCodeCheck::Valid;
    // Letters standing for digits (duplicate codes) pass when the check fits.
    QTest::newRow("omocodia") << u"RSSMRA85T10A56NH"_qs << FiscalCodeCheck::Valid;
    QTest::newRow("fifteen characters") << u"AAAAAAAAAAAAAAA"_qs << FiscalCodeCheck::WrongLength;
    // The first sixteen characters are a valid code, so a check that read only those would pass
    // this one.
    QTest::newRow("seventeen characters") << u"AAAAAAAAAAAAAAAII"_qs << FiscalCodeCheck::WrongLength;
    QTest::newRow("empty") << QString() << FiscalCodeCheck::WrongLength;
    // Characters no table holds: wrong, whatever the sum of the rest.
    QTest::newRow("colon between 9 and A") << u"AAAAAAAAAAAAAA:H"_qs << FiscalCodeCheck::Wrong;
    // The seven A's left in odd places sum to 7, which is H. Counting the unknown character as 0
    // would therefore make the check fit, so it has to be refused and not skipped.
    QTest::newRow("at sign") << u"@AAAAAAAAAAAAAAH"_qs << FiscalCodeCheck::Wrong;
    QTest::newRow("blank") << u"AAAAAAA AAAAAAAH"_qs << FiscalCodeCheck::Wrong;
    QTest::newRow("hyphen") << u"AAAAAAA-AAAAAAAH"_qs << FiscalCodeCheck::Wrong;
    QTest::newRow("accented letter") << u"AAAAAAAÈAAAAAAAH"_qs << FiscalCodeCheck::Wrong;
    QTest::newRow("character above Z") << u"AAAAAAA[AAAAAAAH"_qs << FiscalCodeCheck::Wrong;
    // Fifteen A's do sum to 8, but the remainder is written as a letter, 8 being I, so the digit
    // itself is refused.
    QTest::newRow("digit as check character") << u"AAAAAAAAAAAAAAA8"_qs << FiscalCodeCheck::Wrong;
}

void TestCodeChecks::fiscalCode() {
    QFETCH(QString, code);
    QFETCH(FiscalCodeCheck, result);
    QCOMPARE(CheckFiscalCode(code), result);
}

void TestCodeChecks::fiscalCheckCharacterRefusesCharactersOutsideTheTables() {
    QCOMPARE(FiscalCodeCheckCharacter(u"ZZZZZZZZZZZZZZZ"), QChar(u'V')); // 8*23 + 7*25 = 359, 359 mod 26 = 21
    // A null QChar means that no check character exists. U+FFFF, the highest 16-bit code, would
    // fall far beyond a table indexed by character, so the range must be tested before the lookup.
    QVERIFY(FiscalCodeCheckCharacter(u"ZZZZZZZZZZZZZZ\uFFFF").isNull());
    QVERIFY(FiscalCodeCheckCharacter(u"zzzzzzzzzzzzzzz").isNull()); // the caller folds case first
    QVERIFY(FiscalCodeCheckCharacter(u"ZZZ").isNull());
}

void TestCodeChecks::vatNumber_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("correct");
    // Digits eight to ten are the office, 058, and the last is the check: 5 plus 8 doubled (16 ->
    // 7) is 12, and 8 more reaches 20.
    QTest::newRow("Roma 1") << u"00000000588"_qs << true;
    QTest::newRow("Roma 1, wrong check") << u"00000000587"_qs << false;
    // A sum of 0 takes the check digit 0, not 10. No office has the code 000 (see
    // vatOffices_data), so a correct number does not prove that its office exists.
    QTest::newRow("all zeros") << u"00000000000"_qs << true;
    // 1+3+5+7+9 = 25; doubles 4,8,12->3,16->7,0 = 22; total 47 -> 3.
    QTest::newRow("doubles above nine") << u"12345678903"_qs << true;
    QTest::newRow("doubles above nine, wrong") << u"12345678904"_qs << false;
    QTest::newRow("Bologna 2 as 101") << u"00000001016"_qs << true;
    QTest::newRow("Bologna 2 as 120") << u"00000001206"_qs << true;
    QTest::newRow("ten digits") << u"0000000058"_qs << false;
    QTest::newRow("twelve digits") << u"000000005880"_qs << false;
    QTest::newRow("a letter among eleven") << u"0000000058A"_qs << false;
    // Read as 0, the blank would turn this into the correct Roma 1 number.
    QTest::newRow("a blank among eleven") << u"00000 00588"_qs << false;
    QTest::newRow("a non-Latin digit") << u"0000000058\u0668"_qs << false;
}

void TestCodeChecks::vatNumber() {
    QFETCH(QString, number);
    QFETCH(bool, correct);
    QCOMPARE(VatNumberIsCorrect(number), correct);
}

void TestCodeChecks::vatOffices_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("office");
    QTest::newRow("first") << u"001"_qs << u"Torino"_qs;
    QTest::newRow("accented name") << u"040"_qs << u"Forlì"_qs;
    QTest::newRow("Roma 1") << u"058"_qs << u"Roma 1"_qs;
    QTest::newRow("with brackets") << u"096"_qs << u"Monza (Milano 2)"_qs;
    QTest::newRow("Bologna 2") << u"101"_qs << u"Bologna 2"_qs;
    QTest::newRow("last of the run") << u"102"_qs << u"Napoli 2"_qs;
    QTest::newRow("Bologna 2 again") << u"120"_qs << u"Bologna 2"_qs;
    QTest::newRow("Napoli 2 again") << u"121"_qs << u"Napoli 2"_qs;
    // An empty name means no such office. This row and the next three sit just outside the ends of
    // 001-102 and 120-121.
    QTest::newRow("zero") << u"000"_qs << QString();
    QTest::newRow("gap after 102") << u"103"_qs << QString();
    QTest::newRow("gap before 120") << u"119"_qs << QString();
    QTest::newRow("after 121") << u"122"_qs << QString();
    // The code is matched as text, so 58 is not taken for 058.
    QTest::newRow("not zero-padded") << u"58"_qs << QString();
}

void TestCodeChecks::vatOffices() {
    QFETCH(QString, code);
    QFETCH(QString, office);
    QCOMPARE(VatOfficeName(code), office);
}

// This main creates no application object, so the functions tested here must work without one.
QTEST_APPLESS_MAIN(TestCodeChecks)
#include "test_codechecks.moc"
