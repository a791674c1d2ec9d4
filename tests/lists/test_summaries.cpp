/*
 * Drives the summary dialogs over small archives: a test writes its cards, shows a screen, and
 * compares the lines listed with the strings the line functions build from the same cards. The
 * clock is fixed before each test, so which dates count as expired does not depend on the day of
 * the run. Recall is checked through the callback given to a screen's constructor, which receives
 * a card's number and the card itself. Cards go into the archive before the screen is shown,
 * because that is when the list is filled.
 */
#include "common/clock.h"
#include "core/lists/listlines.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "lists/armidisponibili.h"
#include "lists/expirysummaries.h"
#include "tests/lists/listfixtures.h"
#include "tests/support/testenvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The three summaries: what they list when shown, and what a double click brings back.
class TestSummaries : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void expiredByCalendarDay();
    void oneShooterInBothSummaries();
    void weaponsForSale();
    void recallShowsTheLaterEqualCard();
    void emptyArchiveStillOpens();
    void findStartsAfreshEachOpening();

private:
    // Made anew for each test, so cards written by one do not reach the next;
    // emptyArchiveStillOpens relies on that.
    std::unique_ptr<TestEnvironment> m_env;
};

using S = TSchedaTiratore;
using W = TSchedaArma;

namespace {
// A failed QVERIFY returns from this helper only: the failure is recorded, but by default the
// calling test runs on.
void showScreen(QDialog& screen) {
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
}

// Studio takes the date the certificate summary tests and FineTes the one the card summary tests.
// Both are plain text here, so a test can pass an empty or unreadable date as easily as a
// dd/MM/yyyy one.
S shooter(const QString& name, const QString& certificate, const QString& card = QString()) {
    return Shooter(
        {{S::Tiratore, name}, {S::Studio, certificate}, {S::FineTes, card}, {S::Cel, QStringLiteral("333")}});
}
} // namespace

void TestSummaries::init() {
    m_env = std::make_unique<TestEnvironment>();
    // The last second of the day is the hardest case for a comparison by calendar day: measured
    // against midnight, a date of 15/03/2025 would already look past, yet it must not be listed.
    Clock::setFixed(QDateTime(QDate(2025, 3, 15), QTime(23, 59, 59)));
}

void TestSummaries::cleanup() {
    m_env.reset();
}

void TestSummaries::expiredByCalendarDay() {
    // Only 14/03/2025 and 01/12/2024 lie before the fixed day. The older one stands last, behind
    // the unreadable date, and Zeta is stored ahead of Alfa, so neither stopping early nor keeping
    // archive order would pass.
    const QList<S> cards = {shooter(QStringLiteral("Zeta Yesterday"), QStringLiteral("14/03/2025")),
                            shooter(QStringLiteral("Today"), QStringLiteral("15/03/2025")),
                            shooter(QStringLiteral("Tomorrow"), QStringLiteral("16/03/2025")),
                            shooter(QStringLiteral("Empty date"), QString()),
                            shooter(QStringLiteral("Unreadable"), QStringLiteral("marzo 2025")),
                            shooter(QStringLiteral("Alfa Long ago"), QStringLiteral("01/12/2024"))};
    QVERIFY(WriteArchive(cards));
    TfrmCertScaduti screen(nullptr, {});
    // Compared before the screen is shown, so the title, leading space included, has to be set
    // during construction.
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Riepilogo certificati medici scaduti"));
    showScreen(screen);
    // A card with an unreadable date is passed over and the cards after it are still listed;
    // lines come sorted by their text, that is by name.
    QCOMPARE(ShownLines(screen), QStringList({CertificateListLine(cards[5]), CertificateListLine(cards[0])}));
    QCOMPARE(screen.focusWidget(), screen.findChild<QLineEdit*>(QStringLiteral("txtTrova")));
    QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("lblRigo03"))->text(),
             QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"));
    QVERIFY(!screen.findChild<QLabel*>(QStringLiteral("lblTrovate"))); // no count line
}

void TestSummaries::oneShooterInBothSummaries() {
    const S both =
        shooter(QStringLiteral("Neri Luca"), QStringLiteral("01/01/2025"), QStringLiteral("28/02/2025"));
    // The certificate runs to 2030 but the card ended five days before the fixed date, so this
    // shooter belongs in the card summary alone.
    const S cardOnly =
        shooter(QStringLiteral("Gialli Ada"), QStringLiteral("01/01/2030"), QStringLiteral("10/03/2025"));
    // The card type is spelled out because a braced list gives the compiler nothing to deduce it
    // from.
    QVERIFY(WriteArchive<S>({both, cardOnly}));
    TfrmCertScaduti certificates(nullptr, {});
    showScreen(certificates);
    QCOMPARE(ShownLines(certificates), QStringList({CertificateListLine(both)}));
    TfrmTessereScadute cards(nullptr, {});
    QCOMPARE(cards.windowTitle(), QStringLiteral(" Riepilogo tessere scadute"));
    showScreen(cards);
    // Gialli was stored second but comes first, as this summary is sorted by text too.
    QCOMPARE(ShownLines(cards), QStringList({ShooterListLine(cardOnly), ShooterListLine(both)}));
}

void TestSummaries::weaponsForSale() {
    auto weapon = [](const char* name, const QString& mark) {
        return Weapon({{W::Arma, QString::fromLatin1(name)},
                       {W::Segnala, mark},
                       {W::Prezzo, QStringLiteral("300,00")}});
    };
    // Only the exact mark with a capital S puts a weapon on the list; the lower-case one, "No" and
    // an empty mark are passed over. That leaves cards 4 and 0, Benelli sorting before Sako.
    const QList<W> cards = {weapon("Sako 85", QStringLiteral("S\u00EC")),
                            weapon("Lower", QStringLiteral("s\u00EC")),
                            weapon("No mark", QStringLiteral("No")), weapon("Empty", QString()),
                            weapon("Benelli", QStringLiteral("S\u00EC"))};
    QVERIFY(WriteArchive(cards));
    TfrmArmi_Disponibili screen(nullptr, {});
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Riepilogo armi in vendita"));
    showScreen(screen);
    QCOMPARE(ShownLines(screen), QStringList({WeaponListLine(cards[4]), WeaponListLine(cards[0])}));
    // The comparison above builds its expected text with WeaponListLine itself, so this literal is
    // what pins the price's wording and spacing.
    QVERIFY(ShownLines(screen).first().endsWith(QStringLiteral("  Valore: \u20AC 300,00")));
}

void TestSummaries::recallShowsTheLaterEqualCard() {
    // The second Beretta is not for sale but gives the same line: recall compares every card.
    const W forSale = Weapon({{W::Arma, QStringLiteral("Beretta")}, {W::Segnala, QStringLiteral("S\u00EC")}});
    const W notForSale = Weapon({{W::Arma, QStringLiteral("Beretta")}, {W::Segnala, QStringLiteral("No")}});
    QVERIFY(WriteArchive<W>({forSale, Weapon({{W::Arma, QStringLiteral("Other")}}), notForSale}));
    QList<QPair<int, QString>> shown;
    TfrmArmi_Disponibili screen(nullptr, [&](int number, const W& card) {
        shown.append({number, card.text(W::Segnala)});
    });
    // Pushed before exec, since the handler's double click is what ends the dialog. It sees one
    // line because the unsold-mark Beretta is not listed.
    Modal::pushHandler([](QDialog& dialog) {
        QCOMPARE(ShownLines(dialog).size(), 1);
        DoubleClickLine(dialog, 0);
    });
    QCOMPARE(Modal::exec(screen), int(QDialog::Accepted));
    // The callback runs for each matching card in archive order, numbered from 1: card 1, then
    // card 3, with "Other" skipped. Whatever the callback displays last is therefore card 3.
    QCOMPARE(shown, (QList<QPair<int, QString>>{{1, QStringLiteral("S\u00EC")}, {3, QStringLiteral("No")}}));
    QVERIFY(ShownLines(screen).isEmpty()); // emptied on closing

    // The same rule for shooters whose cards are identical: one double click reports both. This
    // screen is shown without exec, so its closing is checked by visibility instead of a result
    // code.
    QList<int> numbers;
    QVERIFY(WriteArchive<S>({shooter(QStringLiteral("Verdi"), QStringLiteral("01/01/2020")),
                             shooter(QStringLiteral("Verdi"), QStringLiteral("01/01/2020"))}));
    TfrmCertScaduti certificates(nullptr, [&](int number, const S&) { numbers.append(number); });
    showScreen(certificates);
    DoubleClickLine(certificates, 0);
    QVERIFY(!certificates.isVisible());
    QCOMPARE(numbers, QList<int>({1, 2}));
}

void TestSummaries::emptyArchiveStillOpens() {
    // No archive is written first; after the summary has been shown, the shooters' file must exist
    // on disk.
    TfrmTessereScadute cards(nullptr, {});
    showScreen(cards);
    QVERIFY(ShownLines(cards).isEmpty());
    QVERIFY(QFile::exists(m_env->file(QStringLiteral("Archivio_Tiratori.pro"))));
    TfrmArmi_Disponibili weapons(nullptr, {});
    showScreen(weapons);
    QVERIFY(ShownLines(weapons).isEmpty());
    DoubleClickLine(weapons, -1); // nothing to recall: the summary just closes
    QVERIFY(!weapons.isVisible());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestSummaries::findStartsAfreshEachOpening() {
    QVERIFY(WriteArchive<S>({shooter(QStringLiteral("Alfa"), QStringLiteral("01/01/2020")),
                             shooter(QStringLiteral("Beta uno"), QStringLiteral("01/01/2020")),
                             shooter(QStringLiteral("Beta due"), QStringLiteral("01/01/2020"))}));
    TfrmCertScaduti screen(nullptr, {}); // Alfa, Beta due, Beta uno
    showScreen(screen);
    auto* find = screen.findChild<QLineEdit*>(QStringLiteral("txtTrova"));
    auto* button = screen.findChild<QPushButton*>(QStringLiteral("btnTrova"));
    QCOMPARE(SelectedLine(screen), -1);
    QTest::mouseClick(button, Qt::LeftButton); // an empty text finds nothing but selects the first line
    QCOMPARE(SelectedLine(screen), 0);
    QTest::keyClicks(find, QStringLiteral("beta"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(SelectedLine(screen), 1);
    // The same object is hidden and shown again, so this tests the reset on showing, not the state
    // of a new screen.
    screen.hide();
    showScreen(screen); // shown again: the find text and the last find text are gone
    QVERIFY(find->text().isEmpty());
    find->setText(QStringLiteral("beta"));
    LinesView(screen)->setCurrentIndex(LinesView(screen)->model()->index(1, 0));
    QTest::mouseClick(button, Qt::LeftButton); // a new text again: from the first line, not after line 1
    QCOMPARE(SelectedLine(screen), 1);
}

QTEST_MAIN(TestSummaries)
#include "test_summaries.moc"
