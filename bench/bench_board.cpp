// The expiry board at scale: 100,000 shooter cards and 100,000 weapon cards (or as many of each as
// RADAVADI_BENCH_CARDS says). The board, the data checks and the lapsed-owner list are each timed
// against a plain sequential read of the archives they read, in the same run (the aim: at most
// twice that read); the board screen as a whole, and the start menu's expiry line, which is filled
// after the menu has appeared.

#include "app/frmavvio.h"
#include "archive/archives.h"
#include "board/frmscadenzario.h"
#include "common/clock.h"
#include "common/fiscalcode.h"
#include "common/programfolder.h"
#include "core/board/boardcards.h"
#include "core/board/boardsettings.h"
#include "core/board/datachecks.h"
#include "core/board/expiryrules.h"
#include "core/board/ownermatch.h"
#include "kit/messagebox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <random>

namespace {

// RADAVADI_BENCH_CARDS=1000000 runs the board at a million cards of each kind.
const int kCards = [] {
    const int asked = qEnvironmentVariableIntValue("RADAVADI_BENCH_CARDS");
    return asked > 0 ? asked : 100000;
}();
constexpr int kRounds = 3;
const QDate kToday(2026, 12, 17);

QString dateAround(std::mt19937& random, int spreadDays) {
    std::uniform_int_distribution<int> offset(-spreadDays, spreadDays);
    return kToday.addDays(offset(random)).toString(QStringLiteral("dd/MM/yyyy"));
}

QString digits(std::mt19937& random, int count) {
    std::uniform_int_distribution<int> digit(0, 9);
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + digit(random));
    return text;
}

// Cards with expiries spread two years either side of today, birth dates, fiscal codes (one in
// fifty wrong, some shared) and e-mail addresses; the weapons' owners are shooters of the archive
// (by code or by name), and one in twenty is nobody in it.
void writeArchives(const QString& folder) {
    QFile shooters(QDir(folder).filePath(QStringLiteral("Archivio_Tiratori.pro")));
    QFile weapons(QDir(folder).filePath(QStringLiteral("Schedario_Armi.pro")));
    if (!shooters.open(QIODevice::WriteOnly) || !weapons.open(QIODevice::WriteOnly))
        qFatal("cannot write the archives");
    std::mt19937 random(14);
    using S = TSchedaTiratore;
    using W = TSchedaArma;
    QStringList names, codes;
    for (int n = 1; n <= kCards; ++n) {
        S card;
        const QString name = QStringLiteral("Tiratore %1 %2").arg(n).arg(digits(random, 3));
        QString letters;
        for (int value = n, i = 0; i < 6; ++i, value /= 26)
            letters += QChar(u'A' + value % 26);
        const QString firstFifteen =
            letters + digits(random, 2) + QStringLiteral("A0") + QChar(u'1' + n % 9) + QStringLiteral("H501");
        QString code = firstFifteen + FiscalCodeCheckCharacter(firstFifteen);
        if (n % 50 == 0)
            code[15] = code[15] == u'A' ? u'B' : u'A';
        if (n % 100 == 1 && n > 1)
            code = codes.last(); // one card in a hundred repeats the code of the card before
        card.setText(S::Tiratore, name);
        card.setText(S::Sesso, QStringLiteral("M"));
        card.setText(S::DataNasc, QStringLiteral("0%1/01/19").arg(1 + n % 9) + code.mid(6, 2));
        card.setText(S::CodFisc, code);
        card.setText(S::Email, n % 3 == 0 ? QString() : QStringLiteral("tiratore%1@esempio.it").arg(n));
        card.setText(S::Cel, QStringLiteral("333 ") + digits(random, 7));
        card.setText(S::Tessera, QString::number(n));
        card.setText(S::Quota, QStringLiteral("120,00"));
        card.setText(S::Studio, dateAround(random, 730));
        card.setText(S::InizioTes, dateAround(random, 730));
        card.setText(S::FineTes, n % 1000 == 0 ? QStringLiteral("31/02/2026") : dateAround(random, 730));
        if (n % 4 != 0) {
            card.setText(S::InizioPor, dateAround(random, 730));
            card.setText(S::FinePor, dateAround(random, 730));
        }
        shooters.write(card.bytes());
        names.append(name);
        codes.append(code);
    }
    std::uniform_int_distribution<int> anyShooter(0, kCards - 1);
    for (int n = 1; n <= kCards; ++n) {
        W card;
        card.setText(W::Arma, QStringLiteral("Beretta 92"));
        card.setText(W::Matricola, QStringLiteral("M") + digits(random, 8));
        const int owner = anyShooter(random);
        if (n % 20 == 0) {
            card.setText(W::Proprietario, QStringLiteral("Sconosciuto %1").arg(n));
        } else {
            card.setText(W::Proprietario, names[owner]);
            if (n % 2 == 0)
                card.setText(W::CodFisc, codes[owner]);
        }
        weapons.write(card.bytes());
    }
}

double bestOf(const std::function<int()>& run, int& result) {
    double best = 1e18;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        result = run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

template <class Card> int plainRead() {
    long checksum = 0;
    CardArchive<Card> archive;
    archive.Open();
    archive.ReadAllRaw([&](int, const char* record) { checksum += record[0]; });
    archive.Close();
    return static_cast<int>(checksum & 1);
}

void report(const char* what, const std::function<int()>& run, double readMs) {
    int rows = 0;
    const double ms = bestOf(run, rows);
    std::printf("%-46s %8.1f ms  %5.2f x read  %7d rows\n", what, ms, ms / readMs, rows);
}

int boardRows() {
    TfrmScadenzario board(nullptr, {});
    board.show();
    return board.findChild<QAbstractItemView*>(QStringLiteral("grdScadenze"))->model()->rowCount();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    ProgramFolder::setOverride(folder.path());
    MessageBox::setRecording(true);
    Clock::setFixed(QDateTime(kToday, QTime(9, 0)));

    QElapsedTimer setup;
    setup.start();
    writeArchives(folder.path());
    std::printf("Generated %d shooter and %d weapon cards in %.1f s\n\n", kCards, kCards,
                setup.elapsed() / 1000.0);

    int rows = 0; // unused here
    const double shooterRead = bestOf(plainRead<TSchedaTiratore>, rows);
    const double weaponRead = bestOf(plainRead<TSchedaArma>, rows);
    std::printf("%-46s %8.1f ms\n", "sequential read, shooters archive", shooterRead);
    std::printf("%-46s %8.1f ms\n\n", "sequential read, weapons file", weaponRead);

    const ExpiryWindow window;
    report(
        "board, 30 days with the expired (logic)",
        [&] { return static_cast<int>(SelectExpiries(ReadShooterFacts(), kToday, window).size()); },
        shooterRead);
    report(
        "board, 30 days without the expired (logic)",
        [&] {
            return static_cast<int>(SelectExpiries(ReadShooterFacts(), kToday, {30, false}).size());
        },
        shooterRead);
    report(
        "data checks (logic)", [&] { return static_cast<int>(CheckShooterData(ReadShooterFacts()).size()); },
        shooterRead);
    report(
        "lapsed owners (logic; read: both archives)",
        [&] {
            return static_cast<int>(
                LapsedOwners(ReadWeaponFacts(), ReadShooterFacts(kOwnerMatchTexts), kToday).size());
        },
        shooterRead + weaponRead);
    // The whole board screen: one read, both tabs filled, the tables built and sorted.
    report("board screen shown (both tabs)", boardRows, shooterRead);
    StoreExpiryWindow({30, false});
    report("board screen shown, expired left out", boardRows, shooterRead);
    StoreExpiryWindow(window);
    // The start menu's line: the menu appears first, the line is filled from a queued call.
    report(
        "start menu line (computed after the menu)",
        [] { return static_cast<int>(CurrentExpiryLine().size()); }, shooterRead);
    double shown = 1e18, filled = 1e18;
    for (int round = 0; round < kRounds; ++round) {
        TfrmAvvio menu;
        QElapsedTimer timer;
        timer.start();
        menu.show();
        shown = std::min(shown, timer.nsecsElapsed() / 1e6);
        auto* label = menu.findChild<QLabel*>(QStringLiteral("lblScadenze"));
        while (!label->isVisible() && timer.elapsed() < 60000)
            QCoreApplication::processEvents();
        filled = std::min(filled, timer.nsecsElapsed() / 1e6);
    }
    std::printf("%-46s %8.1f ms\n", "start menu show() returns after", shown);
    std::printf("%-46s %8.1f ms\n", "start menu line visible after", filled);
    return 0;
}
