// The list screens at scale: 100,000 shooter cards and 100,000 weapon cards. Each search, each
// summary, a recall of the last line and a walk of find-next through the list is timed against a
// plain sequential read of the same archive file; the aim is at most twice that read. The process's
// peak memory while each one runs is measured too (the aim: a list screen within 150 MB).
// The searches are also timed as a user sees them, from the click on "Cerca" to the list painted,
// without and with Qt's accessibility active (as for a screen-reader user), each round beside its
// own plain read; the aim there is at most 1.5 times the read. The first search of a process, which
// finds nothing warmed up, is timed the same way in processes of its own.

#include "archive/archives.h"
#include "bench/residentmemory.h"
#include "common/clock.h"
#include "common/programfolder.h"
#include "kit/messagebox.h"
#include "lists/armidisponibili.h"
#include "lists/expirysummaries.h"
#include "lists/listpanel.h"
#include "lists/trovaarmi.h"
#include "lists/trovatiratori.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// RADAVADI_BENCH_CARDS=1000000 runs the lists at a million cards of each kind.
const int kCards = [] {
    const int asked = qEnvironmentVariableIntValue("RADAVADI_BENCH_CARDS");
    return asked > 0 ? asked : 100000;
}();
constexpr int kRounds = 3;

// --- Memory, from /proc/self/status ---

double residentMegabytes() {
    return statusMegabytes("VmRSS:");
}

double peakMegabytes() {
    return statusMegabytes("VmHWM:");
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

template <class Card> double sequentialReadOnce() {
    long checksum = 0;
    QElapsedTimer timer;
    timer.start();
    CardArchive<Card> archive;
    archive.Open();
    archive.ReadAllRaw([&](int, const char* record) { checksum += record[0]; });
    archive.Close();
    const double milliseconds = timer.nsecsElapsed() / 1e6;
    if (checksum < 0)
        std::printf(" ");
    return milliseconds;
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

// --- From the click on "Cerca" to the list painted ---

constexpr int kPaintedRounds = 7;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Counts the paints of a widget that show at least one line of the list.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QListView& view) : m_view(view) { view.viewport()->installEventFilter(this); }
    int paintsWithLines = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_view.indexAt(QPoint(2, 2)).isValid())
            ++paintsWithLines;
        return false;
    }

private:
    QListView& m_view;
};

// What a screen reader's bridge does with every event at the least: finds the object's accessible
// interface and reads its name, role and state (and, for a list, which line has the focus).
int accessibilityEvents = 0;
qsizetype accessibleTextRead = 0;
void readLikeAScreenReader(QAccessibleEvent* event) {
    ++accessibilityEvents;
    if (QAccessibleInterface* element = event->accessibleInterface()) {
        accessibleTextRead += element->text(QAccessible::Name).size() + element->role();
        accessibleTextRead += element->state().focused ? 1 : 0;
    }
}

struct PaintedFigure {
    double filled = 0;  // the click handled: the model holds the lines
    double painted = 0; // and the list is on screen
    double read = 0;    // a plain read of the archive, timed beside it
    int lines = 0;
    int eventLoopPasses = 0;
};

// Medians over kPaintedRounds rounds; each round shows a new screen and times one plain read of the
// archive and the click on "Cerca" until the list shows its lines on screen. The paint comes
// from the event loop as it would for the user; only if it has not come after a few passes is it
// forced.
template <class Card, class Screen>
PaintedFigure timePainted(const std::function<Screen*()>& make,
                          const QList<QPair<const char*, QString>>& filters) {
    std::vector<double> filled, painted, read;
    PaintedFigure figure;
    for (int round = 0; round < kPaintedRounds; ++round) {
        std::unique_ptr<Screen> screen(make());
        screen->show();
        for (int wait = 0; wait < 100 && !(screen->windowHandle() && screen->windowHandle()->isExposed());
             ++wait)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        for (const auto& [name, text] : filters)
            child<QLineEdit>(*screen, name)->setText(text);
        auto* view = child<QListView>(*screen, "lstRecords");
        PaintCounter counter(*view);

        // The read comes before the click in one round and after the paint in the next, so that
        // neither always finds the caches as the other left them.
        if (round % 2 == 0)
            read.push_back(sequentialReadOnce<Card>());

        QElapsedTimer timer;
        timer.start();
        child<QPushButton>(*screen, "btnCerca")->click();
        filled.push_back(timer.nsecsElapsed() / 1e6);
        int passes = 0;
        while (counter.paintsWithLines == 0 && passes < 5) {
            QCoreApplication::processEvents();
            ++passes;
        }
        if (counter.paintsWithLines == 0)
            view->viewport()->repaint();
        painted.push_back(timer.nsecsElapsed() / 1e6);
        if (round % 2 == 1)
            read.push_back(sequentialReadOnce<Card>());
        figure.lines = shownLines(*screen);
        figure.eventLoopPasses = counter.paintsWithLines > 0 ? std::max(figure.eventLoopPasses, passes) : -1;
    }
    figure.filled = median(filled);
    figure.painted = median(painted);
    figure.read = median(read);
    return figure;
}

void reportPainted(const char* what, const PaintedFigure& figure) {
    std::printf("%-34s %7.1f ms filled %7.1f ms painted %7.1f ms read  %5.2f x read  %7d lines%s\n", what,
                figure.filled, figure.painted, figure.read, figure.painted / figure.read, figure.lines,
                figure.eventLoopPasses < 0 ? "  (paint forced)" : "");
}

// --- The first search of a fresh process ---

// In a process of its own, started on the archives already written: the shooter or weapon search
// (`which`) opened and shown, then the click on "Cerca" timed until the list is painted, then a
// plain read of the same archive. Prints both times and the process's peak memory.
int firstSearchChild(const QString& folder, const QString& which) {
    ProgramFolder::setOverride(folder);
    MessageBox::setRecording(true);
    Clock::setFixed(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    const bool shooters = which == u"tiratori";
    std::unique_ptr<QWidget> screen(shooters ? static_cast<QWidget*>(new TfrmTrovaTiratori(
                                                   nullptr, which, [](int, const TSchedaTiratore&) {}, {}))
                                             : new TfrmTrovaArmi(nullptr, which, {}));
    screen->show();
    for (int wait = 0; wait < 100 && !(screen->windowHandle() && screen->windowHandle()->isExposed()); ++wait)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    auto* view = child<QListView>(*screen, "lstRecords");
    PaintCounter counter(*view);
    QElapsedTimer timer;
    timer.start();
    child<QPushButton>(*screen, "btnCerca")->click();
    for (int passes = 0; counter.paintsWithLines == 0 && passes < 5; ++passes)
        QCoreApplication::processEvents();
    if (counter.paintsWithLines == 0)
        view->viewport()->repaint();
    const double painted = timer.nsecsElapsed() / 1e6;
    const double read = shooters ? sequentialReadOnce<TSchedaTiratore>() : sequentialReadOnce<TSchedaArma>();
    std::printf("%.3f %.3f %.1f %d\n", painted, read, peakMegabytes(), shownLines(*screen));
    return 0;
}

// Medians over kPaintedRounds fresh processes of the first search, each beside its own plain read.
void reportFirstSearch(const char* what, const QString& folder, const QString& which) {
    std::vector<double> painted, read, peak;
    int lines = 0;
    for (int round = 0; round < kPaintedRounds; ++round) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--first-search"), folder, which});
        if (!child.waitForFinished(600000) || child.exitCode() != 0)
            qFatal("the first-search process failed");
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 4)
            qFatal("the first-search process printed no figures");
        painted.push_back(figures[0].toDouble());
        read.push_back(figures[1].toDouble());
        peak.push_back(figures[2].toDouble());
        lines = figures[3].toInt();
    }
    std::printf("%-34s %7.1f ms painted %7.1f ms read  %5.2f x read  %7d lines  %6.1f MB peak\n", what,
                median(painted), median(read), median(painted) / median(read), lines, median(peak));
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--first-search") == 0)
        return firstSearchChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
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

    // The first search of a fresh process: nothing of the screens, fonts or memory warmed up yet.
    std::printf(
        "\nThe first search of a fresh process, from the click to the list painted (medians of %d):\n",
        kPaintedRounds);
    reportFirstSearch("  first shooter search, all lines", folder.path(), QStringLiteral("tiratori"));
    reportFirstSearch("  first weapon search, all lines", folder.path(), QStringLiteral("armi"));
    // The searches from the click to the list painted, without and with accessibility.
    std::printf("\nFrom the click on \"Cerca\" to the list painted (medians of %d rounds):\n",
                kPaintedRounds);
    const auto paintedSearches = [&](const char* mode) {
        std::printf("%s\n", mode);
        reportPainted("  shooter search, all filters blank",
                      timePainted<TSchedaTiratore, TfrmTrovaTiratori>(shooterSearch, {}));
        reportPainted("  weapon search, all filters blank",
                      timePainted<TSchedaArma, TfrmTrovaArmi>(weaponSearch, {}));
        reportPainted("  shooter search, three filters",
                      timePainted<TSchedaTiratore, TfrmTrovaTiratori>(
                          shooterSearch, {{"txtTiratore", QStringLiteral("ross")},
                                          {"txtDataNasc", QStringLiteral("19")},
                                          {"txtCodFisc", QStringLiteral("a0")}}));
    };
    paintedSearches("accessibility inactive");
    // As when a screen reader is running: the platform's accessibility turned on (headless there is
    // no bridge to do it), every event handed to the reader.
    QAccessible::installUpdateHandler(readLikeAScreenReader);
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(true);
    if (!QAccessible::isActive())
        std::printf("(accessibility could not be turned on here)\n");
    paintedSearches("accessibility active (a screen reader reading every event)");
    std::printf("  (%d accessibility events read, %lld characters and roles)\n", accessibilityEvents,
                static_cast<long long>(accessibleTextRead));

    std::printf("\nWhole run: peak %.1f MB resident\n", peakMegabytes());
    return 0;
}
