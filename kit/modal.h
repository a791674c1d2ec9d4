#pragma once
// Per-use screens: fixed windows shown modally over their opener. Tests install a handler that
// receives the live dialog and drives it synchronously instead of entering a modal loop.

#include <QSize>
#include <functional>

class QDialog;
class QWidget;

namespace Modal {
// Shows the dialog modally and returns its result (QDialog::Accepted or Rejected).
int exec(QDialog& dialog);

using Handler = std::function<void(QDialog&)>;
// Tests only: handlers are used once each, first in first out; while any is queued, exec()
// shows the dialog without a modal loop, calls the handler and returns the dialog's result.
void pushHandler(Handler handler);
void clearHandlers();
int pendingHandlers();

// A fixed window: single border, no resizing, no title-bar buttons, client size as given.
void makeFixedWindow(QDialog& dialog, QSize clientSize);
} // namespace Modal
