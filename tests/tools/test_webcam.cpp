// The webcam screen with a camera that notifies frames from its own thread: the live picture,
// capture, save, import into the shooter's photo box, and the camera stopped whenever the screen
// closes.

#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "kit/photobox.h"
#include "tests/support/testenvironment.h"
#include "tests/tools/fakecamera.h"
#include "tools/frmwebcam.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <optional>

namespace {
QImage frame(QColor colour, QSize size = QSize(640, 480)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Waits, without letting the user-interface thread run, until the camera's thread is inside a
// notification.
// Waits, without running the user-interface thread's events, until the camera's thread has
// returned from `count` notifications; false when it stays tied up.
bool waitUntilNotified(const FakeCamera& camera, int count) {
    QDeadlineTimer deadline(5000);
    while (camera.notified() < count && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    return camera.notified() >= count;
}

// The screen as the shooter editor opens it, with what its photo box received.
struct Opened {
    explicit Opened(const QString& tag = QStringLiteral("euro_01"), CameraService* cam = nullptr)
        : screen(
              nullptr, tag, [this](const QImage& picture) { imported = picture; }, cam) {
        screen.show();
    }
    PhotoBox* box(const char* name) { return screen.findChild<PhotoBox*>(QString::fromLatin1(name)); }
    QImage live() { return box("imgCamera")->picture(); }
    QImage captured() { return box("imgTarget")->picture(); }
    QImage placeholder() { return box("imgBianco")->picture(); }
    void click(const char* name) {
        QTest::mouseClick(screen.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }

    std::optional<QImage> imported;
    TfrmWebCam screen;
};
} // namespace

class TestWebCam : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheCameraOffAndThePlaceholders();
    void liveFramesComeFromTheCameraThreadAndTheLatestWins();
    void captureCopiesTheLivePicture();
    void stoppingDropsAFrameNotShownYet();
    void importHandsTheCapturedPictureToTheShooterPhoto_data();
    void importHandsTheCapturedPictureToTheShooterPhoto();
    void save_data();
    void save();
    void closingInAnyWayStopsTheCamera();
    void withoutACameraThePlaceholderStays();
};

void TestWebCam::opensWithTheCameraOffAndThePlaceholders() {
    TestEnvironment env;
    FakeCamera camera;
    Opened opened(QStringLiteral("euro_01"), &camera);
    QCOMPARE(opened.screen.windowTitle(), QStringLiteral(" Cattura foto con webcam"));
    QCOMPARE(opened.screen.size(), QSize(807, 405));
    QCOMPARE(opened.box("imgCamera")->size(), QSize(366, 274));
    QCOMPARE(opened.box("imgTarget")->size(), QSize(366, 274));
    const QStringList buttons = {u"btnAccendi"_qs,         u"btnSpegni"_qs,      u"btnCattura"_qs,
                                 u"btnSalvaFotogramma"_qs, u"btnImportaFoto"_qs, u"btnClose"_qs};
    const QStringList texts = {u"Accendi webcam"_qs,      u"Spegni webcam"_qs,          u"Cattura foto"_qs,
                               u"Salva foto su disco"_qs, u"Importa foto in scheda"_qs, u"Annulla"_qs};
    for (qsizetype i = 0; i < buttons.size(); ++i)
        QCOMPARE(opened.screen.findChild<QPushButton*>(buttons.at(i))->text(), texts.at(i));
    QCOMPARE(opened.screen.findChild<QLabel*>(u"lblMemory"_qs)->text(), QStringLiteral("euro_01"));
    QVERIFY(!opened.screen.findChild<QLabel*>(u"lblMemory"_qs)->isVisible());
    QVERIFY(!opened.box("imgBianco")->isVisible());

    QCOMPARE(camera.startRequests(), 0);
    QVERIFY(camera.hasHandler());
    QVERIFY(!opened.placeholder().isNull());
    QCOMPARE(opened.live(), opened.placeholder());
    QVERIFY(!opened.captured().isNull());
    QVERIFY(opened.captured() != opened.placeholder());
}

void TestWebCam::liveFramesComeFromTheCameraThreadAndTheLatestWins() {
    TestEnvironment env;
    FakeCamera camera;
    Opened opened(QStringLiteral("euro_01"), &camera);
    opened.click("btnAccendi");
    QVERIFY(camera.running());

    // The camera's thread never waits for the screen: three frames are notified while the
    // user-interface thread is busy elsewhere, and nothing on screen changed yet.
    const QImage red = frame(Qt::red);
    const QImage blue = frame(Qt::blue, QSize(320, 240));
    camera.push(red);
    camera.push(frame(Qt::green));
    camera.push(blue);
    QVERIFY(waitUntilNotified(camera, 3));
    QCOMPARE(opened.live(), opened.placeholder());
    QVERIFY(camera.notifyingThread() != std::thread::id());
    QVERIFY(camera.notifyingThread() != std::this_thread::get_id());

    // When the screen gets to it, the latest frame is the one shown, at its own size.
    QCoreApplication::processEvents();
    QCOMPARE(opened.live(), blue);

    camera.push(red);
    QTRY_COMPARE(opened.live(), red);
}

void TestWebCam::captureCopiesTheLivePicture() {
    TestEnvironment env;
    FakeCamera camera;
    Opened opened(QStringLiteral("euro_01"), &camera);
    // Before any frame the webcam placeholder is what there is to capture.
    opened.click("btnCattura");
    QCOMPARE(opened.captured(), opened.placeholder());

    opened.click("btnAccendi");
    const QImage green = frame(Qt::green);
    camera.push(green);
    QTRY_COMPARE(opened.live(), green);
    opened.click("btnCattura");
    QCOMPARE(opened.captured(), green);
    QVERIFY(camera.running()); // a copy: the live picture goes on

    // After "Spegni webcam" the last frame stays and is what gets captured.
    opened.click("btnSpegni");
    QVERIFY(!camera.running());
    camera.push(frame(Qt::yellow));
    QCoreApplication::processEvents();
    QCOMPARE(opened.live(), green);
    opened.click("btnCattura");
    QCOMPARE(opened.captured(), green);
    // Stopping again does nothing.
    opened.click("btnSpegni");
    QCOMPARE(camera.stops(), 1);
}

void TestWebCam::stoppingDropsAFrameNotShownYet() {
    TestEnvironment env;
    FakeCamera camera;
    Opened opened(QStringLiteral("euro_01"), &camera);
    opened.click("btnAccendi");
    camera.push(frame(Qt::red));
    QVERIFY(waitUntilNotified(camera, 1));
    // Stopped before the screen showed it: the frame is dropped.
    opened.click("btnSpegni");
    QVERIFY(!camera.running());
    QCoreApplication::processEvents();
    QCOMPARE(opened.live(), opened.placeholder());

    // Turned on again, frames flow as before.
    opened.click("btnAccendi");
    const QImage blue = frame(Qt::blue);
    camera.push(blue);
    QTRY_COMPARE(opened.live(), blue);
}

void TestWebCam::importHandsTheCapturedPictureToTheShooterPhoto_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("capture");
    QTest::addColumn<bool>("handed");
    QTest::newRow("captured frame") << u"euro_01"_qs << true << true;
    QTest::newRow("tag with blanks") << u" euro_01 "_qs << true << true;
    QTest::newRow("nothing captured") << u"euro_01"_qs << false << true;
    QTest::newRow("another tag") << u"tiratori"_qs << true << false;
    QTest::newRow("empty tag") << QString() << true << false;
}

void TestWebCam::importHandsTheCapturedPictureToTheShooterPhoto() {
    QFETCH(QString, tag);
    QFETCH(bool, capture);
    QFETCH(bool, handed);
    TestEnvironment env;
    FakeCamera camera;
    Opened opened(tag, &camera);
    const QImage photoPlaceholder = opened.captured();
    opened.click("btnAccendi");
    const QImage red = frame(Qt::red);
    camera.push(red);
    QTRY_COMPARE(opened.live(), red);
    if (capture)
        opened.click("btnCattura");
    opened.click("btnImportaFoto");

    QVERIFY(!camera.running());
    QCOMPARE(opened.screen.isVisible(), !handed);
    if (!handed) {
        QVERIFY(!opened.imported);
        return;
    }
    QVERIFY(opened.imported);
    QCOMPARE(*opened.imported, capture ? red : photoPlaceholder);
    QCOMPARE(opened.screen.result(), int(QDialog::Accepted));
}

void TestWebCam::save_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("jpeg") << u"Foto.jpg"_qs << u"Foto.jpg"_qs << QByteArray("jpeg");
    QTest::newRow("name without extension") << u"Ritratto"_qs << u"Ritratto.jpg"_qs << QByteArray("jpeg");
    QTest::newRow("another image format") << u"ritratto.png"_qs << u"ritratto.png"_qs << QByteArray("png");
    QTest::newRow("no image format") << u"ritratto.xyz"_qs << QString() << QByteArray();
    QTest::newRow("missing folder") << u"nessuna/Foto.jpg"_qs << QString() << QByteArray();
}

void TestWebCam::save() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    TestEnvironment env;
    FakeCamera camera;
    Opened opened(QStringLiteral("euro_01"), &camera);
    opened.click("btnAccendi");
    const QImage red = frame(Qt::red, QSize(320, 240));
    camera.push(red);
    QTRY_COMPARE(opened.live(), red);
    opened.click("btnCattura");

    FileDialog::setNextFileName(env.file(chosen));
    opened.click("btnSalvaFotogramma");
    QCOMPARE(FileDialog::requests().size(), 1);
    const FileDialogRequest request = FileDialog::requests().constFirst();
    QVERIFY(request.save);
    QCOMPARE(request.title,
             QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(request.filters, QStringLiteral("File Jpeg (*.jpg)"));
    QCOMPARE(request.proposedName, QStringLiteral("Foto.jpg"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("jpg"));
    QVERIFY(request.confirmOverwrite);
    QVERIFY(MessageBox::shown().isEmpty());

    if (written.isEmpty()) {
        QVERIFY(!QFileInfo::exists(env.file(chosen)));
        QCOMPARE(opened.captured(), opened.placeholder());
        return;
    }
    QImageReader reader(env.file(written));
    QCOMPARE(reader.format(), format);
    const QImage saved = reader.read();
    QCOMPARE(saved.size(), QSize(320, 240));
    QCOMPARE(QColor(saved.pixel(160, 120)).red(), 254 + (format == "png")); // JPEG may shift by one
    QCOMPARE(opened.captured(), red);
}

void TestWebCam::closingInAnyWayStopsTheCamera() {
    TestEnvironment env;
    FakeCamera camera;
    {
        Opened opened(QStringLiteral("euro_01"), &camera);
        opened.click("btnAccendi");
        opened.click("btnClose");
        QVERIFY(!camera.running());
        QVERIFY(!opened.screen.isVisible());
        QCOMPARE(opened.screen.result(), int(QDialog::Rejected));
        QVERIFY(!opened.imported);

        opened.screen.show();
        opened.click("btnAccendi");
        QTest::keyClick(&opened.screen, Qt::Key_Escape);
        QVERIFY(!camera.running());

        opened.click("btnAccendi");
        QVERIFY(camera.running());
    }
    // Discarding the screen stops the camera and lets go of it.
    QVERIFY(!camera.running());
    QVERIFY(!camera.hasHandler());
    QCOMPARE(camera.stops(), 3);
}

void TestWebCam::withoutACameraThePlaceholderStays() {
    TestEnvironment env;
    FakeCamera absent(false);
    Opened opened(QStringLiteral("euro_01"), &absent);
    opened.click("btnAccendi");
    QCOMPARE(absent.startRequests(), 1);
    QCOMPARE(opened.live(), opened.placeholder());

    // The system's own camera: on a machine without one, nothing happens and nothing is said.
    Opened system;
    system.click("btnAccendi");
    QCoreApplication::processEvents();
    system.click("btnCattura");
    system.click("btnSpegni");
    QCOMPARE(system.captured(), system.placeholder());
    QVERIFY(MessageBox::shown().isEmpty());
}

QTEST_MAIN(TestWebCam)
#include "test_webcam.moc"
