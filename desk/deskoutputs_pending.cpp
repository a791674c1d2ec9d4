/*
 * Answers each request for the register's printouts, export, charts and membership cards with a
 * message that the function is not available yet.
 */
#include "desk/deskoutputs.h"

#include "kit/messagebox.h"

namespace {
void notYet(QWidget* parent) {
    MessageBox::information(parent, QStringLiteral("Funzione non ancora disponibile."));
}
} // namespace

void PrintRegister(QWidget* parent) {
    notYet(parent);
}

void ExportRegister(QWidget* parent) {
    notYet(parent);
}

void ShowAttendanceCharts(QWidget* parent) {
    notYet(parent);
}

void PrintMembershipCards(QWidget* parent, const QList<qint64>&) {
    notYet(parent);
}
