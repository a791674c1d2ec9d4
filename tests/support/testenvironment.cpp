/*
 * Puts message boxes, modal handlers, file dialogs and the recorded desktop into a known empty
 * state around a test, and sends widgets synthetic input. The TestFolder base is built first and
 * destroyed last, so its folder and clock are in place while these are reset. The input helpers
 * need shown widgets.
 */
#include "tests/support/testenvironment.h"

#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "kit/modal.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

TestEnvironment::TestEnvironment() {
    MessageBox::setRecording(true);
    MessageBox::clearShown();
    FileDialog::clearRequests();
    Modal::clearHandlers();
    TMisc::setRecording(true);
    TMisc::clearRecorded();
}

TestEnvironment::~TestEnvironment() {
    Modal::clearHandlers();
    FileDialog::clearRequests();
    MessageBox::clearShown();
    TMisc::clearRecorded();
}

void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        // "a" goes as its own key; "è" (232) goes as Key_unknown carrying the text.
        if (ch.unicode() < 128 && ch.isPrint())
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

bool clickActivatingTheWindow(QWidget* target, Activation order, QPoint at) {
    QWidget* window = target->window();
    QWidget other;
    other.resize(100, 100);
    other.show();
    // `other` must hold the activation first, or activating target's window would change nothing.
    QApplication::setActiveWindow(&other);
    if (!QTest::qWaitForWindowActive(&other))
        return false;
    auto activate = [window] {
        QApplication::setActiveWindow(window);
        return QTest::qWaitForWindowActive(window);
    };
    if (order == Activation::BeforePress) {
        // The target was the window's focused control when the user left the window.
        target->setFocus();
        if (!activate())
            return false;
        QTest::mousePress(target, Qt::LeftButton, {}, at);
    } else {
        // The press gives the focus to the target while the window is still inactive.
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        if (!activate())
            return false;
    }
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    // Focus is judged after the release, once the click is complete.
    return target->hasFocus();
}
