/*
 * Shows the credits picture in a fixed modal window, with the maker's site reachable from both an
 * icon and a text link. As in TfrmInfo, reject() is empty, so Escape does not end it.
 */
#include "app/frmsplash.h"

#include "app/maker.h"
#include "kit/desktop.h"
#include "kit/modal.h"
#include "kit/screenparts.h"
#include "kit/toolwindow.h"

#include <QLabel>
#include <QToolButton>

TfrmSplash::TfrmSplash(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmSplash"));
    setWindowTitle(QStringLiteral(" Radavadi - realizzato da ") + Maker::Name());
    Modal::makeFixedWindow(*this, QSize(661, 467));

    MakePicture(this, QStringLiteral("imgLogo"), QStringLiteral(":/app/splash/riconoscimenti.svg"),
                QSize(625, 380))
        ->move(18, 14);

    auto* imgWeb = MakePictureButton(this, QStringLiteral("imgWeb"), QStringLiteral(":/app/splash/web.svg"),
                                     QSize(32, 32), QStringLiteral("Sito web di ") + Maker::Name());
    imgWeb->move(18, 414);
    auto* lnkWeb = new LinkText(this, QStringLiteral("lnkWeb"), Maker::ReadableWebAddress(), LinkFont());
    lnkWeb->move(58, 418);
    // The label shows the readable form of the address, while a click opens the one from
    // WebAddress.
    ConnectLink(imgWeb, lnkWeb, [] { TMisc::Open(Maker::WebAddress()); });

    AddChiudiButton(*this, QRect(543, 419, 100, 30));
    CentreOnOpener(*this, parent);
}
