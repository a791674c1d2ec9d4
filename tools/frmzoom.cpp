/*
 * Shows one picture in a panel centred on a maximised modal window. The panel takes its size from
 * the screen but its position from the window, so placePicture runs in the constructor and again
 * on each resize and show. Clicks on the picture arrive as a signal, and releases on the panel
 * through the event filter; both accept the dialog.
 */
#include "tools/frmzoom.h"

#include "kit/photobox.h"
#include "kit/toolwindow.h"

#include <QFrame>
#include <QKeyEvent>
#include <QScreen>

TfrmZoom::TfrmZoom(QWidget* owner, const QImage& picture)
    : QDialog(owner), m_panel(new QFrame(this)), m_picture(new PhotoBox(m_panel, QStringLiteral("imgZoom"))) {
    setObjectName(QStringLiteral("TfrmZoom"));
    setWindowTitle(QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
    // This replaces all the flags QDialog had set, so every title-bar button that is wanted must
    // be listed.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    setModal(true);
    resize(1016, 713);

    m_panel->setObjectName(QStringLiteral("panZoom"));
    m_panel->installEventFilter(this);
    m_picture->setPicture(picture);
    m_picture->setAccessibleName(QStringLiteral("Foto ingrandita"));
    m_picture->setAccessibleDescription(windowTitle().trimmed());
    m_picture->setCursor(Qt::PointingHandCursor);
    connect(m_picture, &PhotoBox::clicked, this, &QDialog::accept);
    placePicture();
}

QSize TfrmZoom::pictureAreaSize() const {
    // A 1920 by 1080 screen gives 1860 by 990; with no screen, 1024 by 768 is assumed, giving 964
    // by 678. Neither side falls below 1.
    const QScreen* shownOn = screen();
    const QSize screenSize = shownOn ? shownOn->size() : QSize(1024, 768);
    return QSize(std::max(1, screenSize.width() - 60), std::max(1, screenSize.height() - 90));
}

void TfrmZoom::placePicture() {
    const QSize area = pictureAreaSize();
    // The offsets are negative while the window is smaller than the area: at 1016 wide, an area
    // 1860 wide starts at -422.
    m_panel->setGeometry(QRect(QPoint((width() - area.width()) / 2, (height() - area.height()) / 2), area));
    m_picture->setGeometry(QRect(QPoint(0, 0), area));
}

bool TfrmZoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_panel && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmZoom::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        accept();
        return;
    // Escape goes to QDialog, which rejects, whereas the keys above accept.
    default:
        QDialog::keyPressEvent(event);
    }
}

void TfrmZoom::paintEvent(QPaintEvent*) {
    PaintSteelGradient(*this);
}

void TfrmZoom::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placePicture();
}

void TfrmZoom::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    placePicture();
}
