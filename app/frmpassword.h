#pragma once
// The login screen, the program's main window: asks for the access password at every start.
// It only announces what happened; the shell shows and hides the screens.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmPassword : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget* parent = nullptr);

    // Back from the change-password screen: an empty field with the focus in it.
    void returnFromPasswordChange();

signals:
    void loginAccepted();
    void changePasswordRequested();
    // "Esci", or the window closed by the system.
    void exitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void txtPasswordChange();
    void txtPasswordEnter();
    void cmdOKClick();

    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdEsci = nullptr;
    QPushButton* btnCambiaPassword = nullptr;
    QLabel* lblMemory = nullptr;
};
