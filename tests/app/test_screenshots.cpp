// The login and the start menu as the user sees them, drawn headless. The pictures must really be
// on screen; when RADAVADI_SCREENSHOTS names a folder, the grabs are saved there as PNG files
// (the README's pictures are made this way).

#include "app/frmavvio.h"
#include "app/frminfo.h"
#include "app/frmpassword.h"
#include "app/frmsplash.h"
#include "app/shell.h"
#include "app/startup.h"
#include "common/programfolder.h"
#include "shooters/frmtiratori.h"
#include "tests/support/testenvironment.h"
#include "tools/frmguida.h"
#include "tools/helptopics.h"
#include "weapons/frmarmi.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {
void keep(const QImage& image, const char* name) {
    const QString folder = qEnvironmentVariable("RADAVADI_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(image.save(QDir(folder).filePath(QLatin1String(name))));
}

// How many different colours a part of the picture holds: artwork has many, an empty box one.
int colours(const QImage& image, const QRect& area) {
    QSet<QRgb> seen;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

bool near(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}
} // namespace

class TestScreenshots : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> env;

private slots:
    void initTestCase() { PrepareApplication(*qApp); }
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void loginShowsItsPicture() {
        Shell shell;
        shell.start();
        QVERIFY(QTest::qWaitForWindowExposed(&shell.login()));
        const QImage login = shell.login().grab().toImage();
        QCOMPARE(login.size() / login.devicePixelRatio(), QSize(388, 405));
        QVERIFY(colours(login, QRect(30, 18, 328, 160)) > 8);
        keep(login, "login.png");
    }

    void startMenuShowsItsArtworkOnTheGradient() {
        TfrmAvvio menu;
        menu.resize(1016, 713);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QImage image = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(1016, 713));

        // The gradient runs from steel blue at the top to white at the bottom, around the panel.
        QVERIFY(near(image.pixelColor(2, 2), QColor(0x46, 0x82, 0xB4)));
        QVERIFY(near(image.pixelColor(2, 710), Qt::white));
        // The panel is white between the pictures, and every picture is drawn.
        const QPoint panel = menu.findChild<QWidget*>(QStringLiteral("panContainer"))->pos();
        QVERIFY(near(image.pixelColor(panel + QPoint(497, 300)), Qt::white));
        for (const char* name : {"imgTiratori", "imgArmi", "btnTiratori", "btnArmi", "imgSito", "imgInfo",
                                 "btnBackup", "btnRipristina"}) {
            const QWidget* picture = menu.findChild<QToolButton*>(QLatin1String(name));
            QVERIFY2(colours(image, QRect(picture->mapTo(&menu, QPoint(0, 0)), picture->size())) > 4, name);
        }
        keep(image, "avvio.png");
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
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QImage image = dialog->grab().toImage();
        const QLabel* logo = dialog->findChild<QLabel*>(QStringLiteral("imgLogo"));
        QVERIFY(colours(image, QRect(logo->mapTo(dialog.get(), QPoint(0, 0)), logo->size())) > 8);
        keep(image, qPrintable(window + QStringLiteral(".png")));
    }

    // The two editors with a card on screen: fields, toolbar pictures and the blank photo drawn.
    void editorsShowACard() {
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
        const std::pair<QWidget*, const char*> editors[] = {{&shooters, "tiratori.png"},
                                                            {&weapons, "armi.png"}};
        for (const auto& [editor, file] : editors) {
            editor->setWindowState(Qt::WindowNoState);
            editor->resize(1016, 713);
            editor->show();
            QVERIFY(QTest::qWaitForWindowExposed(editor));
            if (editor == &shooters)
                shooters.ShowCard(1, shooter);
            else
                weapons.ShowCard(1, weapon);
            const QImage image = editor->grab().toImage();
            const QWidget* photo = editor->findChild<QWidget*>(QStringLiteral("imgFoto"));
            QVERIFY2(colours(image, QRect(photo->mapTo(editor, QPoint(0, 0)), photo->size())) > 4, file);
            const QWidget* save = editor->findChild<QWidget*>(QStringLiteral("cmdSalva"));
            QVERIFY2(colours(image, QRect(save->mapTo(editor, QPoint(0, 0)), save->size())) > 4, file);
            keep(image, file);
        }
    }
};

QTEST_MAIN(TestScreenshots)
#include "test_screenshots.moc"
