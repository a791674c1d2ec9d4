/*
 * Feeds the board's rule functions with cards, weapons and reminder entries built in memory, and
 * compares the rows, texts and links they return with fixed expectations. Helpers in the unnamed
 * namespace build the cards and reduce the results to what a test compares. Dates on a card go in
 * as dd/MM/yyyy text through DayFromText, and where a rule depends on the current day the test
 * passes that day in. Table tests come in pairs: a _data slot fills the rows and the slot it is
 * named after checks one row at a time. The tests share nothing but the constant kToday, so each
 * can run alone.
 */
#include "common/fiscalcode.h"
#include "core/board/datachecks.h"
#include "core/board/expiryrules.h"
#include "core/board/fiscaldecode.h"
#include "core/board/ownermatch.h"
#include "core/board/reminder.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

// The board's rules without screens or files: which expiries fall in the window, what a fiscal code
// says of its holder, the data checks, who owns a weapon, and the reminder link.
class TestBoardRules : public QObject {
    Q_OBJECT
private slots:
    // QTest finds the table by its name: it calls window_data first and then window once for each
    // row. Renaming one of a pair without the other leaves the test without its data.
    void window_data();
    void window();
    void threeKindsInBoardOrder();
    void startMenuLine_data();
    void startMenuLine();
    void decodeFiscalCode_data();
    void decodeFiscalCode();
    void dataChecks_data();
    void dataChecks();
    void duplicateCodes();
    void checksOfALargeArchive();
    void ownerMatch_data();
    void ownerMatch();
    void reminderLink();
    void reminderBody_data();
    void reminderBody();
    void reminderAddressAddsNoPart();
    void reminderTooLong();
};

namespace {
// A card whose certificate expires on `date`.
ShooterFacts certificateOn(const QString& date) {
    // The card and licence dates stay unset, so the certificate is the only expiry this card can
    // contribute. Text that is no date may be passed too: window relies on it to show that such a
    // card is left out.
    ShooterFacts card;
    card.number = 1;
    card.name = QStringLiteral("Rossi Mario");
    card.certificate = DayFromText(date);
    return card;
}

// A code with its right check character.
QString withCheck(const QString& firstFifteen) {
    // Takes exactly the first fifteen characters. The check character is worked out on the text as
    // given, so a code with homonym letters gets the one that belongs to those letters.
    return firstFifteen + FiscalCodeCheckCharacter(firstFifteen);
}

// Certificate, card issue and card expiry are filled in because a missing date can be an issue of
// its own: duplicateCodes clears the card expiry and gets "Data mancante". With them in place, a
// row of dataChecks reports only what its code, sex, birth date or licence provoke.
ShooterFacts personal(const QString& code, const QString& sex, const QString& birth) {
    ShooterFacts card;
    card.number = 4;
    card.name = QStringLiteral("Bianchi Anna");
    card.fiscalCode = code;
    card.sex = sex;
    card.birth = birth;
    card.certificate = DayFromText(QStringLiteral("01/01/2027"));
    card.cardIssued = DayFromText(QStringLiteral("01/01/2026"));
    card.cardExpiry = DayFromText(QStringLiteral("31/12/2026"));
    return card;
}

// Keeps the texts in the order they were found, so comparing the lists also checks that order and
// that no further issue slipped in. The card index is lost here: tests that need it read it from
// the issues themselves.
QStringList problems(const QList<DataIssue>& issues) {
    QStringList texts;
    for (const DataIssue& issue : issues)
        texts.append(issue.problem);
    return texts;
}

// Only the fields that owner matching is tested on are set. An empty date text stands for a date
// that was not recorded, as on the card of Gialli Pia in ownerMatch.
ShooterFacts shooterCard(int number, const QString& name, const QString& code, const QString& licence,
                         const QString& card) {
    ShooterFacts shooter;
    shooter.number = number;
    shooter.name = name;
    shooter.fiscalCode = code;
    shooter.licenceExpiry = DayFromText(licence);
    shooter.cardExpiry = DayFromText(card);
    return shooter;
}

// A fixed day, so the day counts in the tables do not change with the date of the run. Expected
// values such as 30 for 16/01/2027 are counted from it: 14 days to the end of December and 16
// more.
const QDate kToday(2026, 12, 17);

// The query is split while still percent-encoded and only the value found is decoded. Decoding
// first would turn an encoded & inside a value into a separator and cut the text short.
QString bodyOf(const ReminderMail& mail) {
    const QUrlQuery query(QUrl(mail.link, QUrl::StrictMode).query(QUrl::FullyEncoded));
    return query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
}
} // namespace

// reminderBody_data has a column of QList<ReminderEntry>, and QTest keeps columns as Qt meta
// types. The macro specializes a Qt template, so it has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(ReminderEntry)

void TestBoardRules::window_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("includeExpired");
    QTest::addColumn<int>("daysLeft");  // -1000: not listed
    QTest::addColumn<QString>("shown"); // in the board's "Giorni"

    QTest::newRow("today") << kToday << "17/12/2026" << false << 0 << "0";
    QTest::newRow("30th day") << kToday << "16/01/2027" << false << 30 << "30";
    // Expired documents are switched on here to show that the switch opens only the past side: a
    // date 31 days ahead stays out either way.
    QTest::newRow("31st day") << kToday << "17/01/2027" << true << -1000 << "";
    QTest::newRow("yesterday, expired shown") << kToday << "16/12/2026" << true << -1 << "scaduto da 1 g";
    QTest::newRow("a year ago, expired shown")
        << kToday << "17/12/2025" << true << -365 << "scaduto da 365 gg";
    QTest::newRow("yesterday, expired hidden") << kToday << "16/12/2026" << false << -1000 << "";
    QTest::newRow("29 February of a leap year") << QDate(2028, 2, 1) << "29/02/2028" << false << 28 << "28";
    // If 29/02/2027 were rolled over to 1 March it would be 28 days away and would be listed. The
    // empty result shows that a day the month lacks is not moved to the next one.
    QTest::newRow("29 February of a common year") << QDate(2027, 2, 1) << "29/02/2027" << true << -1000 << "";
    QTest::newRow("empty") << kToday << "" << true << -1000 << "";
    QTest::newRow("not a date") << kToday << "dicembre" << true << -1000 << "";
    // Read with the month first this would be 31 December, 14 days ahead and inside the window, so
    // a lenient reading would make the row fail. The same goes for the one-digit day below, which
    // would be 15 days ahead.
    QTest::newRow("day and month swapped") << kToday << "12/31/2026" << true << -1000 << "";
    QTest::newRow("one-digit day") << kToday << "1/01/2027" << true << -1000 << "";
}

void TestBoardRules::window() {
    QFETCH(QDate, today);
    QFETCH(QString, date);
    QFETCH(bool, includeExpired);
    QFETCH(int, daysLeft);
    // The 30 is the length of the window in days and its last day is included: day 30 is listed
    // and day 31 is not.
    const QList<ExpiryRow> rows = SelectExpiries({certificateOn(date)}, today, {30, includeExpired});
    // The marker is far below the lowest real count in the table, -365, so it cannot be mistaken
    // for an expected number of days. The return matters: reading rows[0] of an empty list would
    // stop the program.
    if (daysLeft == -1000) {
        QVERIFY(rows.isEmpty());
        return;
    }
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].daysLeft, daysLeft);
    QCOMPARE(rows[0].kind, ExpiryKind::Certificate);
    QTEST(DaysLeftText(rows[0].daysLeft), "shown");
}

void TestBoardRules::threeKindsInBoardOrder() {
    // Counted from kToday, the first card has its card due in 3 days, its certificate in 24 and
    // its licence expired 16 days ago. The second has its certificate due in 3 days, its licence
    // expired 2 days ago and its card expired 381 days ago.
    ShooterFacts first = certificateOn(QStringLiteral("10/01/2027"));
    first.cardExpiry = DayFromText(QStringLiteral("20/12/2026"));
    first.licenceExpiry = DayFromText(QStringLiteral("01/12/2026"));
    ShooterFacts second = certificateOn(QStringLiteral("20/12/2026"));
    second.number = 2;
    second.licenceExpiry = DayFromText(QStringLiteral("15/12/2026"));
    second.cardExpiry = DayFromText(QStringLiteral("01/12/2025"));
    const QList<ExpiryRow> rows = SelectExpiries({first, second}, kToday, {30, true});
    // Due soonest first (same date: file order), then expired, most recent first.
    QList<std::pair<int, int>> order; // card, days left
    // row.card is the position in the list passed in, starting at 0, and not the number on the
    // card, which is 1 and 2 here.
    for (const ExpiryRow& row : rows)
        order.append({row.card, row.daysLeft});
    QCOMPARE(order, (QList<std::pair<int, int>>{{0, 3}, {1, 3}, {0, 24}, {1, -2}, {0, -16}, {1, -381}}));
    QCOMPARE(rows[0].kind, ExpiryKind::Card);
    QCOMPARE(rows[1].kind, ExpiryKind::Certificate);
    QCOMPARE(rows[3].kind, ExpiryKind::Licence);
    // What has expired is counted apart from what falls due.
    const ExpiryCounts counts = CountExpiries(rows);
    // The array goes by kind: certificates, membership cards, licences. Due are the certificates
    // at 3 and 24 days and the card at 3 days, which gives 2, 1, 0; the licence count stays 0
    // because both licences are already past and go into expired.
    QCOMPARE(counts.byKind, (std::array<int, 3>{2, 1, 0}));
    QCOMPARE(counts.expired, 3);
}

void TestBoardRules::startMenuLine_data() {
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("certificates");
    QTest::addColumn<int>("membershipCards");
    QTest::addColumn<int>("licences");
    QTest::addColumn<int>("expired");
    QTest::addColumn<QString>("line");
    // An archive without cards gives no line at all, while cards with nothing due give a sentence
    // saying so. The cards column exists to tell these two cases apart, as every other count is
    // zero in both.
    QTest::newRow("no card at all") << 0 << 0 << 0 << 0 << 0 << "";
    QTest::newRow("nothing due, nothing expired")
        << 4 << 0 << 0 << 0 << 0 << "Nessuna scadenza entro 30 giorni e nessun documento già scaduto.";
    QTest::newRow("plural, expired apart")
        << 9 << 3 << 5 << 2 << 2
        << "In scadenza entro 30 giorni: 3 certificati medici, 5 tessere, 2 porti d'armi. Già scaduti: 2.";
    QTest::newRow("singular, none expired")
        << 2 << 1 << 1 << 1 << 0
        << "In scadenza entro 30 giorni: 1 certificato medico, 1 tessera, 1 porto d'armi.";
    QTest::newRow("kinds at zero left out")
        << 3 << 0 << 2 << 0 << 1 << "In scadenza entro 30 giorni: 2 tessere. Già scaduti: 1.";
    // With nothing due but something expired, the first sentence ends after the 30 days: "e nessun
    // documento già scaduto" would contradict the count that follows.
    QTest::newRow("only expired") << 3 << 0 << 0 << 0 << 235
                                  << "Nessuna scadenza entro 30 giorni. Già scaduti: 235.";
}

void TestBoardRules::startMenuLine() {
    QFETCH(int, cards);
    QFETCH(int, certificates);
    QFETCH(int, membershipCards);
    QFETCH(int, licences);
    QFETCH(int, expired);
    QFETCH(QString, line);
    ExpiryCounts counts;
    counts.cards = cards;
    // Same order as in threeKindsInBoardOrder: certificates, membership cards, licences. Swapping
    // two of them would put a count next to the wrong noun in the line.
    counts.byKind = {certificates, membershipCards, licences};
    counts.expired = expired;
    QCOMPARE(ExpiryLine(counts, 30), line);
}

// The year is read from characters 7 and 8, the month letter from 9 and the day from 10 and 11.
// Check characters play no part here: RSSMRA80B30H501U and RSSMRA80B31H501U differ in one digit
// but end in the same letter, and both must be readable.
void TestBoardRules::decodeFiscalCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<bool>("exists"); // the month has that day
    QTest::newRow("man") << "RSSMRA80A01H501U" << true << 1 << 1 << 80 << "M" << true;
    QTest::newRow("woman: 40 added to the day")
        << "BNCNNA75T52L378X" << true << 12 << 12 << 75 << "F" << true;
    // Letters replace digits in codes that would otherwise be equal, from L for 0 to V for 9. So
    // UL is the year 80 and MN the day 12, while the A between them is the month, January.
    QTest::newRow("homonym letters in year and day")
        << "RSSMRAULAMNH501U" << true << 12 << 1 << 80 << "M" << true;
    // TM stands for 71, and 71 less 40 is 31: the homonym letters have to be turned into digits
    // before the 40 of a woman's day is taken off. The first L is the month letter for July, not a
    // zero.
    QTest::newRow("homonym woman, 31 July") << "BNCNNA75LTMF205X" << true << 31 << 7 << 75 << "F" << true;
    QTest::newRow("lower case") << "rssmra80e01h501u" << true << 1 << 5 << 80 << "M" << true;
    // A day from 1 to 31 that its month lacks still decodes, and only exists() turns false. The
    // data checks can therefore name the impossible date instead of calling the code unreadable.
    QTest::newRow("31 June") << "BNCNNA75HTMF205X" << true << 31 << 6 << 75 << "F" << false;
    QTest::newRow("31 February") << "RSSMRA80B31H501U" << true << 31 << 2 << 80 << "M" << false;
    QTest::newRow("30 February") << "RSSMRA80B30H501U" << true << 30 << 2 << 80 << "M" << false;
    QTest::newRow("29 February of a leap year") << "RSSMRA80B29H501U" << true << 29 << 2 << 80 << "M" << true;
    QTest::newRow("29 February of a common year")
        << "RSSMRA81B29H501U" << true << 29 << 2 << 81 << "M" << false;
    // Day 69 less 40 is 29. The code carries only the year 00, which has to count as a leap year,
    // as 2000 was; taken as 1900 it would have no 29 February.
    QTest::newRow("29 February of 2000, a woman")
        << "BNCNNA00B69L378X" << true << 29 << 2 << 0 << "F" << true;
    QTest::newRow("31 April") << "RSSMRA80D31H501U" << true << 31 << 4 << 80 << "M" << false;
    QTest::newRow("31 December") << "RSSMRA80T31H501U" << true << 31 << 12 << 80 << "M" << true;
    QTest::newRow("month letter F does not exist")
        << "RSSMRA80F01H501U" << false << 0 << 0 << 0 << "" << false;
    // Valid day numbers are 1 to 31 for men and 41 to 71 for women. 32 and 72 are the first values
    // past each range, so these two rows pin the upper limits.
    QTest::newRow("day 32") << "RSSMRA80A32H501U" << false << 0 << 0 << 0 << "" << false;
    QTest::newRow("day 72") << "RSSMRA80A72H501U" << false << 0 << 0 << 0 << "" << false;
    QTest::newRow("letter outside the homonym set")
        << "RSSMRA8AA01H501U" << false << 0 << 0 << 0 << "" << false;
    QTest::newRow("15 characters") << "RSSMRA80A01H501" << false << 0 << 0 << 0 << "" << false;
}

void TestBoardRules::decodeFiscalCode() {
    QFETCH(QString, code);
    QFETCH(bool, readable);
    const std::optional<FiscalCodeBirth> birth = DecodeFiscalCodeBirth(code);
    QCOMPARE(birth.has_value(), readable);
    // Without a value there is nothing to compare, and the zeros in the unreadable rows are only
    // fillers for the columns. Going on would dereference an empty optional.
    if (!readable)
        return;
    QTEST(birth->day, "day");
    QTEST(birth->month, "month");
    QTEST(birth->year, "year");
    // QTEST fetches the expected value with the type of the actual one, so the sex has to become a
    // QString like its column.
    QTEST(QString(birth->sex), "sex");
    QTEST(birth->exists(), "exists");
}

void TestBoardRules::dataChecks_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("licence");
    QTest::addColumn<QStringList>("problems");
    const QString woman = withCheck(QStringLiteral("BNCNNA75T52L378"));
    QTest::newRow("in order") << woman << "F"
                              << "12/12/1975"
                              << "" << QStringList();
    // The N stands for the 2 of day 52, so the code still says a woman born on the 12th. The check
    // character is computed over the N itself, not over the digit it replaces.
    QTest::newRow("homonym code in order") << withCheck(QStringLiteral("BNCNNA75T5NL378")) << "F"
                                           << "12/12/1975"
                                           << "" << QStringList();
    // Eleven digits in the fiscal code field are checked as a VAT number. It says nothing of birth
    // or sex, so the sex on the card raises no issue.
    QTest::newRow("VAT number and no birth date") << "01234567897"
                                                  << "M"
                                                  << ""
                                                  << "" << QStringList();
    QTest::newRow("VAT number with a wrong check digit")
        << "01234567890"
        << "M"
        << ""
        << "" << QStringList{QStringLiteral("Partita IVA errata: la cifra di controllo non corrisponde")};
    QTest::newRow("VAT number of 10 digits")
        << "0123456789"
        << "M"
        << ""
        << "" << QStringList{QStringLiteral("Partita IVA di 10 cifre invece di 11")};
    // The birth date on the card agrees with the code, and a single issue is expected: the
    // impossible day is reported for the code and not a second time for the birth field.
    QTest::newRow("31 February in the code")
        << withCheck(QStringLiteral("RSSMRA80B31H501")) << "M"
        << "31/02/1980"
        << "" << QStringList{QStringLiteral("Codice fiscale errato: la data di nascita (31/02) non esiste")};
    QTest::newRow("29 February of a leap year in the code")
        << withCheck(QStringLiteral("RSSMRA80B29H501")) << "M"
        << "29/02/1980"
        << "" << QStringList();
    // Picks A, or B when the right character is already A, so the last character is wrong whatever
    // withCheck returned.
    QTest::newRow("wrong check character")
        << QString(woman.first(15) + (woman.back() == u'A' ? u'B' : u'A')) << "F"
        << "12/12/1975"
        << ""
        << QStringList{QStringLiteral("Codice fiscale errato: il carattere di controllo non corrisponde")};
    QTest::newRow("too short") << "BNCNNA75T52L37"
                               << "F"
                               << ""
                               << ""
                               << QStringList{QStringLiteral("Codice fiscale di 14 caratteri invece di 16")};
    QTest::newRow("other birth date")
        << woman << "F"
        << "13/12/1975"
        << ""
        << QStringList{QStringLiteral("Data di nascita diversa da quella del codice fiscale (12/12/..75)")};
    // A fiscal code holds two digits of the year, so 1975 and 2075 cannot be told apart and must
    // not be reported as different. For the same reason the message in the row above writes the
    // year as ..75.
    QTest::newRow("other century is the same code") << woman << "F"
                                                    << "12/12/2075"
                                                    << "" << QStringList();
    QTest::newRow("women's day on a man's card")
        << woman << "M"
        << "12/12/1975"
        << "" << QStringList{QStringLiteral("Sesso diverso da quello del codice fiscale (F)")};
    // The message quotes the text as it was typed, so a StoredDay has to keep text it cannot read
    // as a date. An empty licence, as in the other rows, is no issue.
    QTest::newRow("invalid licence date")
        << woman << "F"
        << "12/12/1975"
        << "31/02/2027"
        << QStringList{QStringLiteral("Data non valida in Data scadenza porto d'armi: «31/02/2027»")};
}

void TestBoardRules::dataChecks() {
    QFETCH(QString, code);
    QFETCH(QString, sex);
    QFETCH(QString, birth);
    QFETCH(QString, licence);
    ShooterFacts card = personal(code, sex, birth);
    card.licenceExpiry = DayFromText(licence);
    QTEST(problems(CheckShooterData({card})), "problems");
}

void TestBoardRules::duplicateCodes() {
    const QString code = withCheck(QStringLiteral("RSSMRA80A01H501"));
    ShooterFacts first = personal(code, QStringLiteral("M"), QString());
    // The second code is in lower case and must still count as the same one. It must not fail the
    // check character either, since only the duplicate is expected for it.
    ShooterFacts second = personal(code.toLower(), QStringLiteral("M"), QString());
    second.number = 9;
    // A default StoredDay is a missing date, unlike one holding unreadable text. It gives the
    // second card two issues, which shows that the duplicate comes before the missing date within
    // one card.
    second.cardExpiry = StoredDay();
    const QList<DataIssue> issues = CheckShooterData({first, second});
    QCOMPARE(problems(issues), (QStringList{QStringLiteral("Codice fiscale presente in 2 schede (n. 4, 9)"),
                                            QStringLiteral("Codice fiscale presente in 2 schede (n. 4, 9)"),
                                            QStringLiteral("Data mancante: Data scadenza tessera")}));
    // Issues point to cards by their position in the list, here 0 and 1, while the texts name the
    // numbers on the cards, 4 and 9.
    QCOMPARE(issues[0].card, 0);
    QCOMPARE(issues[2].card, 1);
    // A code on many cards names ten of them: the texts stay short however large the group.
    QList<ShooterFacts> many;
    // Twelve copies of one card that differ only in number: each gets exactly one issue, and its
    // text lists the numbers 1 to 10 followed by an ellipsis.
    for (int n = 1; n <= 12; ++n) {
        many.append(first);
        many.last().number = n;
    }
    const QList<DataIssue> manyIssues = CheckShooterData(many);
    QCOMPARE(manyIssues.size(), 12);
    QCOMPARE(manyIssues.last().problem,
             QStringLiteral("Codice fiscale presente in 12 schede (n. 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, …)"));
}

// An archive of thousands of cards is checked in parts at once: the findings still come card by
// card in file order, and a code shared by the first and the last card is found on both.
void TestBoardRules::checksOfALargeArchive() {
    const QString code = withCheck(QStringLiteral("RSSMRA80A01H501"));
    QList<ShooterFacts> cards;
    for (int n = 1; n <= 20000; ++n) {
        cards.append(personal(QString(), QStringLiteral("M"), QString()));
        cards.last().number = n;
        // Cards 1000, 2000 and so on up to 20000 lose their expiry: twenty findings spread over
        // the whole list, so parts joined in the wrong order would show.
        if (n % 1000 == 0)
            cards.last().cardExpiry = StoredDay();
    }
    cards.first().fiscalCode = code;
    cards.last().fiscalCode = code;
    const QList<DataIssue> issues = CheckShooterData(cards);
    QList<int> expectedCards{0};
    for (int card = 999; card < 20000; card += 1000)
        expectedCards.append(card);
    // The list so far is 0, 999, 1999 up to 19999. The last card has two issues, the shared code
    // and the missing date, so its index is needed twice, which makes 22 findings in all.
    expectedCards.insert(expectedCards.size() - 1, 19999);
    QList<int> foundCards;
    for (const DataIssue& issue : issues)
        foundCards.append(issue.card);
    QCOMPARE(foundCards, expectedCards);
    const QString shared = QStringLiteral("Codice fiscale presente in 2 schede (n. 1, 20000)");
    QCOMPARE(issues.first().problem, shared);
    QCOMPARE(issues.at(issues.size() - 2).problem, shared);
    QCOMPARE(issues.last().problem, QStringLiteral("Data mancante: Data scadenza tessera"));
}

void TestBoardRules::ownerMatch_data() {
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("found"); // "problem since"
    // The owner's name matches no card, so the expired licence can only have been found through
    // the code.
    QTest::newRow("code, licence expired")
        << "Chiunque"
        << "RSSMRA80A01H501U" << QStringList{QStringLiteral("Porto d'armi scaduto 01/12/2026")};
    // Rossi Mario is in the archive, but a code is given and no card has it. Falling back to the
    // name would report his expired licence instead.
    QTest::newRow("code wins over the name")
        << "Rossi Mario"
        << "XXXXXX00A01H501U" << QStringList{OwnerProblemText(OwnerProblem::NotInArchive)};
    QTest::newRow("name folded and trimmed, card expired")
        << "  verdi   LUCA "
        << "" << QStringList{QStringLiteral("Tessera scaduta 10/10/2026")};
    QTest::newRow("no match") << "Neri Ada"
                              << "" << QStringList{OwnerProblemText(OwnerProblem::NotInArchive)};
    // Cards 3 and 4 carry the same code, one of them in lower case. The latest licence,
    // 01/01/2030, is still valid and cancels the one expired in 2020; the latest card expiry,
    // 01/06/2026, is past, so only that is reported.
    QTest::newRow("several cards with one code: the latest counts")
        << ""
        << "BNCNNA75T52L378X" << QStringList{QStringLiteral("Tessera scaduta 01/06/2026")};
    QTest::newRow("no owner recorded") << ""
                                       << "" << QStringList();
    // A matching card without dates is not a lapsed one, and the owner is not missing from the
    // archive either, so nothing is reported.
    QTest::newRow("owner without dates") << "Gialli Pia"
                                         << "" << QStringList();
}

void TestBoardRules::ownerMatch() {
    QFETCH(QString, owner);
    QFETCH(QString, code);
    const QList<ShooterFacts> shooters{
        shooterCard(1, QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA80A01H501U"),
                    QStringLiteral("01/12/2026"), QStringLiteral("01/01/2030")),
        shooterCard(2, QStringLiteral("Verdi Luca"), QString(), QStringLiteral("01/01/2030"),
                    QStringLiteral("10/10/2026")),
        shooterCard(3, QStringLiteral("Bianchi Anna"), QStringLiteral("BNCNNA75T52L378X"),
                    QStringLiteral("01/01/2020"), QStringLiteral("01/01/2026")),
        shooterCard(4, QStringLiteral("Bianchi Anna"), QStringLiteral("bncnna75t52l378x"),
                    QStringLiteral("01/01/2030"), QStringLiteral("01/06/2026")),
        shooterCard(5, QStringLiteral("Gialli Pia"), QString(), QString(), QString()),
    };
    WeaponFacts weapon;
    weapon.owner = owner;
    weapon.fiscalCode = code;
    QStringList found;
    for (const OwnerIssue& issue : LapsedOwners({weapon}, shooters, kToday)) {
        QString text = OwnerProblemText(issue.problem);
        // An owner who is not in the archive has no date to show, and the expected text for that
        // case has none. For a lapsed document the date is appended, which also checks which
        // card's date was chosen.
        if (issue.since.isValid())
            text += u' ' + issue.since.toString(QStringLiteral("dd/MM/yyyy"));
        found.append(text);
    }
    QTEST(found, "found");
}

void TestBoardRules::reminderLink() {
    const QList<ReminderEntry> entries{
        {QStringLiteral("Rossi Mario"), QStringLiteral("mario@esempio.it"), ExpiryKind::Certificate,
         QDate(2027, 1, 5)},
        {QStringLiteral("Rossi Mario"), QStringLiteral("MARIO@esempio.it"), ExpiryKind::Licence,
         QDate(2027, 1, 9)},
        {QStringLiteral("Nicolò Bianchi"), QString(), ExpiryKind::Card, QDate(2027, 1, 2)},
        {QStringLiteral("Sara Costa"), QStringLiteral("sara@esempio.it"), ExpiryKind::Card,
         QDate(2026, 12, 20)},
    };
    const ReminderMail mail = BuildReminder(entries, kToday);
    QVERIFY(!mail.tooLong);
    // The two entries of Rossi Mario differ only in the case of the address, so it is used once,
    // in the spelling met first. Nicolò Bianchi has no address and is listed by name instead of
    // being dropped silently.
    QCOMPARE(mail.addresses,
             (QStringList{QStringLiteral("mario@esempio.it"), QStringLiteral("sara@esempio.it")}));
    QCOMPARE(mail.withoutAddress, QStringList{QStringLiteral("Nicolò Bianchi")});
    // Every address goes in bcc and none in the "to" part, so the recipients do not see each
    // other. The @ is encoded, but the comma between two addresses stays bare because it separates
    // them.
    QVERIFY(
        mail.link.startsWith(QStringLiteral("mailto:?bcc=mario%40esempio.it,sara%40esempio.it&subject=")));
    // Spaces and accents are percent-encoded, never left bare.
    QVERIFY(!mail.link.contains(u' '));
    QVERIFY(mail.link.contains(QStringLiteral("Promemoria%20scadenze")));
    QVERIFY(mail.link.contains(QStringLiteral("gi%C3%A0")));
    QVERIFY(!bodyOf(mail).contains(QStringLiteral("Rossi"))); // nobody's name goes to everyone
}

void TestBoardRules::reminderBody_data() {
    QTest::addColumn<QList<ReminderEntry>>("entries");
    QTest::addColumn<QString>("body");
    // Name and address are the same in every entry, so the rows differ only in kind and date, the
    // two things the body is built from.
    const auto entry = [](ExpiryKind kind, const QDate& date) {
        return ReminderEntry{QStringLiteral("Rossi Mario"), QStringLiteral("mario@esempio.it"), kind, date};
    };
    const QString opening = QStringLiteral("Gentile tiratore,\r\ndai nostri archivi risulta che almeno uno "
                                           "dei suoi documenti registrati presso il nostro poligono ");
    const QString request =
        QStringLiteral(". La preghiamo di controllarne le scadenze e, per quelli scaduti o in scadenza:\r\n");
    const QString closing = QStringLiteral(
        ".\r\nSe ha già provveduto, non tenga conto di questo messaggio.\r\n\r\nCordiali saluti");
    // The entries are given as licence, card, certificate but listed as certificate, card,
    // licence: the body follows the order of the kinds. The date named is the latest one still to
    // come, 09/01/2027, and the card that expired on 01/12/2026 adds "è già scaduto".
    QTest::newRow("three kinds, due and expired")
        << QList<ReminderEntry>{entry(ExpiryKind::Licence, QDate(2027, 1, 9)),
                                entry(ExpiryKind::Card, QDate(2026, 12, 1)),
                                entry(ExpiryKind::Certificate, QDate(2027, 1, 5))}
        << opening + QStringLiteral("è già scaduto o scadrà entro il 09/01/2027") + request +
               QStringLiteral("- certificato medico: di consegnarci il nuovo certificato;\r\n"
                              "- tessera: di rinnovarla presso la segreteria del poligono;\r\n"
                              "- porto d'armi: di consegnarci copia del porto d'armi rinnovato") +
               closing;
    // A document that expires today is still due, not expired, in agreement with the row "today"
    // of window, where it has 0 days left.
    QTest::newRow("only due, from today")
        << QList<ReminderEntry>{entry(ExpiryKind::Card, kToday)}
        << opening + QStringLiteral("scadrà entro il 17/12/2026") + request +
               QStringLiteral("- tessera: di rinnovarla presso la segreteria del poligono") + closing;
    QTest::newRow("only expired: no date to come")
        << QList<ReminderEntry>{entry(ExpiryKind::Certificate, kToday.addDays(-1)),
                                entry(ExpiryKind::Licence, kToday.addDays(-300))}
        << opening + QStringLiteral("è già scaduto") + request +
               QStringLiteral("- certificato medico: di consegnarci il nuovo certificato;\r\n"
                              "- porto d'armi: di consegnarci copia del porto d'armi rinnovato") +
               closing;
}

void TestBoardRules::reminderBody() {
    QFETCH(QList<ReminderEntry>, entries);
    QTEST(bodyOf(BuildReminder(entries, kToday)), "body");
}

void TestBoardRules::reminderAddressAddsNoPart() {
    // The address contains &, = and ?, the characters that divide a link into parts. Left bare,
    // they would add a cc recipient to the message.
    const ReminderMail mail = BuildReminder(
        {{QStringLiteral("A"), QStringLiteral("a@b.it&cc=spia@x.it?to=c@d.it"), ExpiryKind::Card, kToday}},
        kToday);
    const QUrl url(mail.link, QUrl::StrictMode);
    QVERIFY(url.isValid());
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    // Exactly bcc, subject and body. The address must also come back unchanged from bcc, which
    // shows that it was encoded and not trimmed.
    QCOMPARE(query.queryItems().size(), 3);
    QVERIFY(!query.hasQueryItem(QStringLiteral("cc")));
    QCOMPARE(query.queryItemValue(QStringLiteral("bcc"), QUrl::FullyDecoded),
             QStringLiteral("a@b.it&cc=spia@x.it?to=c@d.it"));
}

void TestBoardRules::reminderTooLong() {
    QList<ReminderEntry> entries;
    // Each address takes 23 to 25 characters once its @ is encoded and a comma added, so 120 of
    // them come to nearly 2900 before the subject and the body.
    for (int i = 0; i < 120; ++i)
        entries.append({QStringLiteral("T%1").arg(i), QStringLiteral("tiratore%1@esempio.it").arg(i),
                        ExpiryKind::Card, kToday});
    const ReminderMail mail = BuildReminder(entries, kToday);
    QVERIFY(mail.tooLong);
    // When the link would be too long the addresses are left out of it altogether, not cut off
    // partway, and remain complete in mail.addresses. The link still opens a message with subject
    // and body, and has to respect the limit itself.
    QCOMPARE(mail.addresses.size(), 120);
    QVERIFY(mail.link.startsWith(QStringLiteral("mailto:?subject=")));
    QVERIFY(mail.link.size() <= kMaxMailLinkLength);
    // A few addresses fit.
    QVERIFY(!BuildReminder(entries.mid(0, 5), kToday).tooLong);
}

// Nothing here opens a window or the mail program, so a main without a GUI is enough. The moc
// include has to follow because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestBoardRules)
#include "test_boardrules.moc"
