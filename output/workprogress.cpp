#include "output/workprogress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressDialog>

namespace {
constexpr qint64 kShowAfterMs = 400;
constexpr qint64 kPumpEveryMs = 50;
bool showAtOnceForTests = false;
} // namespace

void WorkProgress::setShowAtOnceForTests(bool atOnce) {
    showAtOnceForTests = atOnce;
}

WorkProgress::WorkProgress(QWidget* owner, QString label, int total, bool cancelAllowed)
    : m_owner(owner), m_label(std::move(label)), m_total(std::max(total, 1)), m_cancelAllowed(cancelAllowed) {
    m_started.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WorkProgress::~WorkProgress() {
    delete m_window;
    QApplication::restoreOverrideCursor();
}

void WorkProgress::step(int done) {
    const qint64 elapsed = m_started.elapsed();
    if (elapsed - m_lastPump < kPumpEveryMs && !showAtOnceForTests)
        return;
    m_lastPump = elapsed;
    if (!m_window && (elapsed >= kShowAfterMs || showAtOnceForTests)) {
        m_window =
            new QProgressDialog(m_label, m_cancelAllowed ? QStringLiteral("Annulla") : QString(), 0, m_total,
                                m_owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        if (m_cancelAllowed) {
            // Modal over the whole program, so "Annulla" is the only thing a click can reach.
            m_window->setWindowModality(Qt::ApplicationModal);
            QObject::connect(m_window, &QProgressDialog::canceled, m_window, [this] { m_cancelled = true; });
        }
        m_window->setWindowTitle(QStringLiteral("Radavadi"));
        m_window->setMinimumDuration(0);
        m_window->setAutoClose(false);
        m_window->setAutoReset(false);
        m_window->show();
    }
    if (m_window) {
        m_window->setMaximum(m_total);
        m_window->setValue(std::min(done, m_total));
    }
    // Paint and keep the system informed, but leave the user's clicks and keys for later (only
    // "Annulla" of a modal window may take them).
    QCoreApplication::processEvents(m_window && m_cancelAllowed ? QEventLoop::AllEvents
                                                                : QEventLoop::ExcludeUserInputEvents);
}
