/*
 * Turns a year's visit counts into bar charts, shown one per tab in a dialog and drawn as pictures
 * on landscape pages for printing. Both routes go through BuildVisitChart, so the screen and the
 * paper show the same bars, labels and scale. The dialog keeps the counts it last read in
 * m_counts: showYear refills them through the loader and rebuilds the charts, and print reuses
 * them without reading again. kCharts sets the order of tabs, pages and m_views, which chartView
 * indexes by the enum's value.
 */
#include "deskoutputs/attendancecharts.h"

#include "kit/messagebox.h"
#include "output/reportrenderer.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace {
const QColor kBars(0x46, 0x82, 0xB4);

// Paired by position with counts.months in chartValues: name 0 labels count 0. The two must keep
// the same length and order, or bars get the wrong label.
QStringList monthNames() {
    return {QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
            QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
            QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
            QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre")};
}

// Monday first, paired by position with counts.weekdays in the same way as the months.
QStringList weekdayNames() {
    return {QStringLiteral("Luned\u00EC"),  QStringLiteral("Marted\u00EC"), QStringLiteral("Mercoled\u00EC"),
            QStringLiteral("Gioved\u00EC"), QStringLiteral("Venerd\u00EC"), QStringLiteral("Sabato"),
            QStringLiteral("Domenica")};
}

// The dialog cuts the title at " nel " to get a tab's accessible name, so a change to that
// separator has to be made there too.
QString chartTitle(VisitChart kind, int year) {
    const QString of = QStringLiteral(" nel ") + QString::number(year);
    switch (kind) {
    case VisitChart::ByMonth:
        return QStringLiteral("Visite per mese") + of;
    case VisitChart::ByWeekday:
        return QStringLiteral("Visite per giorno della settimana") + of;
    case VisitChart::ByDiscipline:
        return QStringLiteral("Visite per disciplina") + of;
    }
    // Reached only by a value outside the enum; each enumerator returns from the switch.
    return QString();
}

// The letters after & are Alt shortcuts. M, G and D differ from the dialog's own A, S and C, so
// each key leads to one place; a new tab needs a letter of its own.
QString tabTitle(VisitChart kind) {
    switch (kind) {
    case VisitChart::ByMonth:
        return QStringLiteral("Per &mese");
    case VisitChart::ByWeekday:
        return QStringLiteral("Per &giorno della settimana");
    case VisitChart::ByDiscipline:
        return QStringLiteral("Per &disciplina");
    }
    return QString();
}

// Kept in the enum's order: the dialog appends its views while walking this array, and chartView
// finds them by the enum's number.
constexpr VisitChart kCharts[] = {VisitChart::ByMonth, VisitChart::ByWeekday, VisitChart::ByDiscipline};

// The categories and their counts; disciplines from the most visited, then by name.
void chartValues(VisitChart kind, const VisitCounts& counts, QStringList& names, QList<int>& values) {
    if (kind == VisitChart::ByMonth) {
        names = monthNames();
        values = QList<int>(counts.months.begin(), counts.months.end());
    } else if (kind == VisitChart::ByWeekday) {
        names = weekdayNames();
        values = QList<int>(counts.weekdays.begin(), counts.weekdays.end());
    } else {
        // This branch appends to names and values where the others assign, so the caller passes
        // both lists empty, as BuildVisitChart does.
        QList<std::pair<QString, int>> disciplines;
        for (auto it = counts.disciplines.cbegin(); it != counts.disciplines.cend(); ++it)
            disciplines.append({it.key(), it.value()});
        // The sort is stable and compares counts alone, so equal counts stay in the order the
        // container gave them. With A 3, B 7 and C 3 the result is B, A, C.
        std::stable_sort(disciplines.begin(), disciplines.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [name, count] : disciplines) {
            names.append(name);
            values.append(count);
        }
    }
}

// Renders a chart without any window: a temporary scene holds it, is painted into the image and
// deletes the chart when the function returns.
QImage chartImage(VisitChart kind, const VisitCounts& counts, int year, QSize size) {
    QGraphicsScene scene;
    QChart* chart = BuildVisitChart(kind, counts, year);
    scene.addItem(chart); // the scene owns it from here
    // The chart gets the size of the image, so render below maps one scene unit to one pixel and
    // nothing is stretched.
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is painted on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}
} // namespace

// Builds the chart from the counts alone, with no parent. The chart takes over the series and axes
// added to it, so deleting the chart frees them all.
QChart* BuildVisitChart(VisitChart kind, const VisitCounts& counts, int year) {
    QStringList names;
    QList<int> values;
    chartValues(kind, counts, names, values);

    auto* chart = new QChart;
    chart->setTitle(chartTitle(kind, year));
    chart->legend()->hide();
    auto* visits = new QBarSet(QStringLiteral("Visite"));
    visits->setColor(kBars);
    // Values go in by position and meet the category of the same position on the bottom axis.
    for (int value : values)
        visits->append(value);
    auto* series = new QBarSeries;
    series->append(visits);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(series);

    auto* categories = new QBarCategoryAxis;
    categories->append(names);
    chart->addAxis(categories, Qt::AlignBottom);
    // An axis has to be added to the chart before a series is attached to it. Without the
    // attachment the bars would not follow that axis's range.
    series->attachAxis(categories);
    auto* axis = new QValueAxis;
    axis->setLabelFormat(QStringLiteral("%d"));
    // max_element on an empty list returns the end, which must not be read; a year with no
    // disciplines therefore counts as 0.
    const int highest = values.isEmpty() ? 0 : *std::max_element(values.cbegin(), values.cend());
    // Leaves about a tenth above the tallest bar for the number written over it, and at least 5 so
    // that an empty year still has a scale. A highest of 40 gives 40 + 4 + 1 = 45; a highest of 3
    // gives 4, raised to 5.
    axis->setRange(0, std::max(highest + highest / 10 + 1, 5));
    axis->setTitleText(QStringLiteral("Visite"));
    chart->addAxis(axis, Qt::AlignLeft);
    series->attachAxis(axis);
    return chart;
}

ReportLayout BuildChartsReport(const VisitCounts& counts, int year) {
    ReportLayout layout(QPageLayout::Landscape);
    const QSizeF room = layout.printableSize();
    for (VisitChart kind : kCharts) {
        ReportPage& page = layout.addPage();
        page.addText(QStringLiteral("txtTitolo"), QRectF(0, 0, room.width(), 8),
                     QStringLiteral("Presenze dell'anno ") + QString::number(year) +
                         QStringLiteral(": visite in tutto ") + QString::number(counts.total),
                     ReportFont{QStringLiteral("Arial"), 11, true});
        // Drawn at about 150 dots per inch of the page it fills.
        const QRectF place(0, 10, room.width(), room.height() - 10);
        // Six pixels per millimetre is 6 x 25.4 = 152 dots per inch. A place 270 mm wide, for
        // example, becomes a picture 1620 pixels wide.
        page.addPicture(QStringLiteral("imgGrafico"), place,
                        chartImage(kind, counts, year, (place.size() * 6).toSize()));
    }
    return layout;
}

AttendanceChartsDialog::AttendanceChartsDialog(QWidget* parent, int year, Loader load)
    : QDialog(parent), m_load(std::move(load)) {
    setWindowTitle(QStringLiteral("Grafici delle presenze"));
    resize(900, 620);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("&Anno:"), this);
    txtAnno = new QSpinBox(this);
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    txtAnno->setRange(2000, 2100);
    // Set before valueChanged is connected, so it does not start a read while the label and the
    // views do not exist yet.
    txtAnno->setValue(year);
    txtAnno->setAccessibleName(QStringLiteral("Anno:"));
    caption->setBuddy(txtAnno);
    lblTotale = new QLabel(this);
    lblTotale->setObjectName(QStringLiteral("lblTotale"));
    top->addWidget(caption);
    top->addWidget(txtAnno);
    top->addSpacing(24);
    top->addWidget(lblTotale);
    top->addStretch();
    layout->addLayout(top);

    tabGrafici = new QTabWidget(this);
    tabGrafici->setObjectName(QStringLiteral("tabGrafici"));
    tabGrafici->setAccessibleName(QStringLiteral("Grafici"));
    for (VisitChart kind : kCharts) {
        auto* view = new QChartView(tabGrafici);
        view->setRenderHint(QPainter::Antialiasing);
        // Keeps the part before " nel ", such as "Visite per mese", since the year can change
        // while the name stays.
        view->setAccessibleName(chartTitle(kind, year).section(QStringLiteral(" nel "), 0, 0));
        m_views.append(view);
        tabGrafici->addTab(view, tabTitle(kind));
    }
    layout->addWidget(tabGrafici, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    btnChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    buttons->addWidget(btnStampa);
    buttons->addWidget(btnChiudi);
    layout->addLayout(buttons);

    connect(txtAnno, &QSpinBox::valueChanged, this, &AttendanceChartsDialog::showYear);
    connect(btnStampa, &QPushButton::clicked, this, &AttendanceChartsDialog::print);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(txtAnno, tabGrafici);
    setTabOrder(tabGrafici, btnStampa);
    setTabOrder(btnStampa, btnChiudi);
    // The first fill is called by hand, once lblTotale and m_views are ready. The loader therefore
    // runs inside the constructor, and a failed read reports its error before the dialog is shown.
    showYear(year);
    txtAnno->setFocus();
}

// Valid once the constructor has appended one view per kind; at() expects an index within the
// list.
QChartView* AttendanceChartsDialog::chartView(VisitChart kind) const {
    return m_views.at(static_cast<qsizetype>(kind));
}

void AttendanceChartsDialog::showYear(int year) {
    try {
        m_counts = CountVisits(m_load(year), year);
    } catch (const std::exception&) {
        // After a failed read the counts are emptied, so the previous year's figures do not stay
        // under the newly chosen year.
        m_counts = VisitCounts();
        MessageBox::error(this, QStringLiteral("Attenzione: il sistema non permette di leggere il registro "
                                               "delle presenze."));
    }
    lblTotale->setText(QStringLiteral("Visite nell'anno: ") + QString::number(m_counts.total));
    for (VisitChart kind : kCharts) {
        QChartView* view = chartView(kind);
        // setChart hands the previous chart back to the caller, so it is deleted here, after the
        // view has let go of it. The first time round this is the empty chart the view was created
        // with.
        QChart* old = view->chart();
        view->setChart(BuildVisitChart(kind, m_counts, year));
        delete old;
    }
}

void AttendanceChartsDialog::print() {
    // The year in the box belongs to m_counts because every change of the box runs showYear.
    ReportOutput::preview(this, BuildChartsReport(m_counts, txtAnno->value()));
}
