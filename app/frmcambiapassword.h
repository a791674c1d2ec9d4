#pragma once
// The change-password screen: checks the current password and stores a new one, typed twice.
// It announces when it is left; the shell then shows the login again.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmCambiaPassword : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget* parent = nullptr);

signals:
    // "Chiudi", OK after a successful change, or the window closed by the system.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool allFilled() const;
    void updateOK();
    void cmdOKClick();
    // False, after the error message, when the new password could not be stored.
    bool storeNewPassword();

    QLineEdit* txtPasswordOld = nullptr;
    QLineEdit* txtPasswordNew = nullptr;
    QLineEdit* txtConferma = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdEsci = nullptr;
    QLabel* lblMemory = nullptr;
};
