#pragma once
// The date picker: a month calendar from which the user imports one day into one date field of
// the shooter editor. The tag in `lblMemory` names the field; the editor hands over, for each
// tag, what writes that field.

#include <QDialog>
#include <functional>

class QCalendarWidget;
class QLabel;
class QPushButton;

struct CalendarTargets {
    using Write = std::function<void(const QString& dateText)>;
    Write studio;    // "tiratori_studio"
    Write inizioTes; // "tiratori_iniziotes"
    Write fineTes;   // "tiratori_finetes"
    Write inizioPor; // "tiratori_iniziopor"
    Write finePor;   // "tiratori_finepor"
};

class TfrmCalendario : public QDialog {
    Q_OBJECT
public:
    TfrmCalendario(QWidget* owner, const QString& tag, CalendarTargets targets);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void btnImportaDataClick();
    // A year back (-1) or forward (1).
    void moveYear(int years);

    CalendarTargets m_targets;
    QLabel* lblMemory;
    QCalendarWidget* calAppuntamenti;
};
