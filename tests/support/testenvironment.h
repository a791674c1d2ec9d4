#pragma once
// What every GUI or file test needs: a temporary program folder and a fixed clock (TestFolder),
// recorded message boxes, preset file dialogs, modal screens driven by handlers and a recorded
// desktop. Create one per test function (init) and let it go at the end (cleanup): everything
// returns to normal.

#include "tests/support/testfolder.h"
#include <QPoint>

class QWidget;

class TestEnvironment : public TestFolder {
public:
    TestEnvironment();
    ~TestEnvironment();
};

// Types text into a widget one character at a time, as key events with the character attached
// (QTest::keyClicks aborts on non-ASCII characters such as "à" or "€").
void typeText(QWidget* widget, const QString& text);

// A left click into `target` while another window of the program is active: the click that also
// activates target's window. With a window manager the activation comes first and the press follows
// it; without one the press arrives first and the activation after it. Either way the focus reaches
// the target with the activation (Qt::ActiveWindowFocusReason). False when the window never became
// active again.
enum class Activation { BeforePress, AfterPress };
Q_DECLARE_METATYPE(Activation)
[[nodiscard]] bool clickActivatingTheWindow(QWidget* target, Activation order, QPoint at);
