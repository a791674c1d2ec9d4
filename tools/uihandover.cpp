#include "tools/uihandover.h"

#include <QMetaObject>
#include <QMutex>

struct UiHandOver::State {
    QMutex mutex;
    bool open = false;
    bool pending = false;
    // Grows at each close, so a notification posted before it never runs after it.
    quint64 generation = 0;
    std::function<void()> work;
};

UiHandOver::UiHandOver(QObject* receiver, std::function<void()> work)
    : m_state(std::make_shared<State>()), m_receiver(receiver) {
    m_state->work = std::move(work);
}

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
    m_state->pending = false;
    ++m_state->generation;
}

void UiHandOver::post() const {
    const std::shared_ptr<State> state = m_state;
    QMutexLocker lock(&state->mutex);
    if (!state->open || state->pending)
        return; // closed, or the pending run will see this state too
    state->pending = true;
    const quint64 generation = state->generation;
    QMetaObject::invokeMethod(
        m_receiver,
        [state, generation] {
            {
                QMutexLocker inner(&state->mutex);
                if (!state->open || state->generation != generation)
                    return; // closed meanwhile
                state->pending = false;
            }
            state->work();
        },
        Qt::QueuedConnection);
}
