#pragma once
// Asks for the day or the period of the register to print or export: "Dal" and "Al", today by
// default; a period that ends before it begins is refused with a message.

#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;

class RegisterPeriodDialog : public QDialog {
    Q_OBJECT
public:
    RegisterPeriodDialog(QWidget* parent, const QString& title, const QString& actionText);

    QDate from() const;
    QDate to() const;

    QDateEdit* txtDal;
    QDateEdit* txtAl;
    QPushButton* btnConferma;
    QPushButton* btnAnnulla;

private:
    void confirm();
};
