#include "common/programfolder.h"
#include "core/lists/linestore.h"
#include "core/lists/listscan.h"
#include "tests/core/lists/listcards.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <random>

// The compact lines of a list: the same texts, order and find as lines kept as texts.
class TestLineStore : public QObject {
    Q_OBJECT
private slots:
    void linesAcrossBlocks();
    void rowFillingItsBlock();
    void partsJoinedInOrder();
    void listingInParts();
    void sortGivesTheLineOrder_data();
    void sortGivesTheLineOrder();
    void findAsOnTexts_data();
    void findAsOnTexts();
    void emptyList();
};

using S = TSchedaTiratore;
using W = TSchedaArma;

namespace {

// Cards whose texts are drawn from a few characters, so that many lines agree over long stretches
// and differ in case, accents, the euro sign, spaces and control characters; some are longer than
// their columns, some cut right after a space, which makes them equal to lines that end there.
template <class Card>
QList<QByteArray> randomRecords(const QList<typename Card::Field>& fields, int count, unsigned seed) {
    const QString alphabet = QStringLiteral("aAbBzZ  _\u00E0\u00C0\u20AC9\u0001\u001F");
    const QStringList beginnings = {QString(),
                                    QStringLiteral("a"),
                                    QStringLiteral("A b"),
                                    QStringLiteral("a  \u0001"),
                                    QStringLiteral("a \u0001x"),
                                    QStringLiteral("Beretta 92"),
                                    QStringLiteral("Beretta 92").leftJustified(33) + QStringLiteral("x y")};
    std::mt19937 random(seed);
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<qsizetype> start(0, beginnings.size() - 1);
    std::uniform_int_distribution<int> length(0, 6);
    QList<QByteArray> records;
    for (int i = 0; i < count; ++i) {
        Card card;
        for (const auto field : fields) {
            QString text = beginnings.at(start(random));
            for (int c = length(random); c > 0; --c)
                text += alphabet.at(pick(random));
            card.setText(field, text);
        }
        records.append(card.bytes());
    }
    return records;
}

QList<QByteArray> randomRecords(const ListLayout& layout, int count, unsigned seed) {
    if (&layout == &WeaponLineLayout())
        return randomRecords<W>({W::Arma, W::Calibro, W::Matricola, W::Proprietario, W::Anno, W::Prezzo},
                                count, seed);
    return randomRecords<S>(
        {S::Tiratore, S::Tel, S::Cel, S::Tessera, S::FineTes, S::Quota, S::CodFisc, S::Ente, S::Studio},
        count, seed);
}

ListLines storeOf(const ListLayout& layout, const QList<QByteArray>& records) {
    ListLines lines(layout);
    for (const QByteArray& record : records)
        lines.appendRecord(record.constData());
    return lines;
}

// Weapons with every column full: rows of about 130 bytes.
QList<QByteArray> fullWeaponRecords(int count) {
    QList<QByteArray> records;
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i);
        records.append(Weapon({{W::Arma, QStringLiteral("Arma ").leftJustified(40, u'x') + n},
                               {W::Calibro, n.repeated(10)},
                               {W::Matricola, QStringLiteral("M").repeated(30) + n},
                               {W::Proprietario, QStringLiteral("Proprietario ") + n.repeated(8)},
                               {W::Anno, QStringLiteral("19") + n},
                               {W::Prezzo, QStringLiteral("1234567890,") + n}})
                           .bytes());
    }
    return records;
}

QStringList textsOf(const ListLayout& layout, const QList<QByteArray>& records) {
    QStringList texts;
    for (const QByteArray& record : records)
        texts.append(layout.lineOf(record.constData()));
    return texts;
}

} // namespace

void TestLineStore::linesAcrossBlocks() {
    // Full columns make rows of about 130 bytes: 40,000 of them fill several blocks, and each line
    // must come back whole, wherever its row lies, in the order added.
    const QList<QByteArray> records = fullWeaponRecords(40000);
    ListLines lines = storeOf(WeaponLineLayout(), records);
    const QStringList expected = textsOf(WeaponLineLayout(), records);
    QCOMPARE(lines.size(), records.size());
    QCOMPARE(lines.toStringList(), expected);

    // Lines added after a sort come after the sorted ones.
    lines.sort();
    QStringList sorted = expected;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString& a, const QString& b) { return ListLineLess(a, b); });
    QCOMPARE(lines.toStringList(), sorted);
    lines.appendRecord(records.first().constData());
    QCOMPARE(lines.at(lines.size() - 1), expected.first());
}

void TestLineStore::rowFillingItsBlock() {
    // Rows of exactly 64 bytes (six lengths and 58 characters): the 32,768th fills the first block
    // to its last byte, and the rows after it must go to a new block.
    QList<QByteArray> records;
    for (int i = 0; i < 32768 + 10; ++i)
        records.append(Weapon({{W::Arma, QString::number(i).rightJustified(34, u'a')},
                               {W::Calibro, QStringLiteral("c").repeated(10)},
                               {W::Matricola, QStringLiteral("m").repeated(14)}})
                           .bytes());
    ListLines lines = storeOf(WeaponLineLayout(), records);
    QCOMPARE(lines.toStringList(), textsOf(WeaponLineLayout(), records));
}

void TestLineStore::partsJoinedInOrder() {
    // A list read in three parts, each over several blocks (one empty), joined: the same lines in
    // the same order as read in one, sorted alike, and a line added afterwards comes last.
    const QList<QByteArray> records = fullWeaponRecords(40000);
    const QStringList expected = textsOf(WeaponLineLayout(), records);
    ListLines lines = storeOf(WeaponLineLayout(), records.mid(0, 13000));
    lines.append(ListLines(WeaponLineLayout()));
    lines.append(storeOf(WeaponLineLayout(), records.mid(13000, 14000)));
    lines.append(storeOf(WeaponLineLayout(), records.mid(27000)));
    QCOMPARE(lines.toStringList(), expected);
    lines.appendRecord(records.first().constData());
    QCOMPARE(lines.at(lines.size() - 1), expected.first());
    QCOMPARE(lines.at(lines.size() - 2), expected.last());

    ListLines whole = storeOf(WeaponLineLayout(), records);
    whole.appendRecord(records.first().constData());
    lines.sort();
    whole.sort();
    QCOMPARE(lines.toStringList(), whole.toStringList());
}

void TestLineStore::listingInParts() {
    // An archive large enough to be read in parts at once: the lines of the cards the rule accepts,
    // in file order. When a part fails, the lines found before the failure are kept and the
    // failure passed on.
    QTemporaryDir folder;
    ProgramFolder::setOverride(folder.path());
    constexpr int kCards = 10000;
    constexpr int kFailing = 7000; // in the second part
    QList<TSchedaTiratore> cards;
    QStringList expected;
    for (int n = 1; n <= kCards; ++n) {
        cards.append(Shooter(
            {{S::Tiratore, QStringLiteral("Tiratore %1").arg(n)}, {S::Tessera, QString::number(n % 7)}}));
        if (n % 7 != 0)
            expected.append(ShooterListLine(cards.last()));
    }
    QVERIFY(WriteArchive(cards));
    const auto tessera = S::fieldSpec(S::Tessera);
    const auto accepted = [&](const char* record) { return FieldToText(record, tessera) != u"0"; };
    ListLines lines;
    ListCards<TSchedaTiratore>(accepted, ShooterLineLayout(), lines);
    QCOMPARE(lines.toStringList(), expected);

    const auto failing = [&](const char* record) {
        if (FieldToText(record, S::fieldSpec(S::Tiratore)) == QStringLiteral("Tiratore %1").arg(kFailing))
            throw ArchiveError("read");
        return accepted(record);
    };
    QVERIFY_THROWS_EXCEPTION(ArchiveError, ListCards<TSchedaTiratore>(failing, ShooterLineLayout(), lines));
    const int before = kFailing - 1;
    QCOMPARE(lines.toStringList(), expected.mid(0, before - before / 7));
    ProgramFolder::setOverride(QString());
}

void TestLineStore::sortGivesTheLineOrder_data() {
    QTest::addColumn<const ListLayout*>("layout");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("shooter lines") << &ShooterLineLayout() << 1u;
    QTest::newRow("weapon lines") << &WeaponLineLayout() << 2u;
    QTest::newRow("certificate lines") << &CertificateLineLayout() << 3u;
}

void TestLineStore::sortGivesTheLineOrder() {
    QFETCH(const ListLayout*, layout);
    QFETCH(unsigned, seed);
    // Whole-line order (A-Z as a-z, the rest by code, a space below every letter and above every
    // control character, a shorter line first), and lines that are equal keep the order they came in:
    // the same as sorting the texts themselves.
    const QList<QByteArray> records = randomRecords(*layout, 4000, seed);
    QStringList expected = textsOf(*layout, records);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return ListLineLess(a, b); });
    ListLines lines = storeOf(*layout, records);
    lines.sort();
    // Lines that share their beginnings are put in order when one of them is first asked for: a
    // few asked for here and there first, from the end, as a view scrolled there would.
    for (qsizetype line = lines.size() - 1; line >= 0; line -= 397)
        QCOMPARE(lines.at(line), expected.at(line));
    QCOMPARE(lines.toStringList(), expected);
}

void TestLineStore::findAsOnTexts_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("a letter, either case") << QStringLiteral("B");
    QTest::newRow("across a column's padding") << QStringLiteral("a   ");
    QTest::newRow("a separator") << QStringLiteral("  cal. ");
    QTest::newRow("the euro sign") << QStringLiteral("\u20AC 9");
    QTest::newRow("an accented capital is not folded") << QStringLiteral("\u00C0");
    QTest::newRow("a control character") << QStringLiteral("\u0001x");
    QTest::newRow("a character no card can hold") << QStringLiteral("\u03A9");
    QTest::newRow("found nowhere") << QStringLiteral("zzzzzzzz");
}

void TestLineStore::findAsOnTexts() {
    QFETCH(QString, typed);
    const QList<QByteArray> records = randomRecords(WeaponLineLayout(), 300, 4);
    ListLines lines = storeOf(WeaponLineLayout(), records);
    lines.sort();
    const QStringList texts = lines.toStringList();
    // A walk of find-next from the middle of the list, as the same text typed again and again.
    QString lastOnStore, lastOnTexts;
    int onStore = 150, onTexts = 150;
    for (int step = 0; step < 40; ++step) {
        onStore = FindInList(lines, onStore, typed, lastOnStore);
        onTexts = FindInList(texts, onTexts, typed, lastOnTexts);
        QCOMPARE(onStore, onTexts);
        QCOMPARE(lastOnStore, lastOnTexts);
    }
}

void TestLineStore::emptyList() {
    ListLines none;
    none.sort();
    QVERIFY(none.isEmpty());
    QVERIFY(none.toStringList().isEmpty());
    QString last;
    QCOMPARE(FindInList(none, 0, QStringLiteral("x"), last), 0);

    ListLines one(ShooterLineLayout());
    one.appendRecord(Shooter({{S::Tiratore, QStringLiteral("Rossi")}}).bytes().constData());
    one.sort();
    QCOMPARE(one.toStringList(),
             QStringList({ShooterListLine(Shooter({{S::Tiratore, QStringLiteral("Rossi")}}))}));
}

QTEST_GUILESS_MAIN(TestLineStore)
#include "test_linestore.moc"
