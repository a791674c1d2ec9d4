#pragma once
// "Grafici": the visits of a year by month, by weekday and by discipline, one chart a tab, with
// the year to choose and the charts to print through the preview.

#include "core/desk/registerperiod.h"
#include "output/reportlayout.h"

#include <QDialog>
#include <functional>

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

enum class VisitChart { ByMonth, ByWeekday, ByDiscipline };

// The bar chart of one of the counts; the caller owns it.
QChart* BuildVisitChart(VisitChart kind, const VisitCounts& counts, int year);
// The three charts, one an A4 landscape page, for printing.
ReportLayout BuildChartsReport(const VisitCounts& counts, int year);

class AttendanceChartsDialog : public QDialog {
    Q_OBJECT
public:
    // load gives the entries a year's visits are counted from; it throws on a register that cannot
    // be read.
    using Loader = std::function<QList<RegisterEntry>(int year)>;
    AttendanceChartsDialog(QWidget* parent, int year, Loader load);

    const VisitCounts& counts() const { return m_counts; }
    QChartView* chartView(VisitChart kind) const;

    QSpinBox* txtAnno;
    QLabel* lblTotale;
    QTabWidget* tabGrafici;
    QPushButton* btnStampa;
    QPushButton* btnChiudi;

private:
    void showYear(int year);
    void print();

    Loader m_load;
    VisitCounts m_counts;
    QList<QChartView*> m_views;
};
