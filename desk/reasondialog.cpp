/*
 * Puts a question to the user in a small modal window and hands back the reason typed. ask()
 * builds the dialog on the stack, runs it and reads reason() only after acceptance; leaving any
 * other way gives an empty text. Callers can therefore take an empty result as a refusal.
 */
#include "desk/reasondialog.h"

#include "common/textrules.h"
#include "kit/listpictures.h"
#include "kit/look.h"
#include "kit/modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ReasonDialog::ReasonDialog(QWidget* owner, const QString& question) : QDialog(owner) {
    setObjectName(QStringLiteral("ReasonDialog"));
    setWindowTitle(QStringLiteral(" Registro presenze"));
    Modal::makeFixedWindow(*this, QSize(460, 150));
    PaintScreenGradient(this);

    auto* layout = new QVBoxLayout(this);
    auto* lblDomanda = AddCaption(this, QStringLiteral("lblDomanda"), question, Look::Navy);
    lblDomanda->setWordWrap(true);
    m_txtMotivo = new QLineEdit(this);
    m_txtMotivo->setObjectName(QStringLiteral("txtMotivo"));
    m_txtMotivo->setMaxLength(200);
    auto* lblMotivo = AddCaption(this, QStringLiteral("lblMotivo"), QStringLiteral("Motivo:"), Qt::black);
    lblMotivo->setBuddy(m_txtMotivo);
    auto* row = new QHBoxLayout;
    row->addWidget(lblMotivo);
    row->addWidget(m_txtMotivo, 1);

    auto* btnOK = AddButton(this, QStringLiteral("btnOK"), QStringLiteral("OK"));
    auto* btnAnnulla = AddButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    // The field starts empty, so OK starts disabled; textChanged fires only on a change and would
    // not set this first state. While OK is disabled, Enter does not accept either, as it is the
    // default button.
    btnOK->setEnabled(false);
    btnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnAnnulla);

    layout->addWidget(lblDomanda);
    layout->addLayout(row);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_txtMotivo, &QLineEdit::textChanged, btnOK,
            [btnOK](const QString& text) { btnOK->setEnabled(!Trim(text).isEmpty()); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

QString ReasonDialog::reason() const {
    // The same Trim decides when OK is enabled, so an accepted reason is not empty.
    return Trim(m_txtMotivo->text());
}

QString ReasonDialog::ask(QWidget* owner, const QString& question) {
    ReasonDialog dialog(owner, question);
    if (Modal::exec(dialog) != QDialog::Accepted)
        return QString();
    return dialog.reason();
}
