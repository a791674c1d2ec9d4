#pragma once
// Small parts the start menu and the help, information and credits windows share: pictures drawn
// from our SVG artwork, pictures that act as buttons, and underlined link texts that turn orange
// while pressed. (Window placement and the gradient are in toolwindow.h.)

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// The resource's bytes (an empty array when it is missing).
QByteArray ReadResource(const QString& path);
// Draws SVG bytes (for pictures that carry a text known only at run time) at the given size, sharp
// on the screen of the given widget.
QPixmap RenderSvg(const QByteArray& svg, QSize size, const QWidget* onScreenOf);

// A decorative picture: no accessible name, never focused.
QLabel* MakePicture(QWidget* parent, const QString& objectName, const QPixmap& picture);
QLabel* MakePicture(QWidget* parent, const QString& objectName, const QString& svgPath, QSize size);

// A picture that acts as a button: reachable with Tab, pressed with Space, hand cursor, and the
// short text a screen reader says (also its tooltip).
QToolButton* MakePictureButton(QWidget* parent, const QString& objectName, const QPixmap& picture,
                               const QString& accessibleName);
QToolButton* MakePictureButton(QWidget* parent, const QString& objectName, const QString& svgPath, QSize size,
                               const QString& accessibleName);

// shpSfondo: the white band behind a fixed window's heading picture.
QFrame* AddWhiteBand(QWidget* parent, const QRect& geometry);
// btnChiudi: the default button, with the focus, that closes the window (Enter presses it).
QPushButton* AddChiudiButton(QDialog& dialog, const QRect& geometry);

// Dark blue at rest, orange while the mouse button is held on a link or its picture.
QColor LinkRestColour();
QColor LinkPressedColour();

// An underlined text that opens something when clicked (Space or Enter from the keyboard).
class LinkText : public QAbstractButton {
    Q_OBJECT
public:
    LinkText(QWidget* parent, const QString& objectName, const QString& text, const QFont& font);

    QColor colour() const;
    void setColour(const QColor& colour);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Ties a link to its picture: pressing either turns the link orange, releasing turns it dark blue
// again, and a click (on either) calls open.
void ConnectLink(QAbstractButton* picture, LinkText* link, const std::function<void()>& open);

// The link texts' font: Tahoma of 14 pixels, underlined.
QFont LinkFont();
// A font by family, pixel size and weight: the screens size their fonts in pixels.
QFont ScreenFont(const QString& family, int pixelSize, bool bold);
