/*
 * Checks how a PhotoBox scales its picture, how the photo buttons fill, save, clear and zoom it,
 * and how card photos go to and from the program folder. Each test that touches the disk or a
 * dialog builds a TestEnvironment first, then a BoxWindow, which holds the box and its buttons.
 * Answers for a file dialog or a modal window are queued before the click that opens it. The
 * failure tests share one rule: the box ends up on its blank picture and no message box appears.
 */
#include "common/programfolder.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "kit/photobox.h"
#include "kit/photos.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testenvironment.h"
#include "tools/frmzoom.h"
#include "tools/photobuttons.h"
#include "tools/photofiles.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QToolButton>

namespace {
// One flat colour, so reading a single pixel is enough to tell which picture is on screen.
QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A box the size of the shooter editor's, with a green blank picture, on a small window.
struct BoxWindow {
    QWidget window;
    // Members are built in the order they are declared, and the buttons need both the window and
    // the box, so this order must stay. The box is a child of the window, which deletes it.
    PhotoBox* box = new PhotoBox(&window, QStringLiteral("imgFoto"));
    PhotoButtons buttons = MakePhotoButtons(&window, &window, box);
    BoxWindow() {
        box->setGeometry(0, 0, 307, 394);
        box->setBlank(filled(QSize(307, 394), Qt::green));
        window.resize(400, 450);
    }
};

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY marks the test as failed but returns only from this helper, so the caller still
// runs on. The file is closed on return, so its bytes are on disk before anything reads them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The header of a BMP that claims 30,000 x 30,000 pixels of 24 bits (2.7 GB once decoded).
QByteArray hugeBmpHeader() {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 side = 30000;
    // Written raw because the stream's << operator would put a length in front of the two letters.
    out.writeRawData("BM", 2);
    // 54 is the 14-byte file header plus the 40-byte information header. The pixel size, 30,000 x
    // 30,000 x 3 = 2,700,000,000, fits an unsigned 32-bit number but not a signed one, so side has
    // to be unsigned. A row takes 90,000 bytes, a multiple of 4, and needs no padding.
    out << quint32(54 + side * side * 3) << quint32(0) << quint32(54);
    out << quint32(40) << qint32(side) << qint32(side) << quint16(1) << quint16(24) << quint32(0)
        << quint32(side * side * 3) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    // Only 4 KB of pixels follow, far fewer than the header announces.
    bytes.append(4096, '\0');
    return bytes;
}

// The first three bytes prove the content is JPEG whatever the file is called; the reader then
// confirms that Qt recognises it too.
bool isJpeg(const QString& path) {
    return fileBytes(path).startsWith("\xFF\xD8\xFF") && QImageReader(path).format() == "jpeg";
}
} // namespace

class TestPhoto : public QObject {
    Q_OBJECT
private slots:
    void boxDrawsScaledAndCentred_data();
    void boxDrawsScaledAndCentred();
    void cardPhotoRoundTrip_data();
    void cardPhotoRoundTrip();
    void photoFolderThatCannotBeMadeGivesTheBlank();
    void failedSaveKeepsTheOldPhoto();
    void unreadableFilesGiveTheBlank_data();
    void unreadableFilesGiveTheBlank();
    void loadButtonAsksForJpegOrBitmap();
    void saveButtonWritesAJpegCopy();
    void clearAndZoomButtons();
};

void TestPhoto::boxDrawsScaledAndCentred_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("drawn");
    // The height limits: 394 / 1600 gives a width of 295.5, cut to 295, and (307 - 295) / 2 leaves
    // 6 pixels on the left.
    QTest::newRow("portrait photo fills the height") << QSize(1200, 1600) << QRect(6, 0, 295, 394);
    // The width limits: 307 / 100 gives a height of 153.5, cut to 153, and (394 - 153) / 2 is cut
    // to 120 at the top.
    QTest::newRow("small landscape is enlarged") << QSize(100, 50) << QRect(0, 120, 307, 153);
    QTest::newRow("same size") << QSize(307, 394) << QRect(0, 0, 307, 394);
}

void TestPhoto::boxDrawsScaledAndCentred() {
    QFETCH(QSize, picture);
    QFETCH(QRect, drawn);
    BoxWindow form;
    form.box->setPicture(filled(picture, Qt::red));
    QCOMPARE(form.box->pictureRect(), drawn);
    QCOMPARE(form.box->picture().size(), picture); // the box keeps the picture's own resolution

    const QImage shown = form.box->grab().toImage();
    QCOMPARE(shown.pixelColor(drawn.center()), QColor(Qt::red));
    // One pixel in from the corner, so that the test does not hang on how the very edge is drawn.
    QCOMPARE(shown.pixelColor(drawn.topLeft() + QPoint(1, 1)), QColor(Qt::red));
    // A margin is only looked at where there is one, which also keeps the coordinate two pixels
    // outside from going below zero. The portrait row has side margins, the landscape row top
    // ones, the last row none.
    if (drawn.left() > 1)
        QVERIFY(shown.pixelColor(drawn.left() - 2, drawn.center().y()) != QColor(Qt::red));
    if (drawn.top() > 1)
        QVERIFY(shown.pixelColor(drawn.center().x(), drawn.top() - 2) != QColor(Qt::red));
}

void TestPhoto::cardPhotoRoundTrip_data() {
    QTest::addColumn<bool>("shooter");
    QTest::addColumn<QString>("file");
    QTest::newRow("shooter") << true << QStringLiteral("Anagrafica/Scheda_Tiratore_12.jpg");
    QTest::newRow("weapon") << false << QStringLiteral("Schedario/Arma_12.jpg");
}

void TestPhoto::cardPhotoRoundTrip() {
    QFETCH(bool, shooter);
    QFETCH(QString, file);
    TestEnvironment env;
    // The shooter and weapon functions have the same signatures, so one body tests both pairs.
    const auto load = shooter ? LoadShooterPhoto : LoadWeaponPhoto;
    const auto save = shooter ? SaveShooterPhoto : SaveWeaponPhoto;
    BoxWindow form;

    // No photo yet: the folder is made anyway and the box shows the blank picture.
    form.box->setPicture(filled(QSize(10, 10), Qt::blue));
    // The box was given a blue picture first, so a blank afterwards can only come from this load.
    load(*form.box, QStringLiteral("12"));
    QVERIFY(QFileInfo(env.file(file)).dir().exists());
    QVERIFY(form.box->showsBlank());

    form.box->setPicture(filled(QSize(1200, 1600), Qt::blue));
    // Blanks around the number are dropped: " 12 " must write the same file as "12".
    save(*form.box, QStringLiteral(" 12 "));
    QVERIFY(isJpeg(env.file(file)));
    // The file has the photo's own resolution, not the 307 x 394 of the box.
    QCOMPARE(QImageReader(env.file(file)).size(), QSize(1200, 1600));

    // A second box has never held the photo, so what it shows must have come from the file.
    BoxWindow other;
    load(*other.box, QStringLiteral("12"));
    QVERIFY(!other.box->showsBlank());
    QCOMPARE(other.box->picture().size(), QSize(1200, 1600));

    // The blank picture is saved like any photo.
    other.box->showBlank();
    // The size on disk falls from 1200 x 1600 to the blank's 307 x 394, which proves the old photo
    // was replaced.
    save(*other.box, QStringLiteral("12"));
    QCOMPARE(QImageReader(env.file(file)).size(), QSize(307, 394));

    // A removed photo file shows the blank picture again.
    QVERIFY(QFile::remove(env.file(file)));
    load(*form.box, QStringLiteral("12"));
    QVERIFY(form.box->showsBlank());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestPhoto::photoFolderThatCannotBeMadeGivesTheBlank() {
    TestEnvironment env;
    writeFile(env.file(QStringLiteral("file")), "not a folder");
    // The program folder is placed below a regular file, so neither it nor a photo folder inside
    // it can be created.
    ProgramFolder::setOverride(env.file(QStringLiteral("file/program")));
    BoxWindow form;
    form.box->setPicture(filled(QSize(50, 60), Qt::blue));
    SaveShooterPhoto(*form.box, QStringLiteral("3"));
    QVERIFY(form.box->showsBlank());
    // The failed save has already blanked the box, so it needs a picture again for the load to be
    // tested by itself.
    form.box->setPicture(filled(QSize(50, 60), Qt::blue));
    LoadWeaponPhoto(*form.box, QStringLiteral("3"));
    QVERIFY(form.box->showsBlank());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestPhoto::failedSaveKeepsTheOldPhoto() {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    TestEnvironment env;
    BoxWindow form;
    // A busy pattern compresses badly, which keeps the JPEG far above the 2,048-byte limit used
    // below. At x = 40, y = 20, for instance, the colour is (24, 4, 32).
    QImage noise(600, 800, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
    }
    form.box->setPicture(noise);
    SaveShooterPhoto(*form.box, QStringLiteral("4"));
    const QString path = env.file(QStringLiteral("Anagrafica/Scheda_Tiratore_4.jpg"));
    const QByteArray saved = fileBytes(path);
    // Guards the test's own premise: a file that fitted within the limit would be saved without
    // any failure.
    QVERIFY(saved.size() > 8192);

    // The disk takes 2 KB and refuses the rest.
    form.box->setPicture(noise.mirrored(true, false));
    {
        // The inner braces end this object's life right after the save, so the checks below run
        // without it.
        FileSizeLimit full(2048);
        SaveShooterPhoto(*form.box, QStringLiteral("4"));
    }
    QVERIFY(form.box->showsBlank());
    // Byte for byte the first save. Writing straight over the old file would have cut it short
    // once the limit was reached.
    QCOMPARE(fileBytes(path), saved);
    QCOMPARE(QDir(env.file(QStringLiteral("Anagrafica"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Scheda_Tiratore_4.jpg")}); // no temporary file left
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestPhoto::unreadableFilesGiveTheBlank_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text named .jpg") << QByteArray("this is no picture at all\n");
    QTest::newRow("empty file") << QByteArray();
    // The length is given because the fifth byte is zero: without it the array would end after
    // four bytes instead of ten.
    QTest::newRow("truncated jpeg") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
    QTest::newRow("30000 x 30000 bitmap") << hugeBmpHeader();
}

void TestPhoto::unreadableFilesGiveTheBlank() {
    QFETCH(QByteArray, content);
    TestEnvironment env;
    const QString path = env.file(QStringLiteral("bad.jpg"));
    writeFile(path, content);
    BoxWindow form;
    form.box->setPicture(filled(QSize(40, 40), Qt::blue));
    // The path the next file dialog will return; it must be set before the click.
    FileDialog::setNextFileName(path);
    form.buttons.btnCaricaFoto->click();
    QVERIFY(form.box->showsBlank());
    // The blank's size, not the 40 x 40 of the picture that was there, so a failed load does not
    // keep the old photo.
    QCOMPARE(form.box->picture().size(), QSize(307, 394));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestPhoto::loadButtonAsksForJpegOrBitmap() {
    TestEnvironment env;
    const QString bmp = env.file(QStringLiteral("ritratto.bmp"));
    QVERIFY(filled(QSize(120, 160), Qt::blue).save(bmp, "BMP"));
    BoxWindow form;

    FileDialog::setNextFileName(bmp);
    form.buttons.btnCaricaFoto->click();
    QCOMPARE(form.box->picture().size(), QSize(120, 160));
    QVERIFY(!form.box->showsBlank());
    const FileDialogRequest request = FileDialog::requests().constLast();
    QVERIFY(!request.save);
    QCOMPARE(request.title, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."));
    QCOMPARE(request.filters, QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));

    FileDialog::setNextFileName(QString()); // cancelled: nothing changes
    form.buttons.btnCaricaFoto->click();
    QCOMPARE(form.box->picture().size(), QSize(120, 160));
    QVERIFY(!QDir(env.folder()).exists(QStringLiteral("Anagrafica"))); // nothing written until a save
}

void TestPhoto::saveButtonWritesAJpegCopy() {
    TestEnvironment env;
    BoxWindow form;
    form.box->setPicture(filled(QSize(1200, 1600), Qt::blue));
    FileDialog::setNextFileName(env.file(QStringLiteral("Ritratto")));
    form.buttons.btnSalvaFoto->click();
    // The name was chosen without an extension, and the file is expected with .jpg added.
    const QString written = env.file(QStringLiteral("Ritratto.jpg"));
    QVERIFY(isJpeg(written));
    QCOMPARE(QImageReader(written).size(), QSize(1200, 1600));
    const FileDialogRequest request = FileDialog::requests().constLast();
    QVERIFY(request.save);
    QCOMPARE(request.title,
             QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(request.filters, QStringLiteral("File Jpeg (*.jpg)"));
    QCOMPARE(request.proposedName, QStringLiteral("Foto.jpg"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("jpg"));
    QVERIFY(request.confirmOverwrite);

    // A place that cannot be written: the blank picture, and no message.
    writeFile(env.file(QStringLiteral("file")), "x");
    // "file" is a regular file, so nothing can be created beneath it and the save must fail.
    FileDialog::setNextFileName(env.file(QStringLiteral("file/Foto.jpg")));
    form.buttons.btnSalvaFoto->click();
    QVERIFY(form.box->showsBlank());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestPhoto::clearAndZoomButtons() {
    TestEnvironment env;
    BoxWindow form;
    form.box->setPicture(filled(QSize(640, 480), Qt::blue));
    QImage zoomed;
    // Queued before the click, because the zoom window is modal and the handler is what closes it.
    // The picture is copied out here, as the dialog may be gone once the click returns.
    Modal::pushHandler([&](QDialog& dialog) {
        QVERIFY(qobject_cast<TfrmZoom*>(&dialog));
        zoomed = dialog.findChild<PhotoBox*>()->picture();
        dialog.accept();
    });
    form.buttons.btnZoomFoto->click();
    // No handler left means the zoom window really opened and used it.
    QCOMPARE(Modal::pendingHandlers(), 0);
    QCOMPARE(zoomed.size(), QSize(640, 480));

    form.buttons.btnCancFoto->click();
    QVERIFY(form.box->showsBlank());
    // Green is the colour BoxWindow gave its blank, so the blue photo is gone from the box.
    QCOMPARE(form.box->picture().pixelColor(5, 5), QColor(Qt::green));
}

QTEST_MAIN(TestPhoto)
#include "test_photo.moc"
