// The login and the start menu as the user sees them, drawn headless. The pictures must really be
// on screen; when RADAVADI_SCREENSHOTS names a folder, the grabs are saved there as PNG files
// (the README's pictures are made this way).

#include "app/frmavvio.h"
#include "app/frminfo.h"
#include "app/frmpassword.h"
#include "app/frmsplash.h"
#include "app/shell.h"
#include "app/startup.h"
#include "board/frmarminonregola.h"
#include "board/frmscadenzario.h"
#include "common/clock.h"
#include "common/programfolder.h"
#include "core/desk/registerperiod.h"
#include "desk/frmregistro.h"
#include "deskoutputs/attendancecharts.h"
#include "deskoutputs/registerperioddialog.h"
#include "import/frmimporta.h"
#include "kit/dialogs.h"
#include "lists/trovatiratori.h"
#include "output/frmstampatiratori.h"
#include "shooters/frmtiratori.h"
#include "tests/deskoutputs/registerfixture.h"
#include "tests/lists/listfixtures.h"
#include "tests/support/testenvironment.h"
#include "tools/frmcalendario.h"
#include "tools/frmguida.h"
#include "tools/helptopics.h"
#include "weapons/frmarmi.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {
void keep(const QImage& image, const char* name) {
    const QString folder = qEnvironmentVariable("RADAVADI_SCREENSHOTS");
    // Without the variable nothing is saved and the tests still make all their checks. Callers
    // come here after checking a picture, so one that failed is not written.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // The .png ending of the name selects the format. A failure here is recorded for the running
    // test but returns only from this function.
    QVERIFY(image.save(QDir(folder).filePath(QLatin1String(name))));
}

// How many different colours a part of the picture holds: artwork has many, an empty box one.
int colours(const QImage& image, const QRect& area) {
    // Looks at every second pixel in both directions, which is enough to tell artwork from a flat
    // box: an area of 328 by 160 takes 164 by 80 samples. The area is in image pixels and must lie
    // within the image.
    QSet<QRgb> seen;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

bool near(QColor a, QColor b) {
    // Each channel may differ by up to 11: against white, 244 passes and 243 does not.
    // Transparency is not compared.
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}
} // namespace

// The tests share one path: prepare the data, show a window, wait until it is exposed, grab it and
// count colours where a picture or a list should be. The thresholds are low on purpose, as they
// tell drawn from not drawn and do not compare with a stored image.
class TestScreenshots : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> env;

private slots:
    // Runs once, before any window is built, so that all of them are drawn under the same
    // application setup.
    void initTestCase() { PrepareApplication(*qApp); }
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void loginShowsItsPicture() {
        Shell shell;
        shell.start();
        QVERIFY(QTest::qWaitForWindowExposed(&shell.login()));
        const QImage login = shell.login().grab().toImage();
        // The grab is in device pixels; dividing by the ratio gives the window's own size, so this
        // also holds on a high-density screen.
        QCOMPARE(login.size() / login.devicePixelRatio(), QSize(388, 405));
        // The logo's place, written out in numbers: it starts 30 pixels from the left and is 328
        // wide, which leaves 30 on the right of the 388.
        QVERIFY(colours(login, QRect(30, 18, 328, 160)) > 8);
        keep(login, "login.png");
    }

    void startMenuShowsItsArtworkOnTheGradient() {
        TfrmAvvio menu;
        menu.resize(1016, 713);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // A fixed 32-bit format without transparency, so that the pixels read below compare
        // directly with plain colours.
        const QImage image = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(1016, 713));

        // The gradient runs from steel blue at the top to white at the bottom, around the panel.
        QVERIFY(near(image.pixelColor(2, 2), QColor(0x46, 0x82, 0xB4)));
        // Rows run from 0 to 712, so this one lies two above the last.
        QVERIFY(near(image.pixelColor(2, 710), Qt::white));
        // The panel is white between the pictures, and every picture is drawn.
        const QPoint panel = menu.findChild<QWidget*>(QStringLiteral("panContainer"))->pos();
        // pos() is relative to the panel's parent, so this point is right as long as the panel
        // sits directly in the menu.
        QVERIFY(near(image.pixelColor(panel + QPoint(497, 300)), Qt::white));
        for (const char* name : {"imgTiratori", "imgArmi", "btnTiratori", "btnArmi", "btnRegistro", "imgSito",
                                 "imgInfo", "btnBackup", "btnRipristina", "btnImporta"}) {
            const QWidget* picture = menu.findChild<QToolButton*>(QLatin1String(name));
            // mapTo() turns the button's own corner into the menu's coordinates, which are those
            // of the grab, however deeply the button is nested. More than four colours rules out a
            // blank button with a plain border.
            QVERIFY2(colours(image, QRect(picture->mapTo(&menu, QPoint(0, 0)), picture->size())) > 4, name);
        }
        keep(image, "avvio.png");

        // The bottom row alone, for the backup's pages: its two buttons, the import and the reminder.
        const QWidget* backup = menu.findChild<QToolButton*>(QStringLiteral("btnBackup"));
        // Takes the full width and 8 pixels more on each side of the button: for one at row 600
        // and 80 high, the strip starts at 592 and is 96 high, ending 8 rows below it.
        const QRect row(0, backup->mapTo(&menu, QPoint(0, 0)).y() - 8, image.width(), backup->height() + 16);
        const QImage strip = image.copy(row);
        QVERIFY(colours(strip, strip.rect()) > 8);
        keep(strip, "backup.png");
    }

    void perUseWindowsShowTheirPictures_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("help") << QStringLiteral("guida");
        QTest::newRow("information") << QStringLiteral("info");
        QTest::newRow("credits") << QStringLiteral("splash");
    }

    void perUseWindowsShowTheirPictures() {
        QFETCH(QString, window);
        std::unique_ptr<QDialog> dialog;
        if (window == QStringLiteral("guida")) {
            // Built under its own type because setTopic() is not part of QDialog, then moved into
            // the common pointer.
            auto help = std::make_unique<TfrmGuida>();
            help->setTopic(HelpTitle(HelpTopic::Overview), HelpText(HelpTopic::Overview));
            dialog = std::move(help);
        } else if (window == QStringLiteral("info")) {
            // The window names the program folder: a typical one reads better than a temporary path.
            ProgramFolder::setOverride(QStringLiteral("/home/poligono/Radavadi"));
            dialog = std::make_unique<TfrmInfo>();
        } else {
            dialog = std::make_unique<TfrmSplash>();
        }
        // show() and not exec(), which would block here until the dialog was closed.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QImage image = dialog->grab().toImage();
        const QLabel* logo = dialog->findChild<QLabel*>(QStringLiteral("imgLogo"));
        QVERIFY(colours(image, QRect(logo->mapTo(dialog.get(), QPoint(0, 0)), logo->size())) > 8);
        // The row's value gives the file name too: guida.png, info.png and splash.png.
        keep(image, qPrintable(window + QStringLiteral(".png")));
    }

    // The two editors with a card on screen: fields, toolbar pictures and the blank photo drawn.
    void editorsShowACard() {
        // Both cards exist in memory only and go straight to ShowCard(), so no archive has to be
        // written for this test.
        TSchedaTiratore shooter;
        shooter.setText(TSchedaTiratore::Tiratore, QStringLiteral("Rossi Mario"));
        shooter.setText(TSchedaTiratore::Sesso, QStringLiteral("M"));
        shooter.setText(TSchedaTiratore::Citta, QStringLiteral("Roma"));
        shooter.setText(TSchedaTiratore::Tessera, QStringLiteral("000123"));
        shooter.setText(TSchedaTiratore::Quota, QStringLiteral("120,00"));
        shooter.setText(TSchedaTiratore::FineTes, QStringLiteral("31/12/2026"));
        TSchedaArma weapon;
        weapon.setText(TSchedaArma::Munizioni, QStringLiteral("Pistola semiautomatica"));
        weapon.setText(TSchedaArma::Arma, QStringLiteral("Beretta 92 FS"));
        weapon.setText(TSchedaArma::Calibro, QStringLiteral("9x21"));
        weapon.setText(TSchedaArma::Proprietario, QStringLiteral("Rossi Mario"));
        weapon.setText(TSchedaArma::Prezzo, QStringLiteral("650,00"));
        weapon.setText(TSchedaArma::Segnala, QStringLiteral("S\u00EC"));

        TfrmTiratori shooters;
        TfrmArmi weapons;
        const std::pair<QWidget*, const char*> editors[] = {{&shooters, "tiratori"}, {&weapons, "armi"}};
        // A laptop's screen and a large one: on both the card stands centred on the background.
        for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
            // The same two editors serve both sizes, so the second round also checks that the card
            // is centred again after a window has grown.
            for (const auto& [editor, name] : editors) {
                // The width in the name keeps the sizes apart, as in tiratori-1366.png and
                // tiratori-1920.png.
                const QByteArray file = QByteArray(name) + '-' + QByteArray::number(screen.width()) + ".png";
                editor->setWindowState(Qt::WindowNoState);
                editor->resize(screen);
                editor->show();
                QVERIFY(QTest::qWaitForWindowExposed(editor));
                // The array holds plain widgets, so the address tells which editor this is and
                // which kind of card it takes.
                if (editor == &shooters)
                    shooters.ShowCard(1, shooter);
                else
                    weapons.ShowCard(1, weapon);
                // Lets pending layout and paint work finish, so the positions measured below are
                // the final ones.
                QApplication::processEvents();
                const QImage image = editor->grab().toImage();
                QCOMPARE(image.size(), editor->size());
                if (QGuiApplication::platformName() == u"windows") {
                    // Windows keeps a window and its title bar within the desktop: on a desktop no
                    // larger than the size asked, the window comes out smaller.
                    QVERIFY2(image.width() <= screen.width() && image.height() <= screen.height(), file);
                } else {
                    QCOMPARE(image.size(), screen);
                }
                const QWidget* photo = editor->findChild<QWidget*>(QStringLiteral("imgFoto"));
                QVERIFY2(colours(image, QRect(photo->mapTo(editor, QPoint(0, 0)), photo->size())) > 4, file);
                const QWidget* save = editor->findChild<QWidget*>(QStringLiteral("cmdSalva"));
                QVERIFY2(colours(image, QRect(save->mapTo(editor, QPoint(0, 0)), save->size())) > 4, file);
                const QWidget* card = editor->findChild<QWidget*>(QStringLiteral("panScheda"));
                const QRect area(card->mapTo(editor, QPoint(0, 0)), card->size());
                // Compares the free columns on both sides. A card 1240 wide in an image of 1920
                // starts at 340 and its last column is 1579; 1920 - 1 - 1579 is again 340. The 2
                // allows for rounding.
                QVERIFY2(qAbs(area.left() - (image.width() - 1 - area.right())) <= 2, file);
                QVERIFY2(area.width() <= 1240, file);
                // Down, it stands in the middle of the space between the toolbar and the status bar.
                const QWidget* toolbar = editor->findChild<QWidget*>(QStringLiteral("panStrumenti"));
                const QWidget* status = editor->findChild<QWidget*>(QStringLiteral("panInfo"));
                // Free rows between the toolbar's lower edge and the card's first row.
                const int above = area.top() - (toolbar->mapTo(editor, QPoint(0, 0)).y() + toolbar->height());
                // bottom() is the card's last row, not the one after it, hence the extra 1: with
                // the status bar at row 1000 and the card ending at 949, rows 950 to 999 are free,
                // which makes 50.
                const int below = status->mapTo(editor, QPoint(0, 0)).y() - area.bottom() - 1;
                QVERIFY2(qAbs(above - below) <= 20, file);
                keep(image, file.constData());
            }
        }
    }

    // The expiry board over a few cards: its title picture and its rows drawn.
    void boardShowsItsRows() {
        using S = TSchedaTiratore;
        // Builds one card from the few values that vary. The number serves twice: "123" gives the
        // membership number 000123 and the telephone 333 4512312. The name is read as UTF-8
        // because one of them has an accented letter.
        const auto card = [](const char* name, const char* certificate, const char* expiry,
                             const char* licence, const char* number, const char* email) {
            return Shooter({{S::Tiratore, QString::fromUtf8(name)},
                            {S::Studio, QString::fromLatin1(certificate)},
                            {S::FineTes, QString::fromLatin1(expiry)},
                            {S::FinePor, QString::fromLatin1(licence)},
                            {S::Tessera, QStringLiteral("000") + QLatin1String(number)},
                            {S::Cel, QStringLiteral("333 45") + QLatin1String(number) + QStringLiteral("12")},
                            {S::Email, QString::fromLatin1(email)}});
        };
        // The archive has to be on disk before the board is built over it.
        QVERIFY(WriteArchive(QList<S>{
            card("Rossi Mario", "20/12/2026", "31/12/2026", "05/01/2027", "123", "mario.rossi@esempio.it"),
            card("Bianchi Anna", "10/12/2026", "15/03/2027", "", "207", "anna.bianchi@esempio.it"),
            card("Esposito Nicolò", "01/05/2027", "03/01/2027", "14/12/2026", "311", ""),
            card("Verdi Luca", "12/01/2027", "30/06/2027", "01/09/2028", "342", "luca.verdi@esempio.it"),
            card("Colombo Sara", "28/12/2026", "28/12/2026", "10/01/2027", "415", "sara.colombo@esempio.it"),
        }));
        TfrmScadenzario board(nullptr, {});
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        const QImage image = board.grab().toImage();
        const QWidget* title = board.findChild<QLabel*>(QStringLiteral("imgTitolo"));
        QVERIFY(colours(image, QRect(title->mapTo(&board, QPoint(0, 0)), title->size())) > 8);
        const QWidget* rows = board.findChild<QWidget*>(QStringLiteral("grdScadenze"));
        QVERIFY(colours(image, QRect(rows->mapTo(&board, QPoint(0, 0)), rows->size())) > 8);
        keep(image, "scadenzario.png");
    }

    // The search over a few cards: the filters with a name typed, then the list it finds.
    void searchShowsItsFiltersAndItsList() {
        using S = TSchedaTiratore;
        QList<S> cards;
        for (const char* name : {"Rossi Mario", "Bianchi Anna", "Rossini Carla", "Verdi Luca", "Russo Paolo"})
            cards.append(Shooter({{S::Tiratore, QString::fromLatin1(name)},
                                  {S::Tessera, QStringLiteral("000") + QString::number(cards.size() + 120)},
                                  {S::Citta, QStringLiteral("Roma")}}));
        QVERIFY(WriteArchive(cards));
        TfrmTrovaTiratori search(nullptr, QStringLiteral("tiratori"), {}, {});
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        auto* name = search.findChild<QLineEdit*>(QStringLiteral("txtTiratore"));
        QVERIFY(name);
        // Typed in small letters and cut short, so that it fits the beginning of more than one
        // name.
        name->setText(QStringLiteral("ross"));
        const QImage filters = search.grab().toImage();
        const QWidget* picture = search.findChild<QWidget*>(QStringLiteral("imgIllustrazione"));
        QVERIFY(colours(filters, QRect(picture->mapTo(&search, QPoint(0, 0)), picture->size())) > 8);
        keep(filters, "trova.png");

        QTest::mouseClick(search.findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
        QApplication::processEvents();
        const QImage list = search.grab().toImage();
        // Looked up only after the search has run; it may come back null, which is why the next
        // check tests the pointer before using it.
        const QListView* rows = LinesView(search);
        QVERIFY(rows && rows->isVisible());
        // "ross" finds Rossi Mario and Rossini Carla; Russo Paolo differs at the second letter and
        // stays out.
        QCOMPARE(rows->model()->rowCount(), 2);
        QVERIFY(colours(list, QRect(rows->mapTo(&search, QPoint(0, 0)), rows->size())) > 4);
        keep(list, "elenco.png");
    }

    // The import screen with a members' sheet read: its columns matched and its preview drawn.
    void importShowsThePreview() {
        const QString path = env->file(QStringLiteral("soci.csv"));
        // Works on a copy in the test's own folder, so the fixture itself is never opened by the
        // screen.
        QVERIFY(QFile::copy(QStringLiteral(RADAVADI_TEST_FIXTURES "/import/soci.csv"), path));
        TfrmImporta screen(nullptr);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // Must come before the click: the name set here stands in for the choice a user would make
        // in the file dialog, which nobody could answer in a test.
        FileDialog::setNextFileName(path);
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdFile")), Qt::LeftButton);
        QApplication::processEvents();
        const auto* preview = screen.findChild<QTableWidget*>(QStringLiteral("tblAnteprima"));
        // Checked before the picture, because a table without rows could still show several
        // colours in its frame and headings.
        QCOMPARE(preview->rowCount(), 3);
        const QImage image = screen.grab().toImage();
        QVERIFY(colours(image, QRect(preview->mapTo(&screen, QPoint(0, 0)), preview->size())) > 4);
        keep(image, "importa.png");
    }

    // The weapons whose owner is not in order, over a card whose owner's licence has lapsed.
    void lapsedOwnersShowTheirRows() {
        using S = TSchedaTiratore;
        using A = TSchedaArma;
        // The owner's membership runs to 2030 but the other date passed on 10/01/2020, so that one
        // alone puts the first weapon on the list.
        QVERIFY(WriteArchive(QList<S>{Shooter({{S::Tiratore, QStringLiteral("Rossi Mario")},
                                               {S::FineTes, QStringLiteral("31/12/2030")},
                                               {S::FinePor, QStringLiteral("10/01/2020")}})}));
        // The second weapon's owner, Neri Franco, has no card among the shooters written above,
        // which is the other way for a weapon to be listed.
        QVERIFY(WriteArchive(QList<A>{Weapon({{A::Arma, QStringLiteral("Beretta 92 FS")},
                                              {A::Matricola, QStringLiteral("BER12345")},
                                              {A::Proprietario, QStringLiteral("Rossi Mario")}}),
                                      Weapon({{A::Arma, QStringLiteral("Glock 17")},
                                              {A::Matricola, QStringLiteral("GLK0042")},
                                              {A::Proprietario, QStringLiteral("Neri Franco")}})}));
        TfrmArmiNonInRegola lapsed(nullptr, {});
        lapsed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lapsed));
        const QImage image = lapsed.grab().toImage();
        const auto* rows = lapsed.findChild<QTableView*>(QStringLiteral("grdArmi"));
        QVERIFY(rows);
        // One row for the lapsed date and one for the owner without a card.
        QCOMPARE(rows->model()->rowCount(), 2);
        QVERIFY(colours(image, QRect(rows->mapTo(&lapsed, QPoint(0, 0)), rows->size())) > 4);
        keep(image, "nonregola.png");
    }

    // Two small windows of the renewal: the date picker and the print window of a shooter's card.
    void pickerAndPrintWindowShowTheirPictures() {
        TfrmCalendario picker(nullptr, QStringLiteral("tiratori_finetes"), {});
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        const QImage days = picker.grab().toImage();
        const QWidget* grid = picker.findChild<QWidget*>(QStringLiteral("calAppuntamenti"));
        // Only the grid of days is measured, so the window's title and buttons cannot make up for
        // an empty calendar.
        QVERIFY(colours(days, QRect(grid->mapTo(&picker, QPoint(0, 0)), grid->size())) > 4);
        keep(days, "calendario.png");

        TSchedaTiratore card;
        card.setText(TSchedaTiratore::Tiratore, QStringLiteral("Rossi Mario"));
        // The null image stands for a card without a photo.
        TfrmStampaTiratori print(nullptr, card, QImage());
        print.show();
        QVERIFY(QTest::qWaitForWindowExposed(&print));
        const QImage window = print.grab().toImage();
        // Here the whole window counts, not one control within it.
        QVERIFY(colours(window, window.rect()) > 8);
        keep(window, "stampa.png");
    }

    // The desk with two shooters on the range and one chosen: a valid certificate, a membership card
    // falling due and a lapsed licence.
    void deskShowsTheChosenShootersLights() {
        using S = TSchedaTiratore;
        // Against the day fixed below, 17/12/2026, the three dates fall into different cases:
        // 01/06/2027 is months away, 20/12/2026 is three days ahead and 10/12/2026 is a week past.
        QVERIFY(WriteArchive(QList<S>{Shooter({{S::Tiratore, QStringLiteral("Rossi Mario")},
                                               {S::Tessera, QStringLiteral("123")},
                                               {S::Studio, QStringLiteral("01/06/2027")},
                                               {S::FineTes, QStringLiteral("20/12/2026")},
                                               {S::FinePor, QStringLiteral("10/12/2026")}})}));
        {
            // The register lives in a block of its own, so this object is gone before the desk is
            // built and opens its own view of the entries.
            AttendanceRegister reg;
            reg.Open();
            // Both shooters get an entry and no exit, which keeps them on the range.
            AppendAt(reg, QDateTime(QDate(2026, 12, 17), QTime(9, 5)), EntryKind::Ingresso, 0,
                     MemberFields(QStringLiteral("Bianchi Anna"), QStringLiteral("87"),
                                  QStringLiteral("Carabina")));
            AppendAt(
                reg, QDateTime(QDate(2026, 12, 17), QTime(9, 40)), EntryKind::Ingresso, 0,
                MemberFields(QStringLiteral("Verdi Luca"), QStringLiteral("41"), QStringLiteral("Pistola")));
        }
        // The same day as the entries and later than both. It is set before the desk is built, so
        // what the window works out at its start already uses it.
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(10, 30)));
        TfrmRegistro desk(nullptr);
        desk.resize(1280, 800);
        desk.show();
        QVERIFY(QTest::qWaitForWindowExposed(&desk));
        auto* search = desk.findChild<QLineEdit*>(QStringLiteral("txtCerca"));
        // The digits are the membership number of the one card in the archive, so the search has a
        // single shooter to offer.
        QTest::keyClicks(search, QStringLiteral("123"));
        QTest::keyClick(search, Qt::Key_Down);
        // The focus is moved explicitly because the Return that chooses the candidate must reach
        // the list, not the search field.
        desk.findChild<QWidget*>(QStringLiteral("lstCandidati"))->setFocus();
        QTest::keyClick(desk.findChild<QWidget*>(QStringLiteral("lstCandidati")), Qt::Key_Return);
        // Applies the new layout at once instead of waiting for the event loop; otherwise the grab
        // could show the controls where they stood while the list was open.
        desk.layout()->activate(); // the list of candidates just closed
        const QImage image = desk.grab().toImage();
        for (const char* name :
             {"imgTitolo", "imgFoto", "imgLuceCertificato", "imgLuceTessera", "imgLucePorto"}) {
            const QWidget* picture = desk.findChild<QLabel*>(QLatin1String(name));
            // The second search takes a widget of any kind, for a picture that is not drawn by a
            // label.
            if (!picture)
                picture = desk.findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(colours(image, QRect(picture->mapTo(&desk, QPoint(0, 0)), picture->size())) > 2, name);
        }
        // Bianchi Anna and Verdi Luca; choosing Rossi Mario does not by itself put him among those
        // present.
        QCOMPARE(desk.findChild<QTableWidget*>(QStringLiteral("grdPresenti"))->rowCount(), 2);
        Clock::setFixed(QDateTime());
        keep(image, "registro.png");
    }

    // The window choosing the register's day or period, and the charts of a year's visits.
    void deskOutputsShowTheirWindows() {
        // Runs on across the months and is used three times: to spread days and disciplines, and
        // as the total that the charts must show.
        int visit = 0;
        {
            AttendanceRegister reg;
            reg.Open();
            // The repeated name is deliberate input for the charts: picked by visit % 4, it
            // receives about half of the visits, so the shares differ.
            const QString disciplines[] = {QStringLiteral("Pistola"), QStringLiteral("Carabina"),
                                           QStringLiteral("Pistola"), QStringLiteral("Tiro dinamico")};
            for (int month = 1; month <= 11; ++month) {
                // Gives from 3 to 9 visits a month, 8 in January, 3 in July and 9 in November, 69
                // in all. Days come from 1 + (visit * 5) % 28 and so stay within 1 to 28, valid in
                // February too; hours run from 9 to 16.
                for (int i = 0; i < 3 + (month * 5) % 7; ++i, ++visit)
                    AppendAt(reg, QDateTime(QDate(2026, month, 1 + (visit * 5) % 28), QTime(9 + i % 8, 0)),
                             EntryKind::Ingresso, 0,
                             MemberFields(QStringLiteral("Rossi Mario"), QStringLiteral("123"),
                                          disciplines[visit % 4]));
            }
        }
        // A day in December, after the last visit written, so the whole set lies in the past of
        // the year shown.
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(10, 30)));

        RegisterPeriodDialog period(nullptr, QStringLiteral("Stampa registro"), QStringLiteral("&Stampa"));
        period.show();
        QVERIFY(QTest::qWaitForWindowExposed(&period));
        const QImage days = period.grab().toImage();
        const QWidget* from = period.findChild<QWidget*>(QStringLiteral("txtDal"));
        QVERIFY(colours(days, QRect(from->mapTo(&period, QPoint(0, 0)), from->size())) > 2);
        keep(days, "periodo.png");

        // The dialog asks for a year through this function and does not open the register itself.
        // Each call opens it anew and reads from 1 January to 31 December, both given as the
        // limits of the period.
        AttendanceChartsDialog charts(nullptr, 2026, [](int year) {
            AttendanceRegister reg;
            reg.Open();
            return ReadRegisterPeriod(reg, QDate(year, 1, 1), QDate(year, 12, 31));
        });
        charts.show();
        QVERIFY(QTest::qWaitForWindowExposed(&charts));
        // Compares with the counter and not a fixed number, so changing the loops above does not
        // break this check.
        QCOMPARE(charts.lblTotale->text(), QStringLiteral("Visite nell'anno: %1").arg(visit));
        const QImage image = charts.grab().toImage();
        // Fetched through the dialog by kind of chart; its position is then mapped like that of
        // any other widget.
        const QWidget* chart = charts.chartView(VisitChart::ByMonth);
        QVERIFY(colours(image, QRect(chart->mapTo(&charts, QPoint(0, 0)), chart->size())) > 8);
        Clock::setFixed(QDateTime());
        keep(image, "grafici.png");
    }
};

QTEST_MAIN(TestScreenshots)
#include "test_screenshots.moc"
