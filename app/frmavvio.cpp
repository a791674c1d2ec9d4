/*
 * Lays out the start menu on one white panel of fixed size and turns its clicks into signals or
 * into windows opened over it. The constructor centres the panel in the window and buildPanel
 * fills it with pictures that act as buttons, at fixed coordinates. Passages to the editors and
 * the exit leave as signals, while import, information and credits run as modal windows that live
 * for one click. Restored and imported data are both announced through dataRestored. Each show of
 * the menu asks the expiry notice for a refresh.
 */
#include "app/frmavvio.h"

#include "app/frminfo.h"
#include "app/frmsplash.h"
#include "app/maker.h"
#include "backup/backuppanel.h"
#include "board/expirynotice.h"
#include "desk/frmregistro.h"
#include "import/frmimporta.h"
#include "kit/desktop.h"
#include "kit/modal.h"
#include "kit/screenparts.h"
#include "kit/toolwindow.h"
#include "tools/helptopics.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {
// Gives the resource path of a menu picture: "info.svg" becomes ":/app/avvio/info.svg".
QString picture(const char* name) {
    return QStringLiteral(":/app/avvio/") + QLatin1String(name);
}

// The credit strip carries the maker's web address, a build setting, in its lettering.
QPixmap creditStrip(const QWidget* onScreenOf) {
    QByteArray svg = ReadResource(picture("sito.svg"));
    // The placeholders are filled in the SVG source before it is rendered. SVG is XML, so the
    // values are escaped: a bare "&" in the address would make the document invalid.
    svg.replace("@SITO@", Maker::ReadableWebAddress().toHtmlEscaped().toUtf8());
    svg.replace("@PRODUTTORE@", Maker::Name().toHtmlEscaped().toUtf8());
    return RenderSvg(svg, QSize(961, 22), onScreenOf);
}
} // namespace

TfrmAvvio::TfrmAvvio(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmAvvio"));
    setWindowTitle(QStringLiteral(" Radavadi"));
    // The window is 21 pixels larger than the panel in both directions, which leaves about 10
    // pixels of the painted gradient visible on each side.
    resize(1016, 713);

    auto* panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setFixedSize(995, 692);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The alignment keeps the panel in the middle when the window grows; the extra room goes to
    // the gradient around it.
    layout->addWidget(panContainer, 0, 0, Qt::AlignCenter);
    buildPanel(panContainer);
}

void TfrmAvvio::buildPanel(QWidget* panContainer) {
    // Created first so that it lies under its later siblings, which are stacked above it in order
    // of creation.
    auto* shpSfondo = new QFrame(panContainer);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGeometry(0, 0, 995, 692);
    shpSfondo->setStyleSheet(QStringLiteral("#shpSfondo { background-color: white; border-radius: 18px; }"));

    // Created in the Tab order: top row, the two archives, bottom row.
    auto* imgInfo = MakePictureButton(panContainer, QStringLiteral("imgInfo"), picture("info.svg"),
                                      QSize(30, 30), QStringLiteral("Informazioni su Radavadi"));
    imgInfo->move(14, 14);
    MakePicture(panContainer, QStringLiteral("icoNome"), picture("nome.svg"), QSize(855, 67))->move(70, 12);
    auto* imgGuida = MakePictureButton(panContainer, QStringLiteral("imgGuida"), picture("guida.svg"),
                                       QSize(29, 28), QStringLiteral("Guida all'utilizzo del software"));
    imgGuida->move(952, 15);
    MakePicture(panContainer, QStringLiteral("imgSottotitolo"), picture("sottotitolo.svg"), QSize(961, 22))
        ->move(17, 88);

    const QString tiratori = QStringLiteral("Anagrafica tiratori");
    const QString armi = QStringLiteral("Schedario armi");
    auto* imgTiratori = MakePictureButton(panContainer, QStringLiteral("imgTiratori"),
                                          picture("tiratori.svg"), QSize(368, 368), tiratori);
    imgTiratori->move(64, 126);
    auto* btnTiratori = MakePictureButton(panContainer, QStringLiteral("btnTiratori"),
                                          picture("btn_tiratori.svg"), QSize(442, 79), tiratori);
    btnTiratori->move(27, 508);
    // The desk, between the two archives, below the middle of the panel.
    auto* btnRegistro =
        MakePictureButton(panContainer, QStringLiteral("btnRegistro"), picture("btn_registro.svg"),
                          QSize(115, 150), QStringLiteral("Registro presenze"));
    // Fits the gap between the large pictures: the left one ends at 64 + 368 = 432 and the right
    // one starts at 563, so a width of 115 from 440 leaves 8 pixels on each side. Its lower edge,
    // 485, stays above the buttons at 508.
    btnRegistro->move(440, 335);
    auto* imgArmi = MakePictureButton(panContainer, QStringLiteral("imgArmi"), picture("armi.svg"),
                                      QSize(368, 368), armi);
    imgArmi->move(563, 126);
    auto* btnArmi = MakePictureButton(panContainer, QStringLiteral("btnArmi"), picture("btn_armi.svg"),
                                      QSize(442, 79), armi);
    btnArmi->move(526, 508);

    // What is due, between the two archives and the credit strip; filled once the menu is shown.
    m_lblScadenze = new ExpiryNotice(panContainer, [this] { emit scadenzeRequested(); });
    // The rows touch closely here: the archive buttons end at 508 + 79 = 587, where the notice
    // starts, and the notice ends at 611, one pixel before the credit strip.
    m_lblScadenze->setGeometry(17, 587, 961, 24);

    auto* imgSito = MakePictureButton(panContainer, QStringLiteral("imgSito"), creditStrip(panContainer),
                                      QStringLiteral("Sito web di ") + Maker::Name());
    imgSito->move(17, 612);
    auto* imgCopyright =
        MakePictureButton(panContainer, QStringLiteral("imgCopyright"), picture("copyright.svg"),
                          QSize(23, 22), QStringLiteral("Riconoscimenti"));
    imgCopyright->move(14, 656);
    auto* imgEsci = MakePictureButton(panContainer, QStringLiteral("imgEsci"), picture("esci.svg"),
                                      QSize(17, 18), QStringLiteral("Esci dal programma"));
    imgEsci->move(964, 658);

    auto* backup = new BackupPanel(panContainer, this);
    // The panel's two buttons are chained explicitly between imgCopyright and imgEsci, since
    // creation order would put them after imgEsci.
    setTabOrder(imgCopyright, backup->backupButton());
    setTabOrder(backup->backupButton(), backup->restoreButton());
    setTabOrder(backup->restoreButton(), imgEsci);
    connect(backup, &BackupPanel::dataRestored, this, &TfrmAvvio::dataRestored);
    auto* btnImporta =
        MakePictureButton(panContainer, QStringLiteral("btnImporta"), QStringLiteral(":/import/importa.svg"),
                          QSize(150, 34), QStringLiteral("Importa da foglio di calcolo"));
    btnImporta->move(384, 648);
    // Moves btnImporta in between the restore button and imgEsci, replacing the direct link made
    // above. Created last, it would otherwise come after imgEsci in the Tab order.
    setTabOrder(backup->restoreButton(), btnImporta);
    setTabOrder(btnImporta, imgEsci);
    connect(btnImporta, &QToolButton::clicked, this, [this] {
        // The import window is a local object, destroyed when Modal::exec returns, and its
        // connection goes with it. An import is passed on while the window is still open, at the
        // moment it emits archiveChanged.
        TfrmImporta screen(this);
        connect(&screen, &TfrmImporta::archiveChanged, this, &TfrmAvvio::dataRestored);
        Modal::exec(screen);
    });

    connect(imgInfo, &QToolButton::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgGuida, &QToolButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    // The large picture and the button below it are two ways to the same signal, here and for the
    // weapons archive.
    connect(imgTiratori, &QToolButton::clicked, this, &TfrmAvvio::tiratoriRequested);
    connect(btnTiratori, &QToolButton::clicked, this, &TfrmAvvio::tiratoriRequested);
    connect(imgArmi, &QToolButton::clicked, this, &TfrmAvvio::armiRequested);
    connect(btnArmi, &QToolButton::clicked, this, &TfrmAvvio::armiRequested);
    connect(btnRegistro, &QToolButton::clicked, this, &TfrmAvvio::btnRegistroClick);
    connect(imgSito, &QToolButton::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(imgCopyright, &QToolButton::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(imgEsci, &QToolButton::clicked, this, &TfrmAvvio::exitRequested);
}

void TfrmAvvio::paintEvent(QPaintEvent*) {
    PaintSteelGradient(*this);
}

// Closing the window ends in the same signal as imgEsci, which emits it directly without closing
// the window. The signal goes out while the window is still visible, because Qt hides it after
// this handler returns.
void TfrmAvvio::closeEvent(QCloseEvent* event) {
    event->accept();
    emit exitRequested();
}

// Runs again when the menu comes back after another screen, so the notice can follow changes made
// there.
void TfrmAvvio::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_lblScadenze->refreshLater();
}

void TfrmAvvio::imgInfoClick() {
    TfrmInfo info(this);
    Modal::exec(info);
}

void TfrmAvvio::imgGuidaClick() {
    OpenHelp(this, HelpTopic::Overview);
}

void TfrmAvvio::imgCopyrightClick() {
    TfrmSplash splash(this);
    Modal::exec(splash);
}

void TfrmAvvio::btnRegistroClick() {
    TfrmRegistro::open(this);
}

void TfrmAvvio::imgSitoClick() {
    TMisc::Open(Maker::WebAddress());
}
