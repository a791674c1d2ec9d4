/*
 * Shows a paged document in a maximised window and lets the user zoom, print or go full screen.
 * The constructor builds a toolbar and a preview widget, both working on the caller's printer, and
 * hands the caller's paint function to the widget's paintRequested signal, so the pages are drawn
 * on demand. Printing configures that same printer in a dialog and then asks the widget to print.
 * The printer is neither created nor deleted here and must outlive the window.
 */
#include "output/reportpreview.h"

#include <QAction>
#include <QIcon>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Qt's own preview pictures, built into Qt Print Support.
QIcon qtPicture(const char* name) {
    // The path points into Qt's resources: "print" gives print-24.png. If a picture is missing
    // there, the button still shows its text, because the toolbar is set to text beside icon.
    return QIcon(QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-24.png")
                     .arg(QLatin1String(name)));
}

QAction* addCommand(QToolBar* bar, const char* objectName, const QString& text, const QString& tip,
                    const QIcon& icon, const QKeySequence& key = {}) {
    QAction* action = bar->addAction(icon, text);
    action->setObjectName(QLatin1String(objectName));
    action->setToolTip(tip);
    action->setStatusTip(tip);
    // An empty key, as Chiudi has, leaves the action without a shortcut; Esc still closes the
    // window through QDialog.
    if (!key.isEmpty())
        action->setShortcut(key);
    return action;
}
} // namespace

ReportPreviewDialog::ReportPreviewDialog(QPrinter* printer, QWidget* parent,
                                         std::function<void(QPrinter*)> paint)
    : QDialog(parent), m_printer(printer) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Anteprima di stampa"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("barAnteprima"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_view = new QPrintPreviewWidget(printer, this);
    m_view->setObjectName(QStringLiteral("viewAnteprima"));
    // Connected before the window is shown, so the first request for pages already finds the paint
    // function.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, std::move(paint));

    QAction* print = addCommand(bar, "actStampa", QStringLiteral("Stampa"),
                                QStringLiteral("Stampa la pagina"), qtPicture("print"), QKeySequence::Print);
    bar->addSeparator();
    QAction* zoomIn =
        addCommand(bar, "actZoomAvanti", QStringLiteral("Zoom avanti"),
                   QStringLiteral("Ingrandisce la pagina"), qtPicture("zoom-in"), QKeySequence::ZoomIn);
    QAction* zoomOut =
        addCommand(bar, "actZoomIndietro", QStringLiteral("Zoom indietro"),
                   QStringLiteral("Riduce la pagina"), qtPicture("zoom-out"), QKeySequence::ZoomOut);
    bar->addSeparator();
    m_fullScreen = addCommand(bar, "actSchermoIntero", QStringLiteral("Schermo intero"),
                              QStringLiteral("Mostra l'anteprima a schermo intero"), qtPicture("fit-page"),
                              QKeySequence(Qt::Key_F11));
    m_fullScreen->setCheckable(true);
    bar->addSeparator();
    QAction* close = addCommand(bar, "actChiudi", QStringLiteral("Chiudi"),
                                QStringLiteral("Chiude l'anteprima di stampa"), QIcon());

    connect(print, &QAction::triggered, this, &ReportPreviewDialog::printFromPreview);
    // The lambda drops the signal's checked flag. In a direct connection that bool would be
    // converted to the zoom factor, and zoomIn's default step would not be used.
    connect(zoomIn, &QAction::triggered, m_view, [this] { m_view->zoomIn(); });
    connect(zoomOut, &QAction::triggered, m_view, [this] { m_view->zoomOut(); });
    connect(m_fullScreen, &QAction::triggered, this, &ReportPreviewDialog::toggleFullScreen);
    connect(close, &QAction::triggered, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);

    // 100 %, in a window as large as the screen allows, so a whole width of the page shows.
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // In custom mode the factor stays as set when the window is resized, while the fit modes work
    // it out again.
    m_view->setZoomFactor(1.0);
    setWindowState(Qt::WindowMaximized);
}

QList<QAction*> ReportPreviewDialog::commands() const {
    QList<QAction*> actions;
    // The toolbar is found by its object name, so the name here and in the constructor must stay
    // the same. Separators are actions too: of the toolbar's eight, three are separators and five
    // are returned.
    for (QAction* action : findChild<QToolBar*>(QStringLiteral("barAnteprima"))->actions()) {
        if (!action->isSeparator())
            actions.append(action);
    }
    return actions;
}

void ReportPreviewDialog::printFromPreview() {
    QPrintDialog dialog(m_printer, this);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() == QDialog::Accepted)
        m_view->print();
}

// A click has already flipped the checkable action when this runs. The mark is therefore set again
// from the state the window really takes, and setChecked does not emit triggered, so this is not
// entered twice.
void ReportPreviewDialog::toggleFullScreen() {
    if (isFullScreen()) {
        setWindowState(Qt::WindowMaximized);
        m_fullScreen->setChecked(false);
    } else {
        setWindowState(Qt::WindowFullScreen);
        m_fullScreen->setChecked(true);
    }
}
