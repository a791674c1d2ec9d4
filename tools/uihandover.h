#pragma once
// Hands a notification from another thread to the user-interface thread without waiting for it:
// while one is still pending, later ones merge into it, so the work runs once for a burst and sees
// the latest state ("latest frame wins"). The other thread is never tied to the screen's pace.
// close() drops a pending notification: after it, the work does not run until open() again.

#include <QObject>
#include <functional>
#include <memory>

class UiHandOver {
public:
    // The work runs in the receiver's thread (the user-interface thread) while the receiver lives.
    UiHandOver(QObject* receiver, std::function<void()> work);
    ~UiHandOver();
    UiHandOver(const UiHandOver&) = delete;
    UiHandOver& operator=(const UiHandOver&) = delete;

    void open();
    void close();
    // From any thread, returning at once: the work will run on the receiver's thread, once for
    // every notification still pending. Nothing happens while closed.
    void post() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    QObject* m_receiver;
};
