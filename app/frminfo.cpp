/*
 * Fills a fixed modal window with a logo band, a description that names the program's data folder,
 * and a mail link. The picture and the address text next to it share one action, which opens the
 * message link built by MailLink. The text is put together when the window is created, so the
 * folder shown is the one ProgramFolder reports at that moment.
 */
#include "app/frminfo.h"

#include "app/maker.h"
#include "common/programfolder.h"
#include "kit/desktop.h"
#include "kit/modal.h"
#include "kit/screenparts.h"
#include "kit/toolwindow.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>

TfrmInfo::TfrmInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Radavadi"));
    Modal::makeFixedWindow(*this, QSize(473, 579));

    // The band is the picture's parent, so the position (40, 18) counts from the band's corner.
    // Here that equals the window's own corner, since the band starts at (0, 0).
    MakePicture(AddWhiteBand(this, QRect(0, 0, 473, 90)), QStringLiteral("imgLogo"),
                QStringLiteral(":/app/info/logo_info.svg"), QSize(392, 54))
        ->move(40, 18);

    auto* lblDescrizione = new QLabel(this);
    lblDescrizione->setObjectName(QStringLiteral("lblDescrizione"));
    lblDescrizione->setWordWrap(true);
    lblDescrizione->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescrizione->setFont(ScreenFont(QStringLiteral("Tahoma"), 13, false));
    // Plain text keeps the line breaks and shows the folder path literally. With the automatic
    // format, a path that looks like markup could be rendered as rich text.
    lblDescrizione->setTextFormat(Qt::PlainText);
    lblDescrizione->setText(
        QStringLiteral(
            "Radavadi è il programma per la gestione dell'anagrafica dei tiratori e dello schedario "
            "delle armi dei poligoni di tiro privati: schede con foto e allegati, ricerche, "
            "riepiloghi delle scadenze e delle armi in vendita, stampa delle schede ed esportazione "
            "degli archivi in un foglio di calcolo.\n\n"
            "Gli archivi, le foto, i documenti allegati e la password si trovano nella cartella del "
            "programma:\n") +
        QDir::toNativeSeparators(ProgramFolder::path()) +
        QStringLiteral("\n\nPer una copia di sicurezza basta copiare l'intera cartella su un altro disco."));
    lblDescrizione->setStyleSheet(QStringLiteral("#lblDescrizione { background-color: white; border: 1px "
                                                 "solid #87CEEB; border-radius: 8px; padding: 12px; }"));
    lblDescrizione->setGeometry(24, 108, 425, 296);
    // Lets the user select and copy the folder path from the description.
    lblDescrizione->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* lblContatti = new QLabel(QStringLiteral("Per informazioni e assistenza scrivere a:"), this);
    lblContatti->setObjectName(QStringLiteral("lblContatti"));
    lblContatti->setFont(ScreenFont(QStringLiteral("Tahoma"), 13, true));
    lblContatti->setGeometry(24, 430, 425, 22);

    auto* imgEmail =
        MakePictureButton(this, QStringLiteral("imgEmail"), QStringLiteral(":/app/info/email.svg"),
                          QSize(32, 32), QStringLiteral("Scrivere una e-mail a ") + Maker::Name());
    imgEmail->move(24, 462);
    auto* lnkWeb = new LinkText(this, QStringLiteral("lnkWeb"), Maker::EmailAddress(), LinkFont());
    lnkWeb->move(64, 466);
    ConnectLink(imgEmail, lnkWeb, [] { TMisc::Open(MailLink()); });

    // QDialog sends Escape and the closing of the window to reject(), which is empty in this
    // class, so neither ends the dialog and this button has to be there.
    AddChiudiButton(*this, QRect(353, 531, 100, 30));
    CentreOnScreen(*this);
}

// The double quotes are part of the returned text, so the result is a quoted argument and not a
// bare mailto address. A caller that needs a plain URL has to strip them first.
QString TfrmInfo::MailLink() {
    // Subject and body are percent-encoded, so every mail program reads them whole.
    return QLatin1Char('"') +
           buildMailtoLink(
               Maker::EmailAddress(), QStringLiteral("Software Radavadi"),
               QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:")) +
           QLatin1Char('"');
}
