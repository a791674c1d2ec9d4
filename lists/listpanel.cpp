/*
 * Shows a sorted list of text lines and lets the user search it, print it or recall the card
 * behind a line. setLines sorts the lines and passes them to the model; find, recall and print
 * read them back from there, so a view row and an index into lines() mean the same line. The
 * chosen line is not stored apart from the view's selection. Keys and double clicks reach the
 * handlers through eventFilter, buttons through signals. Closing is left to the owner, who must
 * connect closeRequested and recallDone.
 */
#include "lists/listpanel.h"
#include "kit/look.h"

#include "kit/listpictures.h"
#include "kit/messagebox.h"
#include "lists/listmodel.h"
#include "lists/listreport.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

namespace {
constexpr int kLineWidth = 1600;

// Takes both Return and the keypad's Enter. Key releases are ignored, so letting go of the key
// does not trigger a second action.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ListPanel::ListPanel(const Setup& setup, Recall recall, QWidget* parent)
    : QWidget(parent), m_setup(setup), m_recall(std::move(recall)), m_model(new ListLinesModel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    layout->addWidget(AddPicture(this, QStringLiteral("imgTitolo"),
                                 QStringLiteral(":/lists/") + setup.titlePicture, QSize(838, 52)));
    layout->addWidget(AddPicture(this, QStringLiteral("imgIstruzioni"),
                                 QStringLiteral(":/lists/istruzioni_elenco.svg"), QSize(838, 30)));

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(
        AddPicture(this, QStringLiteral("imgLente"), QStringLiteral(":/lists/lente.svg"), QSize(30, 30)));
    m_txtTrova = new QLineEdit(this);
    m_txtTrova->setObjectName(QStringLiteral("txtTrova"));
    m_txtTrova->setFont(Look::VerdanaPixels(12, true));
    m_txtTrova->setFixedSize(320, 26);
    m_txtTrova->setAccessibleName(QStringLiteral("Testo da trovare nell'elenco"));
    m_txtTrova->installEventFilter(this);
    findRow->addWidget(m_txtTrova);
    m_btnTrova = AddButton(this, QStringLiteral("btnTrova"), QStringLiteral("Trova"));
    findRow->addWidget(m_btnTrova);
    findRow->addStretch();
    layout->addLayout(findRow);

    m_lstRecords = new QListView(this);
    m_lstRecords->setObjectName(QStringLiteral("lstRecords"));
    m_lstRecords->setAccessibleName(QStringLiteral("Elenco delle schede"));
    m_lstRecords->setModel(m_model);
    // The view measures one row and applies its size to the rest, which holds because the model
    // gives the same size hint for each row. A long list is then laid out without asking row by
    // row.
    m_lstRecords->setUniformItemSizes(true);
    m_lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The lines keep their own look whatever the screen's style: Courier New 12, black on white.
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(12);
    courier.setStyleHint(QFont::TypeWriter);
    m_lstRecords->setFont(courier);
    QPalette palette = m_lstRecords->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    m_lstRecords->setPalette(palette);
    // The height follows the font's metrics plus two pixels. setRowSize sends no signal to the
    // view, so it is called here, before there are lines to lay out.
    m_model->setRowSize(QSize(kLineWidth, QFontMetrics(courier).height() + 2));
    // Keys and focus changes go to the list itself, mouse events to its viewport, so eventFilter
    // has to watch both.
    m_lstRecords->installEventFilter(this);
    m_lstRecords->viewport()->installEventFilter(this);
    layout->addWidget(m_lstRecords, 1);

    layout->addWidget(AddCaption(this, QStringLiteral("lblRigo03"), setup.hint, Look::Crimson));

    auto* foot = new QHBoxLayout;
    auto* btnChiudi = AddButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    foot->addWidget(btnChiudi);
    foot->addStretch();
    // Without countLine the label is not created and countLabel() returns null.
    if (setup.countLine) {
        m_lblTrovate = AddCaption(this, QStringLiteral("lblTrovate"),
                                  QStringLiteral("Il presente riepilogo contiene 0 schede"), Look::DarkCyan);
        m_lblTrovate->setAlignment(Qt::AlignCenter);
        foot->addWidget(m_lblTrovate);
        foot->addStretch();
    }
    auto* btnStampa = AddButton(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"));
    foot->addWidget(btnStampa);
    layout->addLayout(foot);

    setTabOrder(m_txtTrova, m_btnTrova);
    setTabOrder(m_btnTrova, m_lstRecords);
    setTabOrder(m_lstRecords, btnChiudi);
    setTabOrder(btnChiudi, btnStampa);

    connect(m_btnTrova, &QPushButton::clicked, this, &ListPanel::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &ListPanel::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &ListPanel::closeRequested);
}

// Sorting comes before the model takes the lines, because rows are numbered in that order. The
// model reset also drops the view's selection, so selectedLine() gives -1 until a line is chosen
// again.
void ListPanel::setLines(ListLines lines) {
    lines.sort();
    m_model->setLines(std::move(lines));
}

void ListPanel::clearLines() {
    m_model->clear();
}

const ListLines& ListPanel::lines() const {
    return m_model->lines();
}

void ListPanel::resetFind() {
    // With the last text forgotten, the next text typed counts as new and is searched from the
    // first line.
    m_lastFind.clear();
    m_txtTrova->clear();
    if (!lines().isEmpty())
        selectLine(0);
}

int ListPanel::selectedLine() const {
    const QModelIndexList selected = m_lstRecords->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListPanel::selectLine(int line) {
    const QModelIndex index = m_model->index(line);
    m_lstRecords->setCurrentIndex(index);
    m_lstRecords->scrollTo(index);
    // Rows are wider than the screen and scrollTo may shift the view sideways; going back to 0
    // keeps the start of the line in sight.
    m_lstRecords->horizontalScrollBar()->setValue(0);
}

void ListPanel::btnTrovaClick() {
    if (lines().isEmpty()) {
        MessageBox::plain(this,
                          QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    // Find never troubles the user: whatever goes wrong leaves the selection as it was.
    try {
        int selected = selectedLine();
        if (selected < 0) {
            selected = 0;
            selectLine(0);
        }
        // The same text again starts after the selected row and wraps round: with 5 lines and row
        // 3 selected, rows 4, 0, 1, 2 and 3 are tried. A new text starts at row 0. With no match
        // the selected row comes back and the view is left alone.
        const int found = FindInList(lines(), selected, m_txtTrova->text(), m_lastFind);
        if (found != selected)
            selectLine(found);
    } catch (const std::bad_alloc&) {
        throw; // out of memory is no failure of the find or the recall: it must reach the top
    } catch (...) {
    }
}

void ListPanel::lstRecordsDblClick() {
    // Whatever fails (no line chosen, the archive out of reach), the screen just closes.
    try {
        const int selected = selectedLine();
        if (selected >= 0 && m_recall)
            m_recall(lines().at(selected));
    } catch (const std::bad_alloc&) {
        throw; // out of memory is no failure of the find or the recall: it must reach the top
    } catch (...) {
    }
    // Emitted once the recall has finished with the line, because the owner's handler may empty
    // the list, as ListScreen does.
    emit recallDone();
}

void ListPanel::btnStampaClick() {
    PrintListReport(this, m_setup.printTitle, lines().toStringList());
}

bool ListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtTrova && isEnter(event)) {
        // Enter in the find field moves on to the button and does not search yet. Returning true
        // keeps the key from reaching the dialog, where it could press a default button.
        m_btnTrova->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Tabbing into the list chooses the line it shows as current, so that Enter recalls that line.
    if (watched == m_lstRecords && event->type() == QEvent::FocusIn && selectedLine() < 0 &&
        !lines().isEmpty())
        selectLine(std::max(m_lstRecords->currentIndex().row(), 0));
    // Enter on the list recalls the chosen line, as a double click does.
    const bool onList = watched == m_lstRecords && isEnter(event);
    const bool doubleClick =
        watched == m_lstRecords->viewport() && event->type() == QEvent::MouseButtonDblClick;
    if (onList || doubleClick) {
        lstRecordsDblClick();
        // The event stops here: the handler may have closed the screen and emptied the list that
        // the view would go on to act on.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
