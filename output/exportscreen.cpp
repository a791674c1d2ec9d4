/*
 * Builds a fixed window around an editable grid, fills the grid from the archive and writes its
 * rows to a spreadsheet document. The setup supplies the texts, columns and callbacks; the one
 * model made from it serves the grid and both export buttons, so an edit in the grid reaches the
 * document. The first show event queues the reading, which therefore runs after the constructor
 * has built the model. Write failures travel as exceptions from writeDocument to cmdEsportaClick,
 * which turns them into a single message.
 */
#include "output/exportscreen.h"

#include "common/programfolder.h"
#include "kit/fieldkit.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "kit/toolwindow.h"
#include "output/workprogress.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace {
const QSize kExportWindowSize(862, 560);

QString askExport() {
    return QStringLiteral("L'esportazione dei dati in Excel pu\u00F2 richiedere diversi minuti a seconda del "
                          "numero di schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
}
QString exportFailed() {
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                          "Accertarsi che il file di Excel non sia gi\u00E0 aperto.");
}

QToolButton* makeCommand(QWidget* parent, const char* name, const QString& picture, QRect place) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setAutoRaise(true);
    // With StrongFocus a click takes the focus too, so a cell editor still open in the grid
    // commits its text before the click handler runs.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    // Leaves 3 pixels free on each side: a 49 x 50 button gets a 43 x 44 icon.
    button->setIconSize(place.size() - QSize(6, 6));
    button->setIcon(QIcon(SvgPixmap(picture, button->iconSize(), parent)));
    return button;
}

QLabel* makePicture(QWidget* parent, const char* name, const QString& picture, QRect place) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setPixmap(SvgPixmap(picture, place.size(), parent));
    return label;
}

QWidget* makeShape(QWidget* parent, const char* name, const QColor& colour, QRect place) {
    auto* shape = new QWidget(parent);
    shape->setObjectName(QLatin1String(name));
    shape->setGeometry(place);
    // Without this a plain child widget does not paint its Window colour and the parent shows
    // through.
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, colour);
    shape->setPalette(palette);
    return shape;
}
} // namespace

ExportScreen::ExportScreen(QWidget* owner, ExportSetup setup) : QDialog(owner), m_setup(std::move(setup)) {
    setWindowTitle(m_setup.caption);
    // The size has to be set before buildControls, which takes the panel's geometry from rect().
    Modal::makeFixedWindow(*this, kExportWindowSize);
    buildControls();
}

void ExportScreen::buildControls() {
    auto* panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(rect());

    QWidget* shpSfondo = makeShape(panContainer, "shpSfondo", Qt::white, QRect(0, 0, 862, 75));
    makePicture(shpSfondo, "imgLogo", m_setup.logo, QRect(20, 10, 505, 55));
    makePicture(shpSfondo, "icoHand", QStringLiteral(":/output/hand.svg"), QRect(640, 26, 31, 25));
    cmdEsporta = makeCommand(shpSfondo, "cmdEsporta", QStringLiteral(":/output/spreadsheet.svg"),
                             QRect(682, 13, 49, 50));
    cmdEsportaXlsx = makeCommand(shpSfondo, "cmdEsportaXlsx", QStringLiteral(":/output/spreadsheet-xlsx.svg"),
                                 QRect(578, 13, 49, 50));
    cmdGuida =
        makeCommand(shpSfondo, "cmdGuida", QStringLiteral(":/output/help.svg"), QRect(742, 10, 50, 55));
    cmdEsci = makeCommand(shpSfondo, "cmdEsci", QStringLiteral(":/output/exit.svg"), QRect(804, 13, 40, 50));

    m_model = new ExportGridModel(m_setup.grid, m_setup.hiddenFields, this);
    grdRecords = new QTableView(panContainer);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setGeometry(20, 90, 821, 409);
    grdRecords->setModel(m_model);
    grdRecords->setAccessibleName(m_setup.gridName);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->setWordWrap(false);
    // The model's first column already numbers the cards.
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setDefaultSectionSize(21);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    // These triggers only ask for an editor; the model's flags refuse it for columns marked
    // readOnly.
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    // Widths can be set only after setModel, because the header has no sections before that. The
    // index in the setup's list is also the model's column, the number column included.
    for (int column = 0; column < m_setup.grid.size(); ++column)
        grdRecords->setColumnWidth(column, m_setup.grid[column].width);

    QWidget* shpInfo = makeShape(panContainer, "shpInfo", QColor(0x6A, 0x5A, 0xCD), QRect(0, 514, 862, 46));
    panInfo = new QLabel(QStringLiteral("Esportazione archivio in Microsoft Excel."), shpInfo);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setGeometry(20, 0, 822, 46);
    panInfo->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));

    m_statusLine = new FieldKit::StatusLine(panInfo);
    m_statusLine->addHint(cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    m_statusLine->addHint(cmdEsportaXlsx,
                          QStringLiteral("Esporta in .xlsx: date e importi come valori veri del foglio."));
    m_statusLine->addHint(cmdGuida,
                          QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    m_statusLine->addHint(cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    // A table view receives its mouse events through the viewport, so that is listed beside the
    // grid itself. The casts give the braced list the single element type it needs.
    for (QWidget* background : {static_cast<QWidget*>(this), panContainer, shpInfo, shpSfondo,
                                static_cast<QWidget*>(grdRecords), grdRecords->viewport()})
        m_statusLine->addBackground(background);

    // Each call puts its second widget right after its first, so the pairs must stay in chain
    // order. The buttons follow their places from left to right, then comes the grid, though the
    // focus starts on cmdEsporta.
    setTabOrder(cmdEsportaXlsx, cmdEsporta);
    setTabOrder(cmdEsporta, cmdGuida);
    setTabOrder(cmdGuida, cmdEsci);
    setTabOrder(cmdEsci, grdRecords);
    cmdEsporta->setFocus();

    connect(cmdEsporta, &QToolButton::clicked, this, &ExportScreen::cmdEsportaClick);
    connect(cmdEsportaXlsx, &QToolButton::clicked, this,
            [this] { ExportGridToXlsx(this, *m_model, m_setup.workbook); });
    connect(cmdGuida, &QToolButton::clicked, this, [this] {
        // Calling an empty std::function would throw, so a setup without help leaves the button
        // idle.
        if (m_setup.openHelp)
            m_setup.openHelp(this);
    });
    connect(cmdEsci, &QToolButton::clicked, this, &QDialog::reject);
}

void ExportScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    // Filled once the window is on screen, so it paints while a large archive is read.
    if (!m_fillQueued) {
        // A dialog can be shown more than once; a second reading would replace the rows and drop
        // the user's edits.
        m_fillQueued = true;
        QMetaObject::invokeMethod(this, &ExportScreen::fillGrid, Qt::QueuedConnection);
    }
}

// panContainer covers the whole window but fills no background, so the gradient shows around the
// grid, between the white strip and the bottom bar.
void ExportScreen::paintEvent(QPaintEvent* event) {
    PaintSteelGradient(*this);
    QDialog::paintEvent(event);
}

void ExportScreen::fillGrid() {
    // The number of cards is not known yet, so the total starts at 0 and the callback sets it
    // before each step.
    WorkProgress progress(this, QStringLiteral("Lettura delle schede in archivio..."), 0);
    std::optional<ExportRows> rows = m_setup.readArchive([&](int done, int total) {
        progress.setTotal(total);
        progress.step(done);
    });
    if (rows)
        m_model->setRows(std::move(*rows));
    // Set even when readArchive returned nothing and the grid kept its rows: the flag says that
    // the reading is over, not that there are cards.
    m_filled = true;
}

void ExportScreen::cmdEsportaClick() {
    if (!MessageBox::confirm(this, askExport()))
        return;
    // Reached only after the user agrees, so a refusal leaves an earlier export as it was.
    const QString path = ProgramFolder::file(m_setup.fileName);
    try {
        writeDocument(path);
        // The progress window belongs to writeDocument and is gone by now, and the file is closed.
        // An exception thrown here ends in the same message as a failed write.
        OfferToOpenExport(this, path);
    } catch (const std::exception&) {
        MessageBox::plain(this, exportFailed());
    }
}

void ExportScreen::writeDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw SpreadsheetWriteError("the spreadsheet document could not be created");
    const int rows = m_model->rowCount();
    WorkProgress progress(this, QStringLiteral("Esportazione delle schede in corso..."), rows);
    // The writer's column numbers leave out the card number: its column 0 is the grid's column 1.
    // fieldCell counts the same way, so no shift is needed.
    WriteSpreadsheetDocument(
        file, m_setup.sheet, rows, [this](int row, int column) { return m_model->fieldCell(row, column); },
        [&progress](int written) { progress.step(written); });
    // QFile buffers its writes, so a full disk may show up only here. close() returns nothing,
    // hence the check comes before it.
    if (!file.flush())
        throw SpreadsheetWriteError("the spreadsheet document could not be written");
    file.close();
}
