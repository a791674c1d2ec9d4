// The desk at scale: 100,000 shooter cards and 100,000 weapon cards. One keystroke in "Cerca
// tiratore" (the candidates looked up, and the same on the real screen with its list filled) is
// timed against a plain sequential read of the shooters archive in the same run (the aim: far below
// one frame, a small fraction of that read); and the index the screen builds once when it opens.

#include "archive/archives.h"
#include "common/clock.h"
#include "common/programfolder.h"
#include "core/desk/deskcards.h"
#include "desk/frmregistro.h"
#include "kit/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int kCards = 100000;
constexpr int kRounds = 3;
// The cards' expiries are counted from this date and main fixes the clock to it, so the share of
// lapsed cards is the same whenever the benchmark runs.
const QDate kToday(2026, 12, 17);

// Surnames repeat every 14 cards, so a typed surname matches thousands: "Esposito" falls on cards
// 3, 17, 31 and so on, 7,143 in all.
const char* const kSurnames[] = {"Rossi", "Russo",  "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo",
                                 "Ricci", "Marino", "Greco",   "Bruno",    "Gallo",   "Conti",  "De Luca"};

void writeArchives(const QString& folder) {
    QFile shooters(QDir(folder).filePath(QString::fromLatin1(ShooterLayout::FileName)));
    QFile weapons(QDir(folder).filePath(QString::fromLatin1(WeaponLayout::FileName)));
    if (!shooters.open(QIODevice::WriteOnly) || !weapons.open(QIODevice::WriteOnly))
        qFatal("cannot write the archives");
    using S = TSchedaTiratore;
    using W = TSchedaArma;
    for (int n = 1; n <= kCards; ++n) {
        S card;
        const QString name =
            QStringLiteral("%1 Nome%2").arg(QLatin1String(kSurnames[n % std::size(kSurnames)])).arg(n);
        QString code;
        // Writes n in base 26, lowest digit first, so the six letters differ for every card: 1
        // gives BAAAAA, and 10228 (10 + 3 x 26 + 15 x 676) gives KDPAAA, the code typed below.
        for (int value = n, i = 0; i < 6; ++i, value /= 26)
            code += QChar(u'A' + value % 26);
        code += QStringLiteral("80A01H501X");
        card.setText(S::Tiratore, name);
        card.setText(S::CodFisc, code);
        card.setText(S::Tessera, QString::number(n));
        // Certificates run from 200 days before today to 499 after, and the cards on the next line
        // from 100 before to 399 after, so lapsed and valid ones are mixed.
        card.setText(S::Studio, kToday.addDays(n % 700 - 200).toString(QStringLiteral("dd/MM/yyyy")));
        card.setText(S::FineTes, kToday.addDays(n % 500 - 100).toString(QStringLiteral("dd/MM/yyyy")));
        shooters.write(card.bytes());
        W weapon;
        weapon.setText(W::Arma, QStringLiteral("Beretta 92"));
        weapon.setText(W::Matricola, QStringLiteral("M%1").arg(n));
        weapon.setText(W::Proprietario, name);
        // Even weapons carry the owner's code as well as the name; odd ones can be tied to a
        // shooter by name alone.
        if (n % 2 == 0)
            weapon.setText(W::CodFisc, code);
        weapons.write(weapon.bytes());
    }
}

// Returns milliseconds. The work runs kRounds times, so anything it assigns keeps the last round's
// value and anything it adds to grows in each round.
double bestOf(const std::function<void()>& run) {
    double best = 1e18;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// What a user types, one keystroke at a time: a surname, a card number, a fiscal code.
const QStringList kTyped{QStringLiteral("Esposito"), QStringLiteral("45678"), QStringLiteral("KDPAAA")};

// The typed texts have 8, 5 and 6 characters, 19 keystrokes; the timings of whole passes are
// divided by this.
int keystrokes() {
    int count = 0;
    for (const QString& text : kTyped)
        count += static_cast<int>(text.size());
    return count;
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

    // The baseline for every ratio below: raw records, with one byte of each touched and no field
    // decoded.
    const double read = bestOf([] {
        long checksum = 0;
        ShooterArchive archive;
        archive.Open();
        archive.ReadAllRaw([&](int, const char* record) { checksum += record[0]; });
        archive.Close();
        // Gives the sum a visible use, so the compiler cannot drop the work; at most a stray space
        // is printed.
        if (checksum == 42)
            std::printf(" ");
    });
    std::printf("%-50s %9.3f ms\n", "sequential read, shooters archive", read);

    QList<ShooterFacts> shooters;
    QList<WeaponFacts> weapons;
    // The lists keep the last round's cards, which the search index below is then built from.
    const double facts = bestOf([&] {
        shooters = ReadDeskShooters();
        weapons = ReadDeskWeapons();
    });
    std::printf("%-50s %9.3f ms  %6.2f x read\n", "  of which the two archives read", facts, facts / read);
    const double finder = bestOf([&] { ShooterFinder built(shooters); });
    std::printf("%-50s %9.3f ms  %6.2f x read\n", "  of which the search index", finder, finder / read);
    DeskCards cards;
    // Times the complete build, reading included, and leaves the last result in cards for the
    // lookups.
    const double index = bestOf([&] { cards = DeskCards::read(); });
    std::printf("%-50s %9.3f ms  %6.2f x read (once per opening)\n", "index built (both archives read)",
                index, index / read);

    const int strokes = keystrokes();
    int found = 0;
    const double lookups = bestOf([&] {
        for (const QString& text : kTyped) {
            // Looks up each prefix in turn, as if typed without corrections: "4", "45", "456",
            // "4567", "45678".
            for (qsizetype length = 1; length <= text.size(); ++length)
                found += static_cast<int>(cards.finder.candidates(text.left(length), 50).size());
        }
    });
    std::printf("%-50s %9.4f ms  %8.5f x read\n", "one keystroke, candidates looked up", lookups / strokes,
                lookups / strokes / read);

    // Built and shown outside the timing, so the figure below holds only the typing.
    TfrmRegistro desk(nullptr);
    desk.show();
    auto* field = desk.findChild<QLineEdit*>(QStringLiteral("txtCerca"));
    const double screen = bestOf([&] {
        for (const QString& text : kTyped) {
            field->clear();
            for (const QChar ch : text) {
                // The line edit inserts the text carried by the event, so the key code can stay
                // unknown. sendEvent delivers it at once, and slots connected directly to the text
                // change run before it returns.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QCoreApplication::sendEvent(field, &press);
            }
            // Work left in the queue, such as repainting, runs once per text, and its cost is
            // spread over the strokes.
            QCoreApplication::processEvents();
        }
    });
    std::printf("%-50s %9.4f ms  %8.5f x read  (a frame: 16.7 ms)\n",
                "one keystroke on the screen, list filled", screen / strokes, screen / strokes / read);
    // Finding no candidate at all means the lookups timed nothing useful, so the run reports
    // failure.
    return found > 0 ? 0 : 1;
}
