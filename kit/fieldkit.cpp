#include "kit/fieldkit.h"

#include "common/textrules.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace FieldKit {
namespace {

bool isEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool isEditingKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

bool isModifierOnly(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

QString colourText(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

// Runs `handler` on every key press reaching the field before the field sees it; the handler
// returns true to swallow the key.
class KeyHook : public QObject {
public:
    KeyHook(QLineEdit* field, std::function<bool(QKeyEvent&)> handler)
        : QObject(field), m_handler(std::move(handler)) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            return m_handler(*static_cast<QKeyEvent*>(event));
        // A shortcut must not steal a key the field is about to filter or handle.
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isEnter(*key)) {
                key->accept();
                return false;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QKeyEvent&)> m_handler;
};

class LeaveHook : public QObject {
public:
    LeaveHook(QLineEdit* field, std::function<void()> onLeave)
        : QObject(field), m_onLeave(std::move(onLeave)) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            m_onLeave();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onLeave;
};

} // namespace

void setColours(QLineEdit* field, const QColor& rest) {
    field->setProperty("restColour", rest);
    field->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; border: 1px solid %2; }"
                                        "QLineEdit:focus { background-color: %3; }")
                             .arg(colourText(rest), colourText(BorderSkyBlue), colourText(FocusYellow)));
}

void setEnterOrder(const QList<QLineEdit*>& order) {
    for (qsizetype i = 0; i < order.size(); ++i) {
        QPointer<QLineEdit> next = order.at((i + 1) % order.size());
        new KeyHook(order.at(i), [next](QKeyEvent& key) {
            if (!isEnter(key))
                return false;
            if (next)
                next->setFocus(Qt::TabFocusReason);
            return true;
        });
        if (i + 1 < order.size())
            QWidget::setTabOrder(order.at(i), order.at(i + 1));
    }
}

void filterKeys(QLineEdit* field, KeyRule accept) {
    new KeyHook(field, [accept = std::move(accept)](QKeyEvent& key) {
        if (isEnter(key))
            return false;
        return !accept(key);
    });
}

bool MoneyKey(const QKeyEvent& key) {
    if (isEditingKey(key))
        return true;
    const QString text = key.text();
    if (text.size() != 1)
        return false;
    const QChar ch = text.at(0);
    return ch == QLatin1Char(',') || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
}

bool LetterOrDigitKey(const QKeyEvent& key) {
    if (isEditingKey(key))
        return true;
    const QString text = key.text();
    if (text.size() != 1)
        return false;
    const QChar ch = text.at(0);
    return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
           (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
           (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'));
}

bool DigitKey(const QKeyEvent& key) {
    if (isEditingKey(key))
        return true;
    const QString text = key.text();
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
}

void makeMoneyField(QLineEdit* field) {
    filterKeys(field, MoneyKey);
    new LeaveHook(field, [field] { field->setText(FormatMoneyText(field->text())); });
}

void rewriteText(QLineEdit* field, std::function<QString(const QString&)> rule, Rewrite when) {
    auto apply = [field, rule = std::move(rule)](const QString& text) {
        const QString rewritten = rule(text);
        if (rewritten == text)
            return;
        // Keep the cursor after the character just typed: rewrite what stands before it, followed
        // by a letter that no rule removes, and put the cursor before that letter.
        const QString before = text.left(field->cursorPosition()) + QLatin1Char('X');
        const qsizetype cursor = rule(before).size() - 1;
        field->setText(rewritten);
        field->setCursorPosition(static_cast<int>(std::clamp<qsizetype>(cursor, 0, rewritten.size())));
    };
    if (when == Rewrite::EveryChange)
        QObject::connect(field, &QLineEdit::textChanged, field, apply);
    else
        QObject::connect(field, &QLineEdit::textEdited, field, apply);
}

void makePickerField(QLineEdit* field, std::function<void()> openPicker) {
    field->setReadOnly(true);
    new KeyHook(field, [field, openPicker = std::move(openPicker)](QKeyEvent& key) {
        if (isEnter(key))
            return false; // the Enter order moves on
        if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) {
            field->clear();
            return true;
        }
        if (isModifierOnly(key))
            return false;
        openPicker();
        return true;
    });
}

StatusLine::StatusLine(QLabel* panel) : QObject(panel), m_panel(panel) {}

void StatusLine::addHint(QWidget* control, const QString& hint) {
    m_hints.insert(control, hint);
    control->setAccessibleName(hint);
    control->setToolTip(hint);
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

void StatusLine::addBackground(QWidget* background) {
    m_backgrounds.insert(background);
    background->setMouseTracking(true);
    background->installEventFilter(this);
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::MouseMove && type != QEvent::HoverMove)
        return QObject::eventFilter(watched, event);
    if (auto hint = m_hints.constFind(watched); hint != m_hints.constEnd()) {
        m_panel->setText(*hint);
    } else if (m_backgrounds.contains(watched) && type == QEvent::MouseMove) {
        // Only the background itself, or another background over it, empties the line: an edit
        // box or a label in between leaves it as it is.
        auto* widget = static_cast<QWidget*>(watched);
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        QWidget* under = widget->childAt(at);
        if (under == nullptr || m_backgrounds.contains(under))
            m_panel->clear();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace FieldKit
