#pragma once
// What every GUI or file test needs: a temporary program folder and a fixed clock (TestFolder),
// recorded message boxes, preset file dialogs, modal screens driven by handlers and a recorded
// desktop. Create one per test function (init) and let it go at the end (cleanup): everything
// returns to normal.

#include "tests/support/testfolder.h"

class QWidget;

class TestEnvironment : public TestFolder {
public:
    TestEnvironment();
    ~TestEnvironment();
};

// Types text into a widget one character at a time, as key events with the character attached
// (QTest::keyClicks aborts on non-ASCII characters such as "à" or "€").
void typeText(QWidget* widget, const QString& text);
