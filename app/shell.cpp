/*
 * Owns the long-lived windows and routes their signals: a request to change screen gets the next
 * window, made if needed, and hands it to passTo. The login leads to the start menu or the
 * password change, the start menu to either editor, and closing one of those leads back. Requests
 * to quit from the login and the start menu meet in requestQuit, whose flag stops any later
 * passing.
 */
#include "app/shell.h"

#include "app/frmavvio.h"
#include "app/frmcambiapassword.h"
#include "app/frmpassword.h"
#include "shooters/frmtiratori.h"
#include "weapons/frmarmi.h"

#include <QApplication>
#include <QTimer>

Shell::Shell() : m_login(std::make_unique<TfrmPassword>()) {
    // The program ends only by the ways below, never because a window closed on its way elsewhere.
    QApplication::setQuitOnLastWindowClosed(false);

    connect(m_login.get(), &TfrmPassword::loginAccepted, this,
            [this] { passTo(startMenu(), *m_login, true); });
    connect(m_login.get(), &TfrmPassword::changePasswordRequested, this,
            [this] { passTo(changePassword(), *m_login, false); });
    connect(m_login.get(), &TfrmPassword::exitRequested, this, &Shell::requestQuit);
}

// Defined here because unique_ptr needs the complete window classes to delete them, and the header
// only declares them.
Shell::~Shell() = default;

TfrmAvvio& Shell::startMenu() {
    if (!m_startMenu) {
        m_startMenu = std::make_unique<TfrmAvvio>();
        connect(m_startMenu.get(), &TfrmAvvio::exitRequested, this, &Shell::requestQuit);
        connect(m_startMenu.get(), &TfrmAvvio::tiratoriRequested, this,
                [this] { passTo(shooters(), *m_startMenu, true); });
        connect(m_startMenu.get(), &TfrmAvvio::armiRequested, this,
                [this] { passTo(weapons(), *m_startMenu, true); });
        // Nothing of the old data may stay on an editor's screen after a restore.
        connect(m_startMenu.get(), &TfrmAvvio::dataRestored, this, [this] {
            // Tests the member instead of calling shooters(), which would make an editor just to
            // clear it.
            if (m_shooters)
                m_shooters->ClearCard();
            if (m_weapons)
                m_weapons->ClearCard();
        });
        // The expiry line opens the board over the shooter editor, which takes the recalls.
        connect(m_startMenu.get(), &TfrmAvvio::scadenzeRequested, this, [this] {
            passTo(shooters(), *m_startMenu, true);
            // The zero timer waits for the event loop, so this handler returns before the board
            // opens. The pointer is set by then, since shooters() above has made the editor.
            QTimer::singleShot(0, m_shooters.get(), &TfrmTiratori::cmdScadenzarioClick);
        });
    }
    return *m_startMenu;
}

TfrmCambiaPassword& Shell::changePassword() {
    if (!m_changePassword) {
        m_changePassword = std::make_unique<TfrmCambiaPassword>();
        connect(m_changePassword.get(), &TfrmCambiaPassword::closed, this, [this] {
            passTo(*m_login, *m_changePassword, false);
            m_login->returnFromPasswordChange();
        });
    }
    return *m_changePassword;
}

template <class Editor> Editor& Shell::editor(std::unique_ptr<Editor>& made) {
    if (!made) {
        made = std::make_unique<Editor>();
        // Captures the reference, not the window, so made must be a member that lives as long as
        // the shell; a local pointer would dangle.
        connect(made.get(), &Editor::closed, this, [this, &made] { passTo(startMenu(), *made, true); });
    }
    return *made;
}

TfrmTiratori& Shell::shooters() {
    return editor(m_shooters);
}

TfrmArmi& Shell::weapons() {
    return editor(m_weapons);
}

void Shell::start() {
    m_login->show();
    m_login->raise();
    m_login->activateWindow();
}

void Shell::requestQuit() {
    if (m_quitting)
        return;
    // Set before the signal goes out, so that a request arriving while it is being handled already
    // finds the flag.
    m_quitting = true;
    emit quitRequested();
}

void Shell::passTo(QWidget& next, QWidget& current, bool maximised) {
    if (m_quitting)
        return;
    if (maximised)
        next.showMaximized();
    else
        next.show();
    next.raise();
    next.activateWindow();
    current.hide();
}
