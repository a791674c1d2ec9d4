#pragma once
// The program's shell: shows the login at start-up and passes control between the long-lived
// screens (login, start menu, change password, shooter editor, weapon editor) by showing the next
// screen before hiding the current one, so that a window of the program is always on screen. Only
// the login is made at start-up; each other long-lived screen is made the first time it is needed
// and then kept to the end, so the login comes up without waiting for screens not yet asked for.
// Per-use screens are opened by the screens themselves (created on the opener's stack, Modal::exec).

#include <QObject>
#include <memory>

class QWidget;
class TfrmArmi;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmPassword;
class TfrmTiratori;

class Shell : public QObject {
    Q_OBJECT
public:
    Shell();
    ~Shell() override;

    // Shows the login, whose show handler puts the focus in the password field.
    void start();

    TfrmPassword& login() const { return *m_login; }
    // Each made on the first call.
    TfrmAvvio& startMenu();
    TfrmCambiaPassword& changePassword();
    TfrmTiratori& shooters();
    TfrmArmi& weapons();

signals:
    // The program is to end (exit code 0); main() connects it to the application's quit().
    void quitRequested();

private:
    // Shows next (maximised if asked), makes it the active window, then hides current.
    void passTo(QWidget& next, QWidget& current, bool maximised);
    // Once: on the way out Qt closes every window, and those closes must not ask again or bring
    // a screen back.
    void requestQuit();
    // An editor is entered from the start menu and, when its window closes, hands back to it.
    template <class Editor> Editor& editor(std::unique_ptr<Editor>& made);

    std::unique_ptr<TfrmPassword> m_login;
    std::unique_ptr<TfrmAvvio> m_startMenu;
    std::unique_ptr<TfrmCambiaPassword> m_changePassword;
    std::unique_ptr<TfrmTiratori> m_shooters;
    std::unique_ptr<TfrmArmi> m_weapons;
    bool m_quitting = false;
};
