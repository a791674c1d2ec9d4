#pragma once
// The application object. An error that no command catches ends up here: it is shown in a plain
// message box with its own text, and the program carries on in the screen where it happened.

#include <QApplication>

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The text shown for an uncaught error: its own text, with a full stop added when the last
// character's code is above that of the full stop.
QString UncaughtErrorText(const QString& message);
