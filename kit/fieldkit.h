#pragma once
// The field machinery both editors share: rest and focus colours with the sky-blue border, the
// Enter order, key filters, texts that rewrite themselves while typed, the money text on leaving,
// read-only fields that open a picker, and the status line that explains buttons.

#include <QColor>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace FieldKit {

inline const QColor Beige{0xF5, 0xF5, 0xDC};
inline const QColor AliceBlue{0xF0, 0xF8, 0xFF};
inline const QColor White{0xFF, 0xFF, 0xFF};
inline const QColor FocusYellow{0xFF, 0xFF, 0x00};
inline const QColor BorderSkyBlue{0x87, 0xCE, 0xEB};

// The field rests in `rest`, turns yellow while it has the focus, and always has a sky-blue border.
void setColours(QLineEdit* field, const QColor& rest);

// Enter in order[i] moves the focus to order[i + 1], and from the last back to the first; Enter
// never inserts anything. The Tab order follows the same sequence.
void setEnterOrder(const QList<QLineEdit*>& order);

// A key press is let through only when `accept` says so; the key and its character are both
// cancelled otherwise. Enter is never filtered here (the Enter order handles it).
using KeyRule = std::function<bool(const QKeyEvent&)>;
void filterKeys(QLineEdit* field, KeyRule accept);
// Digits and the comma; Backspace, Delete and the left and right arrows act normally.
bool MoneyKey(const QKeyEvent& key);
// Plain ASCII letters and digits; Backspace, Delete and the left and right arrows act normally.
bool LetterOrDigitKey(const QKeyEvent& key);
// Digits only; Backspace, Delete and the left and right arrows act normally.
bool DigitKey(const QKeyEvent& key);

// A money field: only digits and the comma can be typed (MoneyKey), and when the focus moves to
// another control its text becomes the money text of what was typed (the window losing activation
// or a context menu opening leaves it as typed). "0,00" is selected whole when the field gains the
// focus, by mouse or by keyboard, also when the click that enters it activates the window, so that
// typing replaces it.
void makeMoneyField(QLineEdit* field);

// After a change of the text the field shows rule(text), keeping the cursor where it was typed.
enum class Rewrite { EveryChange, TypedChangeOnly };
void rewriteText(QLineEdit* field, std::function<QString(const QString&)> rule, Rewrite when);

// A read-only field filled by a picker: Backspace or Delete empty it, Enter moves on, and any
// other key (modifier keys alone aside) calls openPicker.
void makePickerField(QLineEdit* field, std::function<void()> openPicker);

// A label whose text matters to a screen reader (the card number, the status line): its
// accessible name is `name` followed by its current text ("Numero della scheda: 5"), its value is
// the text itself, and every change of the text is announced to the accessibility stack.
void exposeLiveText(QLabel* label, const QString& name, bool statusBar = false);
// Tests only: called with each label and text announced (the desktop hears them only while a
// screen reader is attached, which a headless test cannot be).
void setLiveTextListener(std::function<void(QLabel*, const QString&)> listener);

// The one-line text at the foot of a screen that explains the button under the mouse. Screen
// readers hear it as "Barra di stato: <text>", and each new text is announced.
class StatusLine : public QObject {
public:
    explicit StatusLine(QLabel* panel);
    // The hint shows when the mouse is over the control; it is also the control's accessible name
    // and tooltip.
    void addHint(QWidget* control, const QString& hint);
    // Moving over these background widgets (not over their other children) empties the line.
    void addBackground(QWidget* background);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_panel;
    QHash<QObject*, QString> m_hints;
    QSet<QObject*> m_backgrounds;
};

} // namespace FieldKit
