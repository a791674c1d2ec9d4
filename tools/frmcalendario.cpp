/*
 * Lets the user choose one day and passes it, as text, to one of five callbacks supplied by the
 * opener. The constructor builds the window, keeps the tag in a hidden label and connects the
 * arrows, shortcuts and buttons. Importing ends in btnImportaDataClick, which finds the tag in a
 * table, calls the paired callback and closes the dialog. The selected day and the month on show
 * are separate states of the calendar: the month arrows turn the page only, while moveYear changes
 * both.
 */
#include "tools/frmcalendario.h"

#include "common/clock.h"
#include "common/textrules.h"
#include "kit/modal.h"
#include "kit/screenparts.h"
#include "kit/toolwindow.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Pairs a tag with a pointer to a member of CalendarTargets, not with a callback, so the table can
// be constant while each dialog brings its own callbacks.
struct TagRow {
    const char* tag;
    CalendarTargets::Write CalendarTargets::*target;
};
// Tags are compared exactly, capitals included. A new date field needs a row here as well as a
// member in CalendarTargets.
constexpr TagRow kTags[] = {
    {"tiratori_studio", &CalendarTargets::studio},   {"tiratori_iniziotes", &CalendarTargets::inizioTes},
    {"tiratori_finetes", &CalendarTargets::fineTes}, {"tiratori_iniziopor", &CalendarTargets::inizioPor},
    {"tiratori_finepor", &CalendarTargets::finePor},
};
} // namespace

// The targets are moved into the dialog, which then owns the callables; whatever they capture must
// still exist when a date is imported. The calendar starts without a parent and gets one when
// frameLayout adds it below.
TfrmCalendario::TfrmCalendario(QWidget* owner, const QString& tag, CalendarTargets targets)
    : QDialog(owner), m_targets(std::move(targets)), lblMemory(new QLabel(tag, this)),
      calAppuntamenti(new QCalendarWidget) {
    setObjectName(QStringLiteral("TfrmCalendario"));
    setWindowTitle(QStringLiteral(" Importazione data"));
    Modal::makeFixedWindow(*this, QSize(253, 294));
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    // The label is storage, not display: btnImportaDataClick reads the tag back from its text, so
    // changing that text changes the field that is written.
    lblMemory->hide();

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panCalendario"));
    auto* lblCampo001 = new QLabel(QStringLiteral("Importare una data:"), panel);
    lblCampo001->setObjectName(QStringLiteral("lblCampo001"));
    QFont bold = lblCampo001->font();
    bold.setBold(true);
    lblCampo001->setFont(bold);
    lblCampo001->setBuddy(calAppuntamenti);

    auto* frame = new QFrame(panel);
    frame->setObjectName(QStringLiteral("shpCalendario"));
    frame->setStyleSheet(QStringLiteral("#shpCalendario { background-color: #5F6B7A; border-radius: 4px; }"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(3, 3, 3, 3);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setAccessibleName(lblCampo001->text());
    // The month and the year are changed from our own arrows, named for screen readers and
    // reachable with Tab (the calendar's own navigation bar has bare pictures that only private
    // names reach); the year arrows' names and tooltips give their keys. The day grid keeps Page Up
    // and Page Down for a month; with Ctrl they move a year from anywhere in the picker.
    calAppuntamenti->setNavigationBarVisible(false);
    // The day grid is a child view whose class is private to Qt, so it is looked up by its public
    // base class; the test covers a search that finds nothing.
    if (auto* days = calAppuntamenti->findChild<QAbstractItemView*>())
        days->setAccessibleName(lblCampo001->text());
    auto* btnAnnoPrecedente = MakePictureButton(panel, QStringLiteral("btnAnnoPrecedente"),
                                                QStringLiteral(":/tools/anno_precedente.svg"), QSize(22, 22),
                                                QStringLiteral("Anno precedente (Ctrl+Pag Su)"));
    auto* btnMesePrecedente = MakePictureButton(panel, QStringLiteral("btnMesePrecedente"),
                                                QStringLiteral(":/kit/toolbar/indietro.svg"), QSize(22, 22),
                                                QStringLiteral("Mese precedente"));
    auto* btnMeseSuccessivo = MakePictureButton(panel, QStringLiteral("btnMeseSuccessivo"),
                                                QStringLiteral(":/kit/toolbar/avanti.svg"), QSize(22, 22),
                                                QStringLiteral("Mese successivo"));
    auto* btnAnnoSuccessivo = MakePictureButton(panel, QStringLiteral("btnAnnoSuccessivo"),
                                                QStringLiteral(":/tools/anno_successivo.svg"), QSize(22, 22),
                                                QStringLiteral("Anno successivo (Ctrl+Pag Giù)"));
    auto* lblMese = new QLabel(panel);
    lblMese->setObjectName(QStringLiteral("lblMese"));
    lblMese->setAlignment(Qt::AlignCenter);
    lblMese->setFont(bold);
    lblMese->setStyleSheet(QStringLiteral("color: white;"));
    // Qt gives Italian month names in small letters, so the first letter is raised here: year 2024
    // and month 3 give "marzo", shown as "Marzo 2024".
    auto showMonth = [lblMese](int year, int month) {
        const QString name = QLocale(QLocale::Italian, QLocale::Italy).standaloneMonthName(month);
        lblMese->setText(name.left(1).toUpper() + name.mid(1) + u' ' + QString::number(year));
    };
    connect(btnMesePrecedente, &QToolButton::clicked, calAppuntamenti, &QCalendarWidget::showPreviousMonth);
    connect(btnMeseSuccessivo, &QToolButton::clicked, calAppuntamenti, &QCalendarWidget::showNextMonth);
    connect(btnAnnoPrecedente, &QToolButton::clicked, this, [this] { moveYear(-1); });
    connect(btnAnnoSuccessivo, &QToolButton::clicked, this, [this] { moveYear(1); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this), &QShortcut::activated, this,
            [this] { moveYear(-1); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this), &QShortcut::activated, this,
            [this] { moveYear(1); });
    connect(calAppuntamenti, &QCalendarWidget::currentPageChanged, lblMese, showMonth);
    calAppuntamenti->setSelectedDate(Clock::today());
    // currentPageChanged is emitted only when the page changes. If today lies in the month already
    // on show, selecting it emits nothing, and without this call the label would start empty.
    showMonth(calAppuntamenti->yearShown(), calAppuntamenti->monthShown());
    auto* months = new QHBoxLayout;
    months->addWidget(btnAnnoPrecedente);
    months->addWidget(btnMesePrecedente);
    months->addWidget(lblMese, 1);
    months->addWidget(btnMeseSuccessivo);
    months->addWidget(btnAnnoSuccessivo);
    frameLayout->addLayout(months);
    frameLayout->addWidget(calAppuntamenti);

    auto* btnAnnulla = new QPushButton(QStringLiteral("Annulla"), panel);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    // Push buttons in a QDialog are auto-default, so Annulla would take Enter while it has the
    // focus; with this off, Importa remains the default button.
    btnAnnulla->setAutoDefault(false);
    auto* btnImportaData = new QPushButton(QStringLiteral("Importa"), panel);
    btnImportaData->setObjectName(QStringLiteral("btnImportaData"));
    btnImportaData->setDefault(true);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    // A double click (or Enter) on a day imports it, as Importa does.
    connect(calAppuntamenti, &QCalendarWidget::activated, this, &TfrmCalendario::btnImportaDataClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAnnulla);
    buttons->addStretch();
    buttons->addWidget(btnImportaData);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(8, 8, 8, 8);
    panelLayout->addWidget(lblCampo001);
    panelLayout->addWidget(frame, 1);
    panelLayout->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);

    // The calls form a chain, each starting from the widget where the last one ended, so a new
    // control splits one link into two. They come after the layouts because setTabOrder needs both
    // widgets in the same window, and the calendar joins this one only when its layout adds it.
    setTabOrder(calAppuntamenti, btnAnnoPrecedente);
    setTabOrder(btnAnnoPrecedente, btnMesePrecedente);
    setTabOrder(btnMesePrecedente, btnMeseSuccessivo);
    setTabOrder(btnMeseSuccessivo, btnAnnoSuccessivo);
    setTabOrder(btnAnnoSuccessivo, btnAnnulla);
    setTabOrder(btnAnnulla, btnImportaData);
    calAppuntamenti->setFocus();
}

void TfrmCalendario::btnImportaDataClick() {
    const QString tag = lblMemory->text();
    for (const TagRow& row : kTags) {
        if (tag != QLatin1String(row.tag))
            continue;
        // Calling an empty std::function throws, so an unset target is skipped, yet the dialog
        // still accepts. For "tiratori_finetes" the loop passes two rows, and the third selects
        // m_targets.fineTes.
        if (const auto& write = m_targets.*row.target)
            write(DateText(calAppuntamenti->selectedDate()));
        // Accepting comes after the write, so the callback has already run when the opener sees
        // the result.
        accept();
        return;
    }
    // A tag that names no field: nothing is written and the picker stays open.
}

void TfrmCalendario::moveYear(int years) {
    // The chosen day moves with the year (29 February becomes 28 February in a common year), and
    // the month on show stays the month the user browsed to.
    const int month = calAppuntamenti->monthShown();
    // Month and year are read before the selection moves, because setSelectedDate can turn the
    // page. The year comes from the page, not from the selected day, and the two may differ after
    // browsing.
    const int year = calAppuntamenti->yearShown() + years;
    calAppuntamenti->setSelectedDate(calAppuntamenti->selectedDate().addYears(years));
    // Restores the browsed month. With 10 May 2024 selected and August 2024 on show, moveYear(1)
    // selects 10 May 2025, which turns the page to May; this call then shows August 2025.
    calAppuntamenti->setCurrentPage(year, month);
}

void TfrmCalendario::paintEvent(QPaintEvent*) {
    PaintSteelGradient(*this, Look::SteelAt::Bottom);
}
