#pragma once
// Hands a piece of work from another thread to the user-interface thread and waits until it has
// run there, so the other thread never touches the screen and at most one piece is in flight.
// close() releases every waiting thread at once and drops work not yet run: the user-interface
// thread can then stop the other thread without either of them waiting for the other.

#include <QObject>
#include <functional>
#include <memory>

class UiHandOver {
public:
    // The work runs in the receiver's thread (the user-interface thread) while the receiver lives.
    explicit UiHandOver(QObject* receiver);
    ~UiHandOver();
    UiHandOver(const UiHandOver&) = delete;
    UiHandOver& operator=(const UiHandOver&) = delete;

    void open();
    void close();
    // From any thread. Returns when the work has run, or at once while closed. On the receiver's
    // own thread the work runs directly.
    void run(const std::function<void()>& work) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    QObject* m_receiver;
};
