// The shooter editor at scale: browsing and saving on an archive of 100,000 cards, and a camera
// photo of 4000 x 3000 pixels loaded, drawn and saved with its card. Browsing reads one record,
// so its time must not grow with the archive: last, previous and save should each stay within a
// few milliseconds; the photo within a second; the memory it holds about one copy of the photo.

#include "common/programfolder.h"
#include "kit/messagebox.h"
#include "shooters/frmtiratori.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr int kCards = 100000;

// The memory the process holds right now.
double residentMegabytes() {
    // The second figure in statm is the resident size in pages; 25,600 pages of 4,096 bytes give
    // 100 MB. A file that cannot be opened or split gives 0.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages.at(1).toDouble() * sysconf(_SC_PAGESIZE) / 1048576 : 0;
}

void writeArchive(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the archive");
    TSchedaTiratore card;
    // The first pair is spelled out to fix the element type; the braced ones after it could not be
    // deduced alone.
    for (const auto& [field, text] : {std::pair{TSchedaTiratore::Tiratore, "Rossi Mario"},
                                      {TSchedaTiratore::Sesso, "M"},
                                      {TSchedaTiratore::Studio, "31/12/2027"},
                                      {TSchedaTiratore::Tessera, "0001"},
                                      {TSchedaTiratore::Quota, "120,00"},
                                      {TSchedaTiratore::InizioTes, "01/01/2026"},
                                      {TSchedaTiratore::FineTes, "31/12/2026"}})
        card.setText(field, QString::fromLatin1(text));
    // The same bytes are written for every card, so a card is told apart only by its position in
    // the file.
    for (int n = 1; n <= kCards; ++n)
        file.write(card.bytes());
}

// Milliseconds taken by one click, the best of five.
double clickMilliseconds(TfrmTiratori& editor, const char* button, const std::function<void()>& before = {}) {
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        // Runs before the timer starts, so bringing the editor back to its starting card is not
        // counted.
        if (before)
            before();
        QElapsedTimer timer;
        timer.start();
        // The lookup by object name falls inside the timed stretch along with the click; a renamed
        // button would give a null pointer here.
        editor.findChild<QToolButton*>(QLatin1String(button))->click();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}
} // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, whose constructor chooses the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    ProgramFolder::setOverride(folder.path());
    // Recorded messages can be read back through shown(), as the check after the saves does.
    MessageBox::setRecording(true);
    // The archive has to be in the overridden folder before the editor is built, since the editor
    // is given no path.
    writeArchive(QDir(folder.path()).filePath(QStringLiteral("Archivio_Tiratori.pro")));

    TfrmTiratori editor;
    editor.show();
    const double last = clickMilliseconds(editor, "cmdUltimo");
    // Returns to card 100,000 before each round. Without it, five clicks on previous would walk
    // back to card 99,995 instead of timing the same step.
    const auto toLast = [&] { editor.findChild<QToolButton*>(QStringLiteral("cmdUltimo"))->click(); };
    const double previous = clickMilliseconds(editor, "cmdIndietro", toLast);
    const double save = clickMilliseconds(editor, "cmdSalva", toLast);
    // Confirms that the saves fell on card 100,000 and that the latest message was an information
    // one, so a refused save cannot pass for a fast one.
    if (editor.findChild<QLabel*>(QStringLiteral("lblPosizione"))->text() != QString::number(kCards) ||
        MessageBox::shown().constLast().kind != MessageBox::Kind::Information)
        qFatal("the last card was not saved");
    std::printf("archive of %d cards\n", kCards);
    std::printf("last card:     %.2f ms\n", last);
    std::printf("previous card: %.2f ms\n", previous);
    std::printf("save (overwrite card %d, blank photo): %.2f ms\n", kCards, save);

    QImage photo(4000, 3000, QImage::Format_RGB32);
    // Each channel wraps at 256 to stay within a byte: pixel (300, 10) gets red 44, green 10, blue
    // 54.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    const QString photoFile =
        QDir(folder.path()).filePath(QStringLiteral("Anagrafica/Scheda_Tiratore_2.jpg"));
    // QImage::save makes no folders, so Anagrafica must exist by now; nothing in this function
    // creates it directly.
    photo.save(photoFile, "JPEG", 90);
    // Frees the bench's own copy, about 46 MB, before memory is measured; otherwise it would be
    // counted in the figure before the photo.
    photo = QImage();
    const double before = residentMegabytes();

    QElapsedTimer timer;
    timer.start();
    // First, then next, lands on card 2, the one the photo file is numbered for. The load time
    // therefore covers showing card 1 as well.
    editor.findChild<QToolButton*>(QStringLiteral("cmdPrimo"))->click();
    editor.findChild<QToolButton*>(QStringLiteral("cmdAvanti"))->click();
    const double load = timer.nsecsElapsed() / 1e6;
    timer.restart();
    // grab() paints the widget at once into a pixmap, so the first drawing can be timed without
    // running the event loop.
    editor.grab();
    const double draw = timer.nsecsElapsed() / 1e6;
    timer.restart();
    editor.findChild<QToolButton*>(QStringLiteral("cmdSalva"))->click();
    const double savePhoto = timer.nsecsElapsed() / 1e6;
    std::printf("photo 4000 x 3000: show card %.0f ms, first drawing %.0f ms, save card %.0f ms\n", load,
                draw, savePhoto);
    std::printf(
        "memory held: %.0f MB before the photo, %.0f MB with it on screen (the photo itself: %.0f MB)\n",
        before, residentMegabytes(), 4000.0 * 3000 * 4 / 1048576);
    return 0;
}
