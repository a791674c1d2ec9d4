/*
 * Runs the change of the access password in one fixed window with three masked fields. Typing in
 * any field re-evaluates whether OK is enabled, and OK checks the old password, then the
 * confirmation, then stores the new value, stopping with a message at the first step that fails.
 * lblMemory carries the stored value between reading, comparing and writing. Every way out goes
 * through close(), so closeEvent is the single place that emits closed. The window can be shown
 * again, and each show starts from empty fields.
 */
#include "app/frmcambiapassword.h"

#include "app/accesswidgets.h"
#include "common/textrules.h"
#include "core/access/passwordfile.h"
#include "kit/messagebox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Stacks a 20-pixel label and a 32-pixel edit into a block 54 pixels high. The callers place the
// blocks 60 apart, at 172, 232 and 292, so 6 pixels stay free between them; the last one ends at
// 346, above the buttons at 364.
QLineEdit* addLabelledEdit(QWidget* parent, const QString& labelName, const QString& caption,
                           const QString& editName, const QString& highlightName, int top) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(labelName);
    label->setGeometry(56, top, 300, 20);
    QLineEdit* edit =
        AccessWidgets::addPasswordEdit(parent, editName, highlightName, QRect(56, top + 22, 300, 32));
    label->setBuddy(edit);
    return edit;
}

// Reading the current password or storing the new one failed: the file stays as it was.
void showChangeError(QWidget* parent) {
    MessageBox::plain(parent,
                      QStringLiteral("Attenzione: si \u00E8 verificato un errore durante la procedura di "
                                     "modifica della password. Si consiglia di reinstallare il software."));
}
} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmCambiaPassword"));
    AccessWidgets::makeFixedWindow(*this, QSize(411, 418), QStringLiteral(" Cambia password"));
    AccessWidgets::addPicture(this, QStringLiteral("imgLogo"),
                              QStringLiteral(":/app/access/logo_cambiapassword.svg"),
                              QRect(29, 14, 353, 148));

    txtPasswordOld = addLabelledEdit(this, QStringLiteral("lblRigo05"), QStringLiteral("Vecchia password:"),
                                     QStringLiteral("txtPasswordOld"), QStringLiteral("effPasswordOld"), 172);
    txtPasswordNew = addLabelledEdit(this, QStringLiteral("lblRigo06"), QStringLiteral("Nuova password:"),
                                     QStringLiteral("txtPasswordNew"), QStringLiteral("effPasswordNew"), 232);
    txtConferma =
        addLabelledEdit(this, QStringLiteral("lblRigo07"), QStringLiteral("Conferma nuova password:"),
                        QStringLiteral("txtConferma"), QStringLiteral("effConferma"), 292);

    cmdOK = AccessWidgets::addButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"),
                                     QRect(56, 364, 144, 34));
    cmdOK->setEnabled(false);
    cmdEsci = AccessWidgets::addButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"),
                                       QRect(212, 364, 144, 34));
    lblMemory = AccessWidgets::addMemoryLabel(this);

    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdOK);
    setTabOrder(cmdOK, cmdEsci);

    // Enter only moves round the three fields: it never submits here.
    const std::pair<QLineEdit*, QLineEdit*> enterOrder[] = {
        {txtPasswordOld, txtPasswordNew}, {txtPasswordNew, txtConferma}, {txtConferma, txtPasswordOld}};
    // Each field stands once on the left of a pair, so this loop also connects each one to
    // updateOK exactly once.
    for (const auto& [from, to] : enterOrder) {
        connect(from, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOK);
        // The pointer is copied under a new name because a structured binding cannot be captured
        // directly before C++20. The target is also the context object, so the connection ends
        // with it.
        connect(from, &QLineEdit::returnPressed, to, [target = to] { target->setFocus(); });
    }
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
}

// Clears what an earlier visit left, including the stored value in lblMemory. updateOK is called
// outright because clear() on a field that is already empty emits no textChanged.
void TfrmCambiaPassword::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    lblMemory->clear();
    updateOK();
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

// A field whose text is empty after Trim counts as not filled in.
bool TfrmCambiaPassword::allFilled() const {
    return !Trim(txtPasswordOld->text()).isEmpty() && !Trim(txtPasswordNew->text()).isEmpty() &&
           !Trim(txtConferma->text()).isEmpty();
}

void TfrmCambiaPassword::updateOK() {
    cmdOK->setEnabled(allFilled());
}

void TfrmCambiaPassword::cmdOKClick() {
    // Repeats the condition that enables the button, so the steps below can rely on three filled
    // fields however the slot is reached.
    if (!allFilled())
        return;
    bool oldMatches = false;
    try {
        lblMemory->setText(PasswordFile::readValue());
        oldMatches = PasswordFile::matches(lblMemory->text(), txtPasswordOld->text());
    } catch (const PasswordFile::Error&) {
        showChangeError(this);
        return;
    }
    if (!oldMatches) {
        MessageBox::plain(this, QStringLiteral("Attenzione: vecchia password errata."));
        // Just the old password has to be typed again; the two new entries stay. Clearing the
        // field also disables OK through textChanged.
        txtPasswordOld->clear();
        txtPasswordOld->setFocus();
        return;
    }
    // Letter case counts here: the two must be typed alike.
    if (Trim(txtPasswordNew->text()) != Trim(txtConferma->text())) {
        MessageBox::plain(this, QStringLiteral("Attenzione: la nuova password non \u00E8 stata confermata "
                                               "correttamente. E' necessario reinserire entrambi i valori."));
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus();
        return;
    }
    // The error message has already been shown by then. The window stays open with its fields
    // untouched, so OK can be pressed again.
    if (!storeNewPassword())
        return;
    MessageBox::plain(this, QStringLiteral("Modifica della password completata con successo."));
    close();
}

bool TfrmCambiaPassword::storeNewPassword() {
    try {
        // The value to store is complete before writing starts, so a failure while making it means
        // writeValue is not called.
        lblMemory->setText(PasswordFile::makeStoredValue(txtPasswordNew->text()));
        PasswordFile::writeValue(lblMemory->text());
        return true;
    } catch (const PasswordFile::Error&) {
        showChangeError(this);
        return false;
    }
}
