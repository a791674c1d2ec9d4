#include "kit/fieldkit.h"

#include "common/textrules.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

// The money field's own focus behaviour: the text becomes a money text only when the focus moves
// to another control (not when the window loses activation or the field's context menu opens),
// and "0,00" is selected whole when the field gains the focus, so that typing replaces it.
class MoneyFocusHook : public QObject {
public:
    explicit MoneyFocusHook(QLineEdit* field) : QObject(field), m_field(field) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusOut:
            m_selectOnRelease = false;
            if (leavesTheField(static_cast<QFocusEvent*>(event)->reason()))
                m_field->setText(FormatMoneyText(m_field->text()));
            break;
        case QEvent::FocusIn: {
            // Only the field's own context menu giving the focus back keeps the cursor where it
            // was. A click into the program while another window is active (or with no window
            // manager) brings the focus with the window's activation, before or after the press.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            m_selectOnRelease = false;
            if (reason != Qt::PopupFocusReason && m_field->text() == QLatin1String("0,00")) {
                m_field->selectAll();
                // A press that follows places the cursor: select again when it is released.
                m_selectOnRelease = reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason;
            }
            break;
        }
        case QEvent::KeyPress:
            m_selectOnRelease = false;
            break;
        case QEvent::MouseButtonRelease: {
            const bool select = m_selectOnRelease;
            m_selectOnRelease = false;
            if (select && !m_field->hasSelectedText() && m_field->text() == QLatin1String("0,00")) {
                // Let the field finish its own release handling first.
                m_field->event(event);
                m_field->selectAll();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool leavesTheField(Qt::FocusReason reason) {
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
               reason != Qt::MenuBarFocusReason;
    }

    QLineEdit* m_field;
    bool m_selectOnRelease = false;
};

constexpr char kLiveName[] = "radavadiLiveName";
constexpr char kLiveStatusBar[] = "radavadiLiveStatusBar";

// What a screen reader reads of a live label: the name with the text, and the text as the value.
class LiveLabelAccessible : public QAccessibleWidget {
public:
    LiveLabelAccessible(QLabel* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}

    QString text(QAccessible::Text which) const override {
        const auto* label = static_cast<const QLabel*>(widget());
        const QString shown = label->text().trimmed();
        const QString name = label->property(kLiveName).toString();
        switch (which) {
        case QAccessible::Name:
            return shown.isEmpty() ? name : name + QStringLiteral(": ") + shown;
        case QAccessible::Value:
            return shown;
        default:
            return QAccessibleWidget::text(which);
        }
    }
};

QAccessibleInterface* liveLabelFactory(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label == nullptr || !label->property(kLiveName).isValid())
        return nullptr;
    const bool statusBar = label->property(kLiveStatusBar).toBool();
    return new LiveLabelAccessible(label, statusBar ? QAccessible::StatusBar : QAccessible::StaticText);
}

std::function<void(QLabel*, const QString&)>& liveTextListener() {
    static std::function<void(QLabel*, const QString&)> listener;
    return listener;
}

// A label has no signal for a new text; every new text is painted, so it is announced then (also
// after clear(), which Qt itself does not announce).
class LiveTextAnnouncer : public QObject {
public:
    explicit LiveTextAnnouncer(QLabel* label) : QObject(label), m_label(label), m_announced(label->text()) {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_label->text() != m_announced) {
            m_announced = m_label->text();
            QAccessibleEvent nameChanged(m_label, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&nameChanged);
            QAccessibleValueChangeEvent valueChanged(m_label, m_announced);
            QAccessible::updateAccessibility(&valueChanged);
            if (liveTextListener())
                liveTextListener()(m_label, m_announced);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* m_label;
    QString m_announced;
};

} // namespace

void exposeLiveText(QLabel* label, const QString& name, bool statusBar) {
    static const bool installed = [] {
        QAccessible::installFactory(liveLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
    label->setProperty(kLiveName, name);
    label->setProperty(kLiveStatusBar, statusBar);
    // A fixed accessible name would hide the text; without one, Qt also announces each setText.
    label->setAccessibleName(QString());
    // An interface made before this call would still be Qt's plain one: drop it from the cache.
    if (QAccessibleInterface* earlier = QAccessible::queryAccessibleInterface(label);
        earlier && dynamic_cast<LiveLabelAccessible*>(earlier) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(earlier));
    new LiveTextAnnouncer(label);
}

void setLiveTextListener(std::function<void(QLabel*, const QString&)> listener) {
    liveTextListener() = std::move(listener);
}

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
    new MoneyFocusHook(field);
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

StatusLine::StatusLine(QLabel* panel) : QObject(panel), m_panel(panel) {
    exposeLiveText(panel, QStringLiteral("Barra di stato"), true);
}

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
