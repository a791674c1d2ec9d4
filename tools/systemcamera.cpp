/*
 * Runs the default camera through Qt Multimedia and keeps its latest frame for copying on request.
 * start() builds the capture chain once and sets m_running; frameArrived() then stores each valid
 * frame and calls the handler, and copyFrame() turns the stored frame into an image. m_mutex
 * guards the state shared with the streaming thread, and stop() waits for handler calls still
 * under way.
 */
#include "tools/cameraservice.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMutex>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWaitCondition>

namespace {
// Qt Multimedia objects are made at the first start, so a screen that never starts the camera
// never wakes the multimedia back end.
class QtCamera final : public CameraService {
public:
    ~QtCamera() override { stop(); }

    void start() override {
        if (!m_camera) {
            const QCameraDevice device = QMediaDevices::defaultVideoInput();
            // With no camera nothing is made and m_running stays false, so the next start() looks
            // for a device again.
            if (device.isNull())
                return;
            m_camera = std::make_unique<QCamera>(device);
            m_sink = std::make_unique<QVideoSink>();
            m_session = std::make_unique<QMediaCaptureSession>();
            m_session->setCamera(m_camera.get());
            m_session->setVideoSink(m_sink.get());
            // The sink may report from the back end's streaming thread: handle it right there.
            QObject::connect(
                m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(),
                [this](const QVideoFrame& frame) { frameArrived(frame); }, Qt::DirectConnection);
        }
        {
            // Set before the camera starts, or frameArrived() would drop the first frames.
            QMutexLocker lock(&m_mutex);
            m_running = true;
        }
        m_camera->start();
    }

    void stop() override {
        {
            QMutexLocker lock(&m_mutex);
            if (!m_running)
                return;
            m_running = false;
        }
        // Called without the lock, because a frame arriving meanwhile needs the mutex in
        // frameArrived().
        m_camera->stop();
        QMutexLocker lock(&m_mutex);
        // A handler must not call stop() itself: its own call counts in m_inFlight, so the wait
        // would not end.
        while (m_inFlight > 0)
            m_idle.wait(&m_mutex);
    }

    void setFrameHandler(FrameHandler handler) override {
        QMutexLocker lock(&m_mutex);
        m_handler = std::move(handler);
    }

    QImage copyFrame() const override {
        QVideoFrame frame;
        {
            QMutexLocker lock(&m_mutex);
            // Only the frame object is copied under the lock; the slower conversion to an image
            // runs outside it and does not hold up new frames.
            frame = m_latest;
        }
        return frame.isValid() ? frame.toImage() : QImage();
    }

private:
    void frameArrived(const QVideoFrame& frame) {
        FrameHandler handler;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_running || !frame.isValid())
                return;
            m_latest = frame;
            // A copy, called after the lock is released, so that the handler may call copyFrame()
            // without locking m_mutex twice.
            handler = m_handler;
            ++m_inFlight;
        }
        if (handler)
            handler();
        QMutexLocker lock(&m_mutex);
        --m_inFlight;
        m_idle.wakeAll();
    }

    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QMediaCaptureSession> m_session;

    mutable QMutex m_mutex;
    QWaitCondition m_idle;
    bool m_running = false;
    int m_inFlight = 0;
    QVideoFrame m_latest;
    FrameHandler m_handler;
};
} // namespace

std::unique_ptr<CameraService> SystemCamera() {
    return std::make_unique<QtCamera>();
}
