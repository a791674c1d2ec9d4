#pragma once
// Asks why a correction or a cancellation is made: the register keeps the reason with the entry.
// OK is pressed only with a reason typed.

#include <QDialog>

class QLineEdit;

class ReasonDialog : public QDialog {
    Q_OBJECT
public:
    ReasonDialog(QWidget* owner, const QString& question);
    QString reason() const;

    // The reason typed, or an empty text when the user gave up.
    static QString ask(QWidget* owner, const QString& question);

private:
    QLineEdit* m_txtMotivo = nullptr;
};
