/*
 * Wraps event delivery in a catch-all, so an exception thrown by an event handler becomes a
 * message box instead of leaving the event loop.
 */
#include "app/application.h"

#include "kit/messagebox.h"

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

namespace {
void showUncaught(const QString& message) {
    MessageBox::plain(QApplication::activeWindow(), UncaughtErrorText(message));
}
} // namespace

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // ArchiveError and the other errors of the program all derive from std::exception.
        showUncaught(QString::fromUtf8(error.what()));
    } catch (...) {
        showUncaught(QStringLiteral("Si è verificato un errore imprevisto"));
    }
    return false;
}

QString UncaughtErrorText(const QString& message) {
    // "Disco pieno" becomes "Disco pieno.", while a text ending in "." or "!" stays as it is. The
    // empty test comes first because back() needs a character.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}
