/*
 * Runs a dialog in its own modal loop or, when a handler is queued, lets that handler drive it.
 */
#include "kit/modal.h"

#include <QDialog>
#include <QList>

namespace {
QList<Modal::Handler>& handlers() {
    static QList<Modal::Handler> queue;
    return queue;
}
} // namespace

int Modal::exec(QDialog& dialog) {
    if (handlers().isEmpty())
        return dialog.exec();
    // Taken off the queue before it runs, so a dialog opened inside the handler gets the next one.
    Handler handler = handlers().takeFirst();
    // Reported when the handler ends without closing the dialog.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    handler(dialog);
    const int result = dialog.result();
    dialog.hide();
    return result;
}

void Modal::pushHandler(Handler handler) {
    handlers().append(std::move(handler));
}

void Modal::clearHandlers() {
    handlers().clear();
}

int Modal::pendingHandlers() {
    return static_cast<int>(handlers().size());
}

void Modal::makeFixedWindow(QDialog& dialog, QSize clientSize) {
    // Changing the flags hides a visible window, so call this before showing it.
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint);
    dialog.setFixedSize(clientSize);
    dialog.setModal(true);
}
