#pragma once
// The photo zoom: the editor's picture as large as the screen allows, on a maximised window that
// closes with a click on the picture (or Esc, Enter or Space from the keyboard).

#include <QDialog>
#include <QImage>

class PhotoBox;
class QFrame;

class TfrmZoom : public QDialog {
    Q_OBJECT
public:
    TfrmZoom(QWidget* owner, const QImage& picture);

    // The size of the panel and the picture: the screen's less 60 across and 90 down.
    QSize pictureAreaSize() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placePicture();

    QFrame* m_panel;
    PhotoBox* m_picture;
};
