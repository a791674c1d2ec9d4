// The list screens at scale: 100,000 shooter cards and 100,000 weapon cards. Each search, each
// summary, a recall of the last line and a walk of find-next through the list is timed against a
// plain sequential read of the same archive file; the aim is at most twice that read. The process's
// peak memory while each one runs is measured too (the aim: a list screen within 150 MB).

#include "archive/archives.h"
#include "common/clock.h"
#include "common/programfolder.h"
#include "kit/messagebox.h"
#include "lists/armidisponibili.h"
#include "lists/expirysummaries.h"
#include "lists/listpanel.h"
#include "lists/trovaarmi.h"
#include "lists/trovatiratori.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <random>

namespace {

constexpr int kCards = 100000;
constexpr int kRounds = 3;

// --- Memory, from /proc/self/status ---

double statusMegabytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

double residentMegabytes() {
    return statusMegabytes("VmRSS:");
}

double peakMegabytes() {
    return statusMegabytes("VmHWM:");
}

// Starts a new peak from the memory held now; false where the kernel does not allow it.
bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// --- The two archives ---

QString pick(std::mt19937& random, std::initializer_list<const char*> words) {
    std::uniform_int_distribution<size_t> index(0, words.size() - 1);
    return QString::fromLatin1(*(words.begin() + index(random)));
}

QString randomDate(std::mt19937& random, int firstYear, int lastYear) {
    std::uniform_int_distribution<int> day(1, 28), month(1, 12), year(firstYear, lastYear);
    return QString::asprintf("%02d/%02d/%04d", day(random), month(random), year(random));
}

QString randomDigits(std::mt19937& random, int count) {
    std::uniform_int_distribution<int> digit(0, 9);
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + digit(random));
    return text;
}

void writeShooters(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the shooters archive");
    std::mt19937 random(7);
    using S = TSchedaTiratore;
    for (int n = 1; n <= kCards; ++n) {
        S card;
        card.setText(S::Tiratore,
                     pick(random, {"Rossi", "Bianchi", "Verdi", "Esposito", "Colombo", "Ricci", "Marino",
                                   "Greco", "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa"}) +
                         u' ' +
                         pick(random, {"Mario", "Anna", "Luca", "Giulia", "Marco", "Sara", "Paolo", "Chiara",
                                       "Andrea", "Elena", "Nicol\u00F2", "Francesca"}));
        card.setText(S::DataNasc, randomDate(random, 1940, 2005));
        card.setText(S::CodFisc, QStringLiteral("RSSMRA") + randomDigits(random, 2) +
                                     QStringLiteral("A01L378") + QChar(u'A' + n % 26));
        card.setText(S::Gruppo, pick(random, {"A+", "A-", "B+", "0+", "AB+"}));
        card.setText(S::Studio, randomDate(random, 2020, 2030));
        card.setText(S::Ente, pick(random, {"FITAV", "UITS", "FIDASC", "CONI"}));
        card.setText(S::Tel, QStringLiteral("0461 ") + randomDigits(random, 6));
        card.setText(S::Cel, QStringLiteral("333 ") + randomDigits(random, 7));
        card.setText(S::Tessera, QString::number(n));
        card.setText(S::Quota, QStringLiteral("120,00"));
        card.setText(S::FineTes, randomDate(random, 2020, 2030));
        card.setText(S::Note, QStringLiteral("Iscritto dal ") + randomDate(random, 1990, 2025));
        file.write(card.bytes());
    }
}

void writeWeapons(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the weapons file");
    std::mt19937 random(11);
    using W = TSchedaArma;
    for (int n = 1; n <= kCards; ++n) {
        W card;
        card.setText(W::Arma, pick(random, {"Beretta", "Benelli", "Browning", "Sako", "Glock", "Perazzi"}) +
                                  u' ' + pick(random, {"92", "M2", "A400", "85", "17", "MX8", "686"}));
        card.setText(W::Munizioni, pick(random, {"Pistola", "Fucile", "Carabina", "Revolver"}));
        card.setText(W::Calibro, pick(random, {"9x21", "12", "20", ".308", ".22 LR", "9 mm"}));
        card.setText(W::Anno, QString::number(1960 + n % 60));
        card.setText(W::Matricola, QStringLiteral("M") + randomDigits(random, 8));
        card.setText(W::Proprietario,
                     pick(random, {"Rossi Mario", "Bianchi Anna", "Verdi Luca", "Costa Sara"}));
        card.setText(W::Luogo, pick(random, {"Armadio blindato", "Sede del poligono", "Domicilio"}));
        card.setText(W::Prezzo, QString::number(100 + n % 2000) + QStringLiteral(",00"));
        card.setText(W::Segnala, n % 5 == 0 ? ForSaleYes() : ForSaleNo());
        file.write(card.bytes());
    }
}

// --- Timing ---

struct Figure {
    double milliseconds = 1e18;
    double peakMegabytes = 0; // the whole process's, while the step ran
    int lines = 0;
};

// The best of kRounds runs of `measured`, each after its own `prepare`; `lines` reports the result.
Figure measure(const std::function<void()>& prepare, const std::function<int()>& measured) {
    Figure figure;
    for (int round = 0; round < kRounds; ++round) {
        if (prepare)
            prepare();
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        figure.lines = measured();
        figure.milliseconds = std::min(figure.milliseconds, timer.nsecsElapsed() / 1e6);
        figure.peakMegabytes = std::max(figure.peakMegabytes, peakMegabytes());
    }
    return figure;
}

template <class Card> double sequentialRead() {
    long checksum = 0;
    const Figure figure = measure({}, [&] {
        CardArchive<Card> archive;
        archive.Open();
        archive.ReadAllRaw([&](int, const char* record) { checksum += record[0]; });
        archive.Close();
        return 0;
    });
    if (checksum < 0)
        std::printf(" ");
    return figure.milliseconds;
}

template <class T> T* child(QWidget& screen, const char* name) {
    return screen.findChild<T*>(QString::fromLatin1(name));
}

int shownLines(QWidget& screen) {
    return child<QListView>(screen, "lstRecords")->model()->rowCount();
}

void report(const char* what, const Figure& figure, double readMs) {
    std::printf("%-44s %8.1f ms  %5.2f x read  %7d lines  %6.1f MB peak\n", what, figure.milliseconds,
                figure.milliseconds / readMs, figure.lines, figure.peakMegabytes);
}

// A search screen with its filters filled in, "Cerca" timed.
template <class Screen>
Figure timeSearch(const std::function<Screen*()>& make, const QList<QPair<const char*, QString>>& filters) {
    std::unique_ptr<Screen> screen;
    return measure(
        [&] {
            screen.reset(make());
            screen->show();
            for (const auto& [name, text] : filters)
                child<QLineEdit>(*screen, name)->setText(text);
        },
        [&] {
            child<QPushButton>(*screen, "btnCerca")->click();
            return shownLines(*screen);
        });
}

template <class Screen> Figure timeSummary(const std::function<Screen*()>& make) {
    std::unique_ptr<Screen> screen;
    return measure([&] { screen.reset(make()); },
                   [&] {
                       screen->show(); // the summary lists its cards as it is shown
                       return shownLines(*screen);
                   });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    ProgramFolder::setOverride(folder.path());
    MessageBox::setRecording(true);
    Clock::setFixed(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));

    QElapsedTimer setup;
    setup.start();
    writeShooters(QDir(folder.path()).filePath(QStringLiteral("Archivio_Tiratori.pro")));
    writeWeapons(QDir(folder.path()).filePath(QStringLiteral("Schedario_Armi.pro")));
    std::printf("Generated %d shooter and %d weapon cards in %.1f s (program folder %s)\n", kCards, kCards,
                setup.elapsed() / 1000.0, qPrintable(folder.path()));
    std::printf("Memory before the screens: %.1f MB resident%s\n\n", residentMegabytes(),
                resetPeak() ? "" : " (peaks cannot be reset here: they are whole-run peaks)");

    const double shooterRead = sequentialRead<TSchedaTiratore>();
    const double weaponRead = sequentialRead<TSchedaArma>();
    std::printf("%-44s %9.1f ms\n", "sequential read, shooters archive", shooterRead);
    std::printf("%-44s %9.1f ms\n\n", "sequential read, weapons file", weaponRead);

    int recalled = 0;
    const auto shooterSearch = [&] {
        return new TfrmTrovaTiratori(nullptr, QStringLiteral("tiratori"),
                                     [&](int, const TSchedaTiratore&) { ++recalled; }, {});
    };
    report("shooter search, all filters blank", timeSearch<TfrmTrovaTiratori>(shooterSearch, {}),
           shooterRead);
    report("shooter search, three filters",
           timeSearch<TfrmTrovaTiratori>(shooterSearch, {{"txtTiratore", QStringLiteral("ross")},
                                                         {"txtDataNasc", QStringLiteral("19")},
                                                         {"txtCodFisc", QStringLiteral("a0")}}),
           shooterRead);
    const auto weaponSearch = [] { return new TfrmTrovaArmi(nullptr, QStringLiteral("armi"), {}); };
    report("weapon search, all filters blank", timeSearch<TfrmTrovaArmi>(weaponSearch, {}), weaponRead);
    report("weapon search, three filters",
           timeSearch<TfrmTrovaArmi>(weaponSearch, {{"txtArma", QStringLiteral("beretta")},
                                                    {"txtCalibro", QStringLiteral("9")},
                                                    {"txtLuogo", QStringLiteral("armadio")}}),
           weaponRead);
    report("expired medical certificates",
           timeSummary<TfrmCertScaduti>([] { return new TfrmCertScaduti(nullptr, {}); }), shooterRead);
    report("expired membership cards",
           timeSummary<TfrmTessereScadute>([] { return new TfrmTessereScadute(nullptr, {}); }), shooterRead);
    report("weapons for sale",
           timeSummary<TfrmArmi_Disponibili>([] { return new TfrmArmi_Disponibili(nullptr, {}); }),
           weaponRead);

    // Recall of the last line of the whole list: every card's line is rebuilt and compared.
    std::unique_ptr<TfrmTrovaTiratori> screen;
    const Figure recall = measure(
        [&] {
            screen.reset(shooterSearch());
            screen->show();
            child<QPushButton>(*screen, "btnCerca")->click();
            auto* view = child<QListView>(*screen, "lstRecords");
            view->setCurrentIndex(view->model()->index(view->model()->rowCount() - 1, 0));
            recalled = 0;
        },
        [&] {
            child<ListPanel>(*screen, "panContainer")->lstRecordsDblClick();
            return recalled;
        });
    report("recall of the last line (cards recalled)", recall, shooterRead);

    // Find-next through the whole list: one card in about ninety holds the text; the walk goes round once.
    int finds = 0;
    const Figure walk = measure(
        [&] {
            screen.reset(shooterSearch());
            screen->show();
            child<QPushButton>(*screen, "btnCerca")->click();
            child<QLineEdit>(*screen, "txtTrova")->setText(QStringLiteral("n. 77"));
        },
        [&] {
            auto* view = child<QListView>(*screen, "lstRecords");
            auto* button = child<QPushButton>(*screen, "btnTrova");
            button->click();
            const int first = view->currentIndex().row();
            finds = 1;
            for (button->click(); view->currentIndex().row() != first; button->click())
                ++finds;
            return finds;
        });
    report("find-next walk round the list (finds)", walk, shooterRead);

    std::printf("\nWhole run: peak %.1f MB resident\n", peakMegabytes());
    return 0;
}
