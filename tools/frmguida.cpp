/*
 * Builds a fixed-size help window with a title, a read-only text and two controls that open the
 * guide in PDF. The constructor places everything by coordinates and leaves a sample title and an
 * empty text, which setTopic replaces. The picture button and the text link share one handler,
 * lnkWebClick.
 */
#include "tools/frmguida.h"

#include "common/programfolder.h"
#include "kit/desktop.h"
#include "kit/look.h"
#include "kit/modal.h"
#include "kit/screenparts.h"
#include "kit/toolwindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

TfrmGuida::TfrmGuida(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    Modal::makeFixedWindow(*this, QSize(670, 572));

    // The 587 by 69 logo is centred in the 670 by 89 band: 41 free on the left and 42 on the
    // right, 10 above and 10 below.
    MakePicture(AddWhiteBand(this, QRect(0, 0, 670, 89)), QStringLiteral("imgLogo"),
                QStringLiteral(":/tools/help/logo_guida.svg"), QSize(587, 69))
        ->move(41, 10);

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(ScreenFont(QStringLiteral("Arial"), 16, true));
    lblTitolo->setStyleSheet(Look::TextColourRule(Look::Crimson));
    lblTitolo->setGeometry(20, 99, 630, 28);

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtGuida->setFont(ScreenFont(QStringLiteral("Verdana"), 12, true));
    txtGuida->setAccessibleName(QStringLiteral("Testo della guida"));
    // Read-only, yet the keyboard still scrolls it and can select and copy.
    txtGuida->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    txtGuida->setFocusPolicy(Qt::StrongFocus);
    txtGuida->setGeometry(20, 133, 630, 350);

    imgPDF = MakePictureButton(this, QStringLiteral("imgPDF"), QStringLiteral(":/tools/help/pdf.svg"),
                               QSize(32, 32), QStringLiteral("Visualizza guida in formato PDF"));
    imgPDF->move(20, 497);
    lnkWeb = new LinkText(this, QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"),
                          LinkFont());
    lnkWeb->move(60, 501);
    ConnectLink(imgPDF, lnkWeb, [this] { lnkWebClick(); });

    // This class overrides reject() with an empty body, so a button connected to reject() would
    // leave the window open.
    btnChiudi = AddChiudiButton(*this, QRect(550, 528, 100, 30));

    setTabOrder(txtGuida, imgPDF);
    setTabOrder(imgPDF, lnkWeb);
    setTabOrder(lnkWeb, btnChiudi);
    CentreOnScreen(*this);
}

// The text is set as plain text, so markup characters appear as they are and each CR LF becomes
// one line break. The title goes to a QLabel in its default format, which would render a title
// that looks like rich text.
void TfrmGuida::setTopic(const QString& title, const QString& text) {
    lblTitolo->setText(title);
    txtGuida->setPlainText(text);
}

// The path is put between double quotes, so a program folder with blanks in its name stays inside
// one quoted string.
void TfrmGuida::lnkWebClick() {
    // A missing guide is not reported: the desktop is simply asked to open it.
    TMisc::Open(QLatin1Char('"') + ProgramFolder::file(QStringLiteral("Guida.pdf")) + QLatin1Char('"'));
}
