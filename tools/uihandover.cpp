#include "tools/uihandover.h"

#include <QMetaObject>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

struct UiHandOver::State {
    QMutex mutex;
    QWaitCondition changed;
    bool open = false;
    // Grows at each close, so work handed over before it never runs after it.
    quint64 generation = 0;
};

UiHandOver::UiHandOver(QObject* receiver) : m_state(std::make_shared<State>()), m_receiver(receiver) {}

UiHandOver::~UiHandOver() {
    close();
}

void UiHandOver::open() {
    QMutexLocker lock(&m_state->mutex);
    m_state->open = true;
}

void UiHandOver::close() {
    QMutexLocker lock(&m_state->mutex);
    m_state->open = false;
    ++m_state->generation;
    m_state->changed.wakeAll();
}

void UiHandOver::run(const std::function<void()>& work) const {
    const std::shared_ptr<State> state = m_state;
    if (QThread::currentThread() == m_receiver->thread()) {
        bool open = false;
        {
            QMutexLocker lock(&state->mutex);
            open = state->open;
        }
        if (open)
            work();
        return;
    }

    struct Ticket {
        quint64 generation = 0;
        bool done = false;
    };
    auto ticket = std::make_shared<Ticket>();
    QMutexLocker lock(&state->mutex);
    if (!state->open)
        return;
    ticket->generation = state->generation;
    QMetaObject::invokeMethod(
        m_receiver,
        [state, ticket, work] {
            {
                QMutexLocker inner(&state->mutex);
                if (!state->open || state->generation != ticket->generation)
                    return; // closed meanwhile: the waiting thread was already released
            }
            work();
            QMutexLocker inner(&state->mutex);
            ticket->done = true;
            state->changed.wakeAll();
        },
        Qt::QueuedConnection);
    while (!ticket->done && state->open && state->generation == ticket->generation)
        state->changed.wait(&state->mutex);
}
