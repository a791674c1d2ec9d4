#pragma once
// A camera for tests: frames pushed by the test are notified from the camera's own thread, as a
// real device does, and the camera records how it was driven.

#include "tools/cameraservice.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class FakeCamera final : public CameraService {
public:
    explicit FakeCamera(bool present = true) : m_present(present) {}
    ~FakeCamera() override { stop(); }

    void start() override {
        std::lock_guard lock(m_mutex);
        ++m_startRequests;
        if (!m_present || m_running)
            return;
        m_running = true;
        m_worker = std::thread([this] { deliverFrames(); });
    }

    void stop() override {
        {
            std::lock_guard lock(m_mutex);
            if (!m_running)
                return;
            m_running = false;
            ++m_stops;
        }
        m_wake.notify_all();
        m_worker.join();
    }

    void setFrameHandler(FrameHandler handler) override {
        std::lock_guard lock(m_mutex);
        m_handler = std::move(handler);
    }

    QImage copyFrame() const override {
        std::lock_guard lock(m_mutex);
        return m_latest;
    }

    // The camera's thread picks the frame up and notifies it; dropped while the camera is off.
    void push(const QImage& frame) {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(frame);
        }
        m_wake.notify_all();
    }

    bool running() const {
        std::lock_guard lock(m_mutex);
        return m_running;
    }
    int startRequests() const {
        std::lock_guard lock(m_mutex);
        return m_startRequests;
    }
    int stops() const {
        std::lock_guard lock(m_mutex);
        return m_stops;
    }
    bool hasHandler() const {
        std::lock_guard lock(m_mutex);
        return bool(m_handler);
    }
    // Notifications that have returned, and whether one is running now.
    int notified() const { return m_notified; }
    bool notifying() const { return m_notifying; }
    // The thread every notification ran on (a default id before the first).
    std::thread::id notifyingThread() const {
        std::lock_guard lock(m_mutex);
        return m_notifyingThread;
    }

private:
    void deliverFrames() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return !m_running || !m_queue.empty(); });
            if (!m_running)
                return;
            m_latest = m_queue.front();
            m_queue.pop_front();
            const FrameHandler handler = m_handler;
            m_notifyingThread = std::this_thread::get_id();
            m_notifying = true;
            lock.unlock();
            if (handler)
                handler();
            m_notifying = false;
            ++m_notified;
            lock.lock();
        }
    }

    const bool m_present;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_worker;
    bool m_running = false;
    int m_startRequests = 0;
    int m_stops = 0;
    std::deque<QImage> m_queue;
    QImage m_latest;
    FrameHandler m_handler;
    std::thread::id m_notifyingThread;
    std::atomic<bool> m_notifying = false;
    std::atomic<int> m_notified = 0;
};
