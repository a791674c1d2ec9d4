/*
 * Asks for the access password and reports the outcome through signals. The OK button and Enter
 * both lead to cmdOKClick, which reads the stored value, compares it with the typed text and
 * either emits loginAccepted or clears the field for another try. OK is enabled as long as the
 * text is not empty after Trim. A failed read is told apart from a wrong password by its own
 * message.
 */
#include "app/frmpassword.h"

#include "app/accesswidgets.h"
#include "common/textrules.h"
#include "core/access/passwordfile.h"
#include "kit/messagebox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmPassword::TfrmPassword(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmPassword"));
    AccessWidgets::makeFixedWindow(*this, QSize(388, 405), QStringLiteral("Radavadi - Accesso al programma"));
    AccessWidgets::addPicture(this, QStringLiteral("imgLogo"),
                              QStringLiteral(":/app/access/logo_accesso.svg"), QRect(30, 18, 328, 160));

    auto* lblRigo05 = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    lblRigo05->setObjectName(QStringLiteral("lblRigo05"));
    lblRigo05->setGeometry(44, 196, 300, 22);
    lblRigo05->setAlignment(Qt::AlignCenter);

    txtPassword = AccessWidgets::addPasswordEdit(this, QStringLiteral("txtPassword"),
                                                 QStringLiteral("effPassword"), QRect(44, 226, 300, 34));
    lblRigo05->setBuddy(txtPassword);
    // Set explicitly because the buddy label is a whole instruction sentence, which assistive
    // tools would otherwise take as the field's name.
    txtPassword->setAccessibleName(QStringLiteral("Password"));

    cmdOK = AccessWidgets::addButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"),
                                     QRect(44, 286, 144, 34));
    // The field starts empty and no textChanged has been emitted yet, so the initial state has to
    // be set by hand.
    cmdOK->setEnabled(false);
    cmdEsci = AccessWidgets::addButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"),
                                       QRect(200, 286, 144, 34));
    btnCambiaPassword = AccessWidgets::addButton(this, QStringLiteral("btnCambiaPassword"),
                                                 QStringLiteral("Cambia password"), QRect(44, 336, 300, 34));
    lblMemory = AccessWidgets::addMemoryLabel(this);

    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(txtPassword, &QLineEdit::returnPressed, this, &TfrmPassword::txtPasswordEnter);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    // Goes through close(), so the button and the system's own closing meet in closeEvent and emit
    // exitRequested from there.
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::changePasswordRequested);
}

// Also empties lblMemory, which may still hold the value read during an earlier attempt. If the
// field had text, clearing it disables OK through txtPasswordChange.
void TfrmPassword::returnFromPasswordChange() {
    txtPassword->clear();
    lblMemory->clear();
    txtPassword->setFocus();
}

// Unlike the change-password screen, a show here just sets the focus and keeps the text; emptying
// the field is left to returnFromPasswordChange.
void TfrmPassword::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent* event) {
    event->accept();
    emit exitRequested();
}

void TfrmPassword::txtPasswordChange() {
    cmdOK->setEnabled(!Trim(txtPassword->text()).isEmpty());
}

// Enter reaches this slot even while OK is disabled, so the empty case is tested again and does
// nothing.
void TfrmPassword::txtPasswordEnter() {
    if (!Trim(txtPassword->text()).isEmpty())
        cmdOKClick();
}

void TfrmPassword::cmdOKClick() {
    if (Trim(txtPassword->text()).isEmpty())
        return;
    bool accepted = false;
    try {
        // The stored value is requested at each attempt instead of being kept from an earlier one,
        // so a change made in between can take effect.
        lblMemory->setText(PasswordFile::readValue());
        accepted = PasswordFile::matches(lblMemory->text(), txtPassword->text());
    } catch (const PasswordFile::Error&) {
        MessageBox::plain(
            this, QStringLiteral("Attenzione: si \u00E8 verificato un errore durante la procedura di "
                                 "lettura della password. Si consiglia di reinstallare il software."));
        // The typed text stays in the field, since the failure says nothing about whether it was
        // right.
        return;
    }
    if (accepted) {
        emit loginAccepted();
        return;
    }
    MessageBox::plain(this, QStringLiteral("Attenzione: password errata."));
    txtPassword->clear();
    txtPassword->setFocus();
}
