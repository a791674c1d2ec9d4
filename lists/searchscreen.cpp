/*
 * Asks for filter texts on one panel and shows the matching cards on a second, both held in a
 * stacked layout. The filter panel is built from the setup's filter list, one field per entry in
 * the same order, and btnCercaClick relies on that order to pair each text with its card field.
 * listCards gathers the lines, and recallLine handles the one chosen in the results panel, which
 * does its own finding and printing. Hidden labels hold some of the state: the caller's tag and
 * the filter count.
 */
#include "lists/searchscreen.h"
#include "kit/look.h"

#include "archive/archives.h"
#include "common/textrules.h"
#include "core/lists/listselection.h"
#include "kit/fieldkit.h"
#include "kit/listpictures.h"
#include "kit/messagebox.h"
#include "lists/listpanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr QSize kFrameSize(328, 30);
// Eight pixels smaller each way than the frame, so centring leaves 4 pixels around the field. That
// is the border HighlightFrame paints, and the three sizes must change together.
constexpr QSize kFieldSize(320, 22);

// The yellow frame behind the field that has the focus, its border fading from yellow to white.
class HighlightFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor yellow(0xFF, 0xFF, 0x00);
        constexpr int kBorder = 4;
        // Each pass paints one pixel further in, over the one before, with blue at 0.75, 0.5, 0.25
        // and then 0: the outermost ring is the palest and the innermost is full yellow.
        for (int step = 0; step < kBorder; ++step) {
            const double towardsYellow = static_cast<double>(step + 1) / kBorder;
            QColor colour;
            colour.setRgbF(1.0, 1.0, 1.0 - towardsYellow);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRoundedRect(QRectF(rect()).adjusted(step, step, -step, -step), 4, 4);
        }
        painter.setBrush(yellow);
        painter.drawRect(rect().adjusted(kBorder, kBorder, -kBorder, -kBorder));
    }
};

QLabel* hiddenLabel(QWidget* parent, const QString& objectName, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->hide();
    return label;
}

} // namespace

// The order matters: m_setup is copied before buildFilterPanel reads it, and that call creates
// m_lblMemory, which receives the tag at the end. attachPanel must run before the first show,
// because showEvent uses panel().
SearchScreen::SearchScreen(QWidget* owner, const QString& tag, const Setup& setup)
    : ListScreen(owner, setup.caption), m_setup(setup) {
    m_panels = new QStackedLayout(this);
    m_panAvvio = buildFilterPanel();
    m_panels->addWidget(m_panAvvio);
    auto* panContainer = new ListPanel(
        {setup.titlePicture, QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"),
         setup.printTitle, true},
        [this](const QString& line) { recallLine(line); }, this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    m_panels->addWidget(panContainer);
    m_panels->setCurrentWidget(m_panAvvio);
    attachPanel(panContainer);
    m_lblMemory->setText(tag);
}

// Needs at least one filter in the setup: the last field is used here, and the first one in
// showEvent, without a test for an empty list.
QWidget* SearchScreen::buildFilterPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panAvvio"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(AddPicture(panel, QStringLiteral("imgIstruzioni"),
                                 QStringLiteral(":/lists/istruzioni_filtri.svg"), QSize(838, 56)));

    auto* middle = new QHBoxLayout;
    middle->addWidget(AddPicture(panel, QStringLiteral("imgIllustrazione"),
                                 QStringLiteral(":/lists/") + m_setup.illustration, QSize(140, 330)),
                      0, Qt::AlignTop);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(18);
    for (qsizetype i = 0; i < m_setup.filters.size(); ++i) {
        auto* caption = new QLabel(m_setup.filters.at(i).caption, panel);
        caption->setFont(Look::VerdanaPixels(12, false));
        QWidget* cell = addFilter(panel, m_setup.filters.at(i));
        // addFilter has just appended its field, so last() is the one that belongs to this
        // caption.
        caption->setBuddy(m_fields.last());
        auto* stack = new QVBoxLayout;
        stack->setSpacing(2);
        stack->addWidget(caption);
        stack->addWidget(cell);
        // Filters fill two columns row by row: index 3 goes to row 1, column 1.
        grid->addLayout(stack, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    // The stretch goes to the first row below the filters and keeps them together at the top: 5
    // filters use rows 0 to 2, and (5 + 1) / 2 = 3.
    grid->setRowStretch(static_cast<int>((m_setup.filters.size() + 1) / 2), 1);
    middle->addLayout(grid);
    middle->addStretch();
    layout->addLayout(middle, 1);

    auto* foot = new QHBoxLayout;
    auto* btnAnnulla = AddButton(panel, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"));
    foot->addWidget(btnAnnulla);
    foot->addStretch();
    m_lblAttendere = hiddenLabel(panel, QStringLiteral("lblAttendere"),
                                 QStringLiteral("Ricerca schede in corso. Attendere..."));
    m_lblAttendere->setFont(Look::VerdanaPixels(12, true));
    foot->addWidget(m_lblAttendere);
    foot->addStretch();
    auto* btnCerca = AddButton(panel, QStringLiteral("btnCerca"), QStringLiteral("Cerca"));
    foot->addWidget(btnCerca);
    layout->addLayout(foot);
    m_lblMemory = hiddenLabel(panel, QStringLiteral("lblMemory"), QString());
    m_lblConta = hiddenLabel(panel, QStringLiteral("lblConta"), QStringLiteral("0"));

    FieldKit::setEnterOrder(m_fields);
    setTabOrder(m_fields.last(), btnAnnulla);
    setTabOrder(btnAnnulla, btnCerca);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // The busy text shows as soon as the button goes down, so it is there while the search runs.
    connect(btnCerca, &QPushButton::pressed, this, [this] {
        m_lblAttendere->show();
        // Painted at once, because a queued update could wait until btnCercaClick has finished its
        // work.
        m_lblAttendere->repaint();
    });
    connect(btnCerca, &QPushButton::clicked, this, &SearchScreen::btnCercaClick);
    return panel;
}

QWidget* SearchScreen::addFilter(QWidget* parent, const Filter& filter) {
    auto* cell = new QWidget(parent);
    cell->setFixedSize(kFrameSize);
    // Created before the field, so the field lies on top of it and just the border shows around.
    auto* frame = new HighlightFrame(cell);
    frame->setObjectName(filter.frame);
    frame->setGeometry(QRect(QPoint(0, 0), kFrameSize));
    frame->hide();
    auto* field = new QLineEdit(cell);
    field->setObjectName(filter.control);
    field->setFont(Look::VerdanaPixels(12, true));
    field->setGeometry(QRect(QPoint((kFrameSize.width() - kFieldSize.width()) / 2,
                                    (kFrameSize.height() - kFieldSize.height()) / 2),
                             kFieldSize));
    // The caption stands outside the field's cell, where a screen reader does not look for it.
    field->setAccessibleName(filter.caption);
    // Focus changes of the field then pass through eventFilter, which finds the frame to show in
    // m_frames.
    field->installEventFilter(this);
    m_fields.append(field);
    m_frames.insert(field, frame);
    return cell;
}

QString SearchScreen::memoryTag() const {
    return Trim(m_lblMemory->text());
}

void SearchScreen::btnCercaClick() {
    CardFilter filter;
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        filter.add(m_setup.filters.at(i).field, m_fields.at(i)->text());
    m_lblConta->setText(QString::number(filter.count()));

    // The lines are gathered in a local list, so when the archive cannot be read the results panel
    // is untouched and the user stays on the filter panel with the typed texts in place. Other
    // exceptions pass on to the caller.
    ListLines lines;
    try {
        listCards(filter, lines);
    } catch (const ArchiveError&) {
        m_lblAttendere->hide();
        MessageBox::plain(this, ArchiveAccessMessage());
        return;
    }
    ListPanel* results = panel();
    results->setLines(std::move(lines));
    // The count is read from the panel because the local list has been moved away. countLabel() is
    // not null here, since the constructor turned countLine on.
    results->countLabel()->setText(QStringLiteral("Il presente riepilogo contiene ") +
                                   QString::number(results->lines().size()) + m_setup.countEnding);
    m_panels->setCurrentWidget(results);
    results->findField()->clear();
    results->findField()->setFocus(Qt::OtherFocusReason);
}

void SearchScreen::showEvent(QShowEvent* event) {
    ListScreen::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; the find text and the selection must survive those.
    if (event->spontaneous())
        return;
    panel()->resetFind();
    if (m_panels->currentWidget() == m_panAvvio)
        m_fields.first()->setFocus(Qt::OtherFocusReason);
}

void SearchScreen::onClosing() {
    // After a successful search the busy text is still switched on behind the results panel.
    // Clearing it here keeps it from showing if the screen is opened again.
    m_lblAttendere->hide();
}

bool SearchScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // An object without a frame gives null and is passed over. The event is not consumed here,
        // so the field can still handle its own focus change.
        if (QWidget* frame = m_frames.value(watched))
            frame->setVisible(event->type() == QEvent::FocusIn);
    }
    return ListScreen::eventFilter(watched, event);
}
