#pragma once
// What the desk's screen prints and shows beyond its own work: the printed register, the export of
// a period, the attendance charts and the membership cards with a QR code of the card number.

#include <QList>
#include <QtGlobal>

class QWidget;

void PrintRegister(QWidget* parent);
void ExportRegister(QWidget* parent);
void ShowAttendanceCharts(QWidget* parent);
// The cards of the shooters given by their number in the archive (the chosen shooter at the desk;
// empty when none is chosen).
void PrintMembershipCards(QWidget* parent, const QList<qint64>& shooterRecords);
