/*
 * Opens the zoom window on a photo and checks its layout and how it closes. The first test waits
 * until the maximised window is on screen, then measures the panel, the PhotoBox in it and the
 * drawn picture against the screen size. The second clicks either the picture or the panel and
 * expects the dialog to end as accepted.
 */
#include "kit/photobox.h"
#include "tests/support/testenvironment.h"
#include "tools/frmzoom.h"

#include <QFrame>
#include <QScreen>
#include <QTest>

class TestZoom : public QObject {
    Q_OBJECT
private slots:
    void showsThePictureAsLargeAsTheScreenAllows();
    void aClickClosesIt_data();
    void aClickClosesIt();
};

void TestZoom::showsThePictureAsLargeAsTheScreenAllows() {
    TestEnvironment env;
    QWidget owner;
    QImage photo(1200, 1600, QImage::Format_RGB32);
    photo.fill(Qt::red);
    TfrmZoom zoom(&owner, photo);
    zoom.show();
    // The sizes below are only final once the maximised window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&zoom));
    QCOMPARE(zoom.windowTitle(), QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
    QVERIFY(zoom.windowState() & Qt::WindowMaximized);

    const QSize screen = zoom.screen()->size();
    // On a 1920 x 1080 screen this gives an area of 1860 x 990.
    const QSize area(screen.width() - 60, screen.height() - 90);
    auto* picture = zoom.findChild<PhotoBox*>();
    auto* panel = zoom.findChild<QFrame*>(QStringLiteral("panZoom"));
    QVERIFY(picture && panel);
    QCOMPARE(panel->size(), area);
    QCOMPARE(picture->size(), area);
    // Centred to the pixel: when the window and the area differ by an odd count, one margin is a
    // pixel wider (Windows' maximised window is as high as its screen less the taskbar and title).
    const QRect box = panel->geometry();
    // QRect's right() is the last pixel inside, hence the - 1. In a window 1920 wide, a panel from
    // 30 to 1889 has 30 pixels on both sides.
    QVERIFY2(qAbs(box.left() - (zoom.width() - 1 - box.right())) <= 1, "left and right margins");
    QVERIFY2(qAbs(box.top() - (zoom.height() - 1 - box.bottom())) <= 1, "top and bottom margins");
    QCOMPARE(picture->picture().size(), QSize(1200, 1600));
    // Fills the height of the area, keeping the proportions, centred across it.
    const QRect drawn = picture->pictureRect();
    QCOMPARE(drawn.height(), area.height());
    // Whole-number division, as in 990 x 1200 / 1600 = 742. It assumes an area at least three
    // quarters as wide as it is high.
    QCOMPARE(drawn.width(), area.height() * 1200 / 1600);
    QCOMPARE(drawn.center().x(), picture->rect().center().x());
}

void TestZoom::aClickClosesIt_data() {
    QTest::addColumn<bool>("onPanel");
    QTest::newRow("picture") << false;
    QTest::newRow("panel") << true;
}

void TestZoom::aClickClosesIt() {
    QFETCH(bool, onPanel);
    TestEnvironment env;
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    TfrmZoom zoom(nullptr, photo);
    zoom.show();
    QVERIFY(QTest::qWaitForWindowExposed(&zoom));
    // The cast gives both branches the type QWidget*.
    QWidget* target = onPanel ? static_cast<QWidget*>(zoom.findChild<QFrame*>(QStringLiteral("panZoom")))
                              : zoom.findChild<PhotoBox*>();
    // The picture is as large as the panel, but QTest sends the click straight to the widget it is
    // given, so the panel's own handling is tested as well.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!zoom.isVisible());
    QCOMPARE(zoom.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestZoom)
#include "test_zoom.moc"
