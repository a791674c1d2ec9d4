#pragma once
// For the start-up benchmark's two programs: the moment a window is first on screen. When the
// window's first expose has been handled (its first paint done), one line goes to standard output
// for the benchmark, which times the program from its start to that line, and the program ends
// there without tearing down: what comes after the window is shown is not measured.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

class FirstExpose : public QObject {
public:
    // Watches every event of the application, so it also sees an expose that comes at once.
    explicit FirstExpose(const QWidget& window) : m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !m_seen && m_window.windowHandle() == watched &&
            m_window.windowHandle()->isExposed()) {
            m_seen = true;
            // Queued: it runs once the expose, and the paint it brings, are done.
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::fputs("shown\n", stdout);
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    const QWidget& m_window;
    bool m_seen = false;
};
