#include "app/shell.h"

#include "app/frmavvio.h"
#include "app/frmcambiapassword.h"
#include "app/frmpassword.h"
#include "shooters/frmtiratori.h"
#include "weapons/frmarmi.h"

#include <QApplication>

template <class Editor> void Shell::addEditor(Editor& editor, void (TfrmAvvio::*entered)()) {
    connect(m_startMenu.get(), entered, this, [this, &editor] { passTo(editor, *m_startMenu, true); });
    connect(&editor, &Editor::closed, this, [this, &editor] { passTo(*m_startMenu, editor, true); });
}

Shell::Shell()
    : m_login(std::make_unique<TfrmPassword>()), m_startMenu(std::make_unique<TfrmAvvio>()),
      m_changePassword(std::make_unique<TfrmCambiaPassword>()), m_shooters(std::make_unique<TfrmTiratori>()),
      m_weapons(std::make_unique<TfrmArmi>()) {
    // The program ends only by the ways below, never because a window closed on its way elsewhere.
    QApplication::setQuitOnLastWindowClosed(false);

    connect(m_login.get(), &TfrmPassword::loginAccepted, this,
            [this] { passTo(*m_startMenu, *m_login, true); });
    connect(m_login.get(), &TfrmPassword::changePasswordRequested, this,
            [this] { passTo(*m_changePassword, *m_login, false); });
    connect(m_login.get(), &TfrmPassword::exitRequested, this, &Shell::requestQuit);
    connect(m_changePassword.get(), &TfrmCambiaPassword::closed, this, [this] {
        passTo(*m_login, *m_changePassword, false);
        m_login->returnFromPasswordChange();
    });
    connect(m_startMenu.get(), &TfrmAvvio::exitRequested, this, &Shell::requestQuit);
    addEditor(*m_shooters, &TfrmAvvio::tiratoriRequested);
    addEditor(*m_weapons, &TfrmAvvio::armiRequested);
    // Nothing of the old data may stay on an editor's screen after a restore.
    connect(m_startMenu.get(), &TfrmAvvio::dataRestored, m_shooters.get(), &TfrmTiratori::ClearCard);
    connect(m_startMenu.get(), &TfrmAvvio::dataRestored, m_weapons.get(), &TfrmArmi::ClearCard);
}

Shell::~Shell() = default;

void Shell::start() {
    m_login->show();
    m_login->raise();
    m_login->activateWindow();
}

void Shell::requestQuit() {
    if (m_quitting)
        return;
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
