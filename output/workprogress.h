#pragma once
// Feedback for work that may take minutes on a large archive: a wait cursor at once, a progress
// window once the work has lasted a moment, and the screens repainted now and then. User input
// waits until the work is over, so nothing can start a second command in the middle of it.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <algorithm>

class QProgressDialog;
class QWidget;

class WorkProgress {
public:
    // With cancelAllowed the window carries "Annulla", and cancelled() tells once it is pressed.
    WorkProgress(QWidget* owner, QString label, int total, bool cancelAllowed = false);
    // Tests only: the window comes up at the first step and every step pumps the events, so that a
    // test can press "Annulla" however quick the work.
    static void setShowAtOnceForTests(bool atOnce);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // The amount of work, once it is known.
    void setTotal(int total) { m_total = std::max(total, 1); }
    // Cheap enough to call for every unit of work.
    void step(int done);
    bool cancelled() const { return m_cancelled; }

private:
    QWidget* m_owner;
    QString m_label;
    int m_total;
    bool m_cancelAllowed;
    bool m_cancelled = false;
    QElapsedTimer m_started;
    qint64 m_lastPump = 0;
    QPointer<QProgressDialog> m_window;
};
