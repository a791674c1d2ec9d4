#pragma once
// What the fiscal-code and VAT-number checks share: a fixed window on the steel-blue gradient,
// centred on the screen, the focus in the code field on showing, Enter in that field moving the
// focus to "Controlla" (it does not check by itself), and "Chiudi" closing the window.

#include <QDialog>

class QLineEdit;
class QPushButton;

class CheckDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // Called by the subclass once its form is set up.
    void setUpCheck(QLineEdit* field, QPushButton* check, QPushButton* close);
    virtual void runCheck() = 0;
    // After a length warning: the focus goes back to the field and the window stays open.
    void refocusField();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_field = nullptr;
    QPushButton* m_check = nullptr;
};
