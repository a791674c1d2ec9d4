#include "tests/support/testenvironment.h"

#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "kit/modal.h"

#include <QTest>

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
        if (ch.unicode() < 128 && ch.isPrint())
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}
