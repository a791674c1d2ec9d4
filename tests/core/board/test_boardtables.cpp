#include "archive/archives.h"
#include "archive/inparts.h"
#include "core/board/boardcards.h"
#include "core/board/expiryrules.h"
#include "core/board/ownermatch.h"
#include "core/board/textkeys.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <QTest>
#include <atomic>
#include <stdexcept>

// The packed tables the board reads cards into, and the text set its checks and owner match use:
// what goes in comes back out, however many cards and wherever their texts fall.
class TestBoardTables : public QObject {
    Q_OBJECT
private slots:
    void textsAndDatesReadBack();
    void archiveReadInPartsKeepsEveryCard();
    void partsCoverEveryCardOnceAndPassOnAFailure();
    void lapsedOwnersOfManyWeaponsInFileOrder();
    void textKeysNumberEachTextOnce();
    void boardOrderWithDatesCenturiesApart();
    void ownerNameFoldsEveryWhiteSpace_data();
    void ownerNameFoldsEveryWhiteSpace();
};

namespace {
const QDate kToday(2026, 12, 17);

QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}
} // namespace

void TestBoardTables::textsAndDatesReadBack() {
    // Enough cards to fill several of the table's blocks; the names are short and the other texts
    // long, so that a block fills up in the middle of a card, whose texts then move to a new block.
    QList<ShooterFacts> cards;
    for (int n = 1; n <= 40000; ++n) {
        ShooterFacts card;
        card.number = n;
        card.name = QString::number(n % 97);
        card.sex = n % 2 ? QStringLiteral("M") : QString();
        card.fiscalCode = QStringLiteral("RSSMRA80A01H50%1").arg(n % 10);
        card.card = QString::number(n);
        card.mobile = QStringLiteral("333 %1").arg(n * 7);
        card.email =
            n % 3 ? QStringLiteral("tiratore.con.un.indirizzo.lungo.%1@esempio.it").arg(n) : QString();
        card.certificate = DayFromText(dateText(kToday.addDays(n % 500)));
        card.cardExpiry = DayFromText(n % 7 == 0 ? QStringLiteral("31/02/2026") : QString());
        cards.append(card);
    }
    const ShooterTable table(cards);
    QCOMPARE(table.size(), cards.size());
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const ShooterFacts& card = cards[i];
        QCOMPARE(table.number(i), card.number);
        QCOMPARE(table.text(i, ShooterText::Name), card.name);
        QCOMPARE(table.text(i, ShooterText::Sex), card.sex);
        QCOMPARE(table.text(i, ShooterText::Birth), QString());
        QCOMPARE(table.text(i, ShooterText::FiscalCode), card.fiscalCode);
        QCOMPARE(table.text(i, ShooterText::Card), card.card);
        QCOMPARE(table.text(i, ShooterText::Mobile), card.mobile);
        QCOMPARE(table.text(i, ShooterText::Email), card.email);
        QCOMPARE(table.date(i, ShooterDate::Certificate), card.certificate.date);
        QCOMPARE(table.day(i, ShooterDate::CardIssued), 0);
        const bool notADate = card.number % 7 == 0;
        QCOMPARE(table.day(i, ShooterDate::CardExpiry) < 0, notADate);
        QCOMPARE(table.notADate(i, ShooterDate::CardExpiry),
                 notADate ? QStringLiteral("31/02/2026") : QString());
        QVERIFY(!table.date(i, ShooterDate::CardExpiry).isValid());
    }
}

void TestBoardTables::archiveReadInPartsKeepsEveryCard() {
    // Enough cards to be read in several parts at once; every card comes back in file order with
    // its texts and dates, whichever part read it, texts that are not dates included.
    const TestFolder folder;
    using S = TSchedaTiratore;
    constexpr int kCards = 4 * 4096 + 123;
    QByteArray records;
    records.reserve(qsizetype(kCards) * S::Size);
    for (int n = 1; n <= kCards; ++n) {
        S card;
        card.setText(S::Tiratore, QStringLiteral("Tiratore %1").arg(n));
        card.setText(S::CodFisc, QStringLiteral("RSSMRA80A01H50%1").arg(n % 10));
        card.setText(S::Email, n % 3 ? QStringLiteral("t%1@esempio.it").arg(n) : QString());
        card.setText(S::Studio, dateText(kToday.addDays(n % 400)));
        card.setText(S::FineTes, n % 1000 == 7 ? QStringLiteral("fine %1").arg(n) : QString());
        records += card.bytes();
    }
    {
        ShooterArchive archive;
        archive.Open();
        archive.AppendMany(records);
    }
    // A fragment after the last whole card, as a cut append leaves it, is no card.
    QFile file(ShooterArchive().path());
    QVERIFY(file.open(QIODevice::Append));
    file.write(QByteArray(100, 'x'));
    file.close();

    const ShooterTable table = ReadShooterTable();
    QCOMPARE(table.size(), kCards);
    for (int i = 0; i < kCards; ++i) {
        const int n = i + 1;
        QCOMPARE(table.number(i), n);
        QCOMPARE(table.text(i, ShooterText::Name), QStringLiteral("Tiratore %1").arg(n));
        QCOMPARE(table.text(i, ShooterText::FiscalCode), QStringLiteral("RSSMRA80A01H50%1").arg(n % 10));
        QCOMPARE(table.text(i, ShooterText::Email),
                 n % 3 ? QStringLiteral("t%1@esempio.it").arg(n) : QString());
        QCOMPARE(table.date(i, ShooterDate::Certificate), kToday.addDays(n % 400));
        QCOMPARE(table.notADate(i, ShooterDate::CardExpiry),
                 n % 1000 == 7 ? QStringLiteral("fine %1").arg(n) : QString());
    }
}

void TestBoardTables::partsCoverEveryCardOnceAndPassOnAFailure() {
    std::vector<std::atomic<int>> visits(10007);
    RunInParts(4, static_cast<qsizetype>(visits.size()), [&](int, qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i)
            ++visits[static_cast<size_t>(i)];
    });
    QVERIFY(std::all_of(visits.begin(), visits.end(), [](const std::atomic<int>& n) { return n == 1; }));

    // A part that fails is reported to the caller, once every other part has finished its work.
    std::atomic<int> finished = 0;
    const auto failing = [&](int part, qsizetype, qsizetype) {
        if (part == 2)
            throw std::runtime_error("read");
        ++finished;
    };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, RunInParts(4, 100, failing));
    QCOMPARE(finished.load(), 3);
}

void TestBoardTables::lapsedOwnersOfManyWeaponsInFileOrder() {
    // Enough weapons to be looked up in several parts: the findings still come weapon by weapon,
    // in file order, each with its own problem.
    ShooterFacts lapsed;
    lapsed.number = 1;
    lapsed.name = QStringLiteral("Rossi Mario");
    lapsed.fiscalCode = QStringLiteral("RSSMRA80A01H501U");
    lapsed.licenceExpiry = DayFromText(dateText(kToday.addDays(-1)));
    ShooterFacts inOrder;
    inOrder.number = 2;
    inOrder.name = QStringLiteral("Bianchi Anna");
    inOrder.licenceExpiry = DayFromText(dateText(kToday.addDays(10)));
    QList<WeaponFacts> weapons;
    QList<std::pair<int, OwnerProblem>> expected;
    for (int n = 0; n < 20000; ++n) {
        WeaponFacts weapon;
        weapon.number = n + 1;
        switch (n % 4) {
        case 0:
            weapon.fiscalCode = QStringLiteral("rssmra80a01h501u");
            expected.append({n, OwnerProblem::LicenceExpired});
            break;
        case 1:
            weapon.owner = QStringLiteral(" bianchi  anna");
            break;
        case 2:
            weapon.owner = QStringLiteral("Nessuno %1").arg(n);
            expected.append({n, OwnerProblem::NotInArchive});
            break;
        default:
            break; // no owner at all: nothing to check
        }
        weapons.append(weapon);
    }
    QList<std::pair<int, OwnerProblem>> found;
    for (const OwnerIssue& issue : LapsedOwners(weapons, {lapsed, inOrder}, kToday))
        found.append({issue.weapon, issue.problem});
    QCOMPARE(found, expected);
}

void TestBoardTables::textKeysNumberEachTextOnce() {
    TextKeys keys(4); // grows well past what it was sized for
    QStringList texts;
    for (int n = 0; n < 5000; ++n)
        texts.append(QStringLiteral("CODICE%1").arg(n));
    texts.append(QString()); // the empty text is a text like any other
    for (int n = 0; n < texts.size(); ++n)
        QCOMPARE(keys.add(texts[n]), n);
    QCOMPARE(keys.size(), texts.size());
    for (int n = texts.size() - 1; n >= 0; --n) {
        QCOMPARE(keys.add(texts[n]), n);
        QCOMPARE(keys.find(texts[n]), n);
    }
    QCOMPARE(keys.size(), texts.size());
    // Texts that only begin or end like a known one, or differ in case, are not it.
    for (const QString& absent : {QStringLiteral("CODICE"), QStringLiteral("CODICE50000"),
                                  QStringLiteral("codice1"), QStringLiteral("CODICE1 ")})
        QCOMPARE(keys.find(absent), -1);
}

void TestBoardTables::boardOrderWithDatesCenturiesApart() {
    // Rows are placed by counting days when their dates lie close together, and sorted when a date
    // lies centuries away; both give the board's order. The same cards, with and without such a date.
    for (const bool ancient : {false, true}) {
        const int offsets[] = {5, -3, 0, 5, -40, 30, -3, 12};
        QList<ShooterFacts> cards;
        for (int offset : offsets) {
            ShooterFacts card;
            card.number = static_cast<int>(cards.size()) + 1;
            card.certificate = DayFromText(dateText(kToday.addDays(offset)));
            cards.append(card);
        }
        if (ancient) {
            ShooterFacts card;
            card.number = static_cast<int>(cards.size()) + 1;
            card.licenceExpiry = DayFromText(QStringLiteral("01/01/1601"));
            cards.append(card);
        }
        QList<std::pair<int, int>> order; // card, days left
        for (const ExpiryRow& row : SelectExpiries(cards, kToday, {30, true}))
            order.append({row.card, row.daysLeft});
        QList<std::pair<int, int>> expected{{2, 0},  {0, 5},  {3, 5},  {7, 12},
                                            {5, 30}, {1, -3}, {6, -3}, {4, -40}};
        if (ancient)
            expected.append({8, static_cast<int>(kToday.daysTo(QDate(1601, 1, 1)))});
        QCOMPARE(order, expected);
    }
}

void TestBoardTables::ownerNameFoldsEveryWhiteSpace_data() {
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("found");
    QTest::newRow("tab and no-break space inside") << QStringLiteral("verdi\t\u00A0 lucà") << true;
    QTest::newRow("no-break space at the ends") << QStringLiteral("\u00A0Verdi Lucà\u00A0 ") << true;
    QTest::newRow("letters run together") << QStringLiteral("VerdiLucà") << false;
    QTest::newRow("only a-z are folded") << QStringLiteral("VERDI LUCÀ") << false;
}

void TestBoardTables::ownerNameFoldsEveryWhiteSpace() {
    QFETCH(QString, owner);
    QFETCH(bool, found);
    ShooterFacts shooter;
    shooter.number = 1;
    shooter.name = QStringLiteral("Verdi  Lucà");
    shooter.cardExpiry = DayFromText(QStringLiteral("01/01/2030"));
    WeaponFacts weapon;
    weapon.owner = owner;
    const QList<OwnerIssue> issues = LapsedOwners({weapon}, {shooter}, kToday);
    QCOMPARE(issues.isEmpty(), found);
    if (!found)
        QCOMPARE(issues.first().problem, OwnerProblem::NotInArchive);
}

QTEST_GUILESS_MAIN(TestBoardTables)
#include "test_boardtables.moc"
