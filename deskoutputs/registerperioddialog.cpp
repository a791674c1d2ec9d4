/*
 * A modal-style form with two date boxes and two buttons. Both dates start at today, and a change
 * of the first can push the second forward, so one day is chosen by touching "Dal" alone. The
 * confirm button goes through confirm(), which accepts only a period in order; the caller then
 * reads from() and to(), which take the dates straight from the boxes.
 */
#include "deskoutputs/registerperioddialog.h"

#include "common/clock.h"
#include "kit/messagebox.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QDateEdit* addDate(QFormLayout& form, QWidget* parent, const char* name, const QString& label) {
    auto* edit = new QDateEdit(Clock::today(), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    edit->setMinimumDate(QDate(2000, 1, 1));
    auto* caption = new QLabel(label, parent);
    // The buddy makes the letter after the ampersand in the caption a shortcut to the date box;
    // the accessible name drops the ampersand, so "&Dal:" is read as "Dal:".
    caption->setBuddy(edit);
    edit->setAccessibleName(QString(label).remove(u'&'));
    form.addRow(caption, edit);
    return edit;
}
} // namespace

RegisterPeriodDialog::RegisterPeriodDialog(QWidget* parent, const QString& title, const QString& actionText)
    : QDialog(parent) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* hint =
        new QLabel(QStringLiteral("Scegliere il giorno o il periodo del registro delle presenze."), this);
    layout->addWidget(hint);
    auto* form = new QFormLayout;
    txtDal = addDate(*form, this, "txtDal", QStringLiteral("&Dal:"));
    txtAl = addDate(*form, this, "txtAl", QStringLiteral("&Al:"));
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnConferma = new QPushButton(actionText, this);
    btnConferma->setObjectName(QStringLiteral("btnConferma"));
    btnConferma->setDefault(true);
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    buttons->addWidget(btnConferma);
    buttons->addWidget(btnAnnulla);
    layout->addLayout(buttons);

    // A day is the usual choice: moving "Dal" past "Al" takes "Al" along.
    connect(txtDal, &QDateEdit::dateChanged, this, [this](QDate day) {
        // With both on 17/12, moving "Dal" to 20/12 moves "Al" to 20/12 too. Moving "Dal" back
        // leaves "Al" alone, which widens the period.
        if (txtAl->date() < day)
            txtAl->setDate(day);
    });
    connect(btnConferma, &QPushButton::clicked, this, &RegisterPeriodDialog::confirm);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(txtDal, txtAl);
    setTabOrder(txtAl, btnConferma);
    setTabOrder(btnConferma, btnAnnulla);
    txtDal->setFocus();
}

QDate RegisterPeriodDialog::from() const {
    return txtDal->date();
}

QDate RegisterPeriodDialog::to() const {
    return txtAl->date();
}

void RegisterPeriodDialog::confirm() {
    // Still needed despite the link between the boxes, since "Al" can be moved before "Dal" on its
    // own. The dialog stays open with the focus on "Al"; equal dates pass as a single day.
    if (to() < from()) {
        MessageBox::warning(this,
                            QStringLiteral("Attenzione: la data finale (Al) precede quella iniziale (Dal)."));
        txtAl->setFocus();
        return;
    }
    accept();
}
