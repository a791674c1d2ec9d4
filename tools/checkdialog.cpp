/*
 * Wires a subclass's field and buttons into a shared check window. A click on the check button
 * reaches the subclass through runCheck(), while the field's events pass through eventFilter
 * first. setUpCheck must come before showing, since showEvent focuses the stored field.
 */
#include "tools/checkdialog.h"

#include "kit/fieldkit.h"
#include "kit/toolwindow.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

void CheckDialog::setUpCheck(QLineEdit* field, QPushButton* check, QPushButton* close) {
    m_field = field;
    m_check = check;
    FieldKit::setColours(field, FieldKit::White);
    field->installEventFilter(this);
    connect(check, &QPushButton::clicked, this, [this] { runCheck(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CheckDialog::refocusField() {
    m_field->setFocus(Qt::OtherFocusReason);
}

bool CheckDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Return and the keypad's Enter are separate keys. Returning true consumes the press, so
        // QDialog cannot answer it by clicking a default button.
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            m_check->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CheckDialog::paintEvent(QPaintEvent*) {
    PaintSteelGradient(*this);
}

void CheckDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    refocusField();
}
