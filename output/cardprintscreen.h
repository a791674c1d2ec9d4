#pragma once
// What the three card print screens share: a small fixed window with a white panel of pictures,
// "Annulla" and the button that prints (or previews) the card the editor has on screen. The photo
// to print is copied when the screen shows, or the program's own picture when there is none.

#include <QDialog>
#include <QImage>

class PhotoBox;
class QPushButton;

class CardPrintScreen : public QDialog {
    Q_OBJECT
public:
    enum class Look { PrinterOnly, Sections };

    // The picture printed in place of a photo that cannot be copied.
    static QImage FallbackPicture();
    // The photo the page will carry (after the screen has shown).
    QImage photoToPrint() const;

protected:
    CardPrintScreen(QWidget* owner, const QString& caption, const QString& actionText, Look look,
                    const QImage& photoOnScreen);

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Builds the page and prints or previews it; closes the screen as each screen's rules say.
    virtual void btnStampaClick() = 0;

private:
    void addDecorations(QWidget* panel, Look look);

    QImage m_photoOnScreen;
    bool m_photoCopied = false;
    PhotoBox* imgLogo = nullptr;
    PhotoBox* imgTemp = nullptr;
    QPushButton* btnAnnulla = nullptr;
    QPushButton* btnStampa = nullptr;
};
