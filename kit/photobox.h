#pragma once
// A picture box: holds a picture at its own resolution and draws it scaled proportionally to the
// largest size that fits, centred (small pictures are enlarged too). A box may carry a blank
// picture that stands in whenever no photo is loaded; the blank then is the box's picture.

#include <QImage>
#include <QPixmap>
#include <QWidget>

class PhotoBox : public QWidget {
    Q_OBJECT
public:
    explicit PhotoBox(QWidget* parent, const QString& objectName = QString());

    const QImage& picture() const { return m_picture; }
    // A null picture shows the blank picture.
    void setPicture(const QImage& picture);

    const QImage& blank() const { return m_blank; }
    void setBlank(const QImage& blank);
    void showBlank() { setPicture(QImage()); }
    bool showsBlank() const { return m_showsBlank; }

    // Where the picture is drawn inside the box.
    QRect pictureRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_picture;
    QImage m_blank;
    bool m_showsBlank = true;
    QPixmap m_scaled; // the picture at its drawn size, made again when the box or picture changes
};
