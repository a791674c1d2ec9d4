#pragma once
// A camera as the webcam screen needs it: start, stop, a notification for each new frame on the
// camera's own thread, and a copy of the latest frame. SystemCamera() is the computer's default
// video device; tests hand the screen a source of their own.

#include <QImage>
#include <functional>
#include <memory>

class CameraService {
public:
    // Called once for each new frame, on the camera's thread: it must not touch widgets.
    using FrameHandler = std::function<void()>;

    virtual ~CameraService() = default;

    // Begins capturing. Without a camera, or when it cannot start, nothing happens and no frame
    // is ever notified.
    virtual void start() = 0;
    // Ends capturing. Stopping a stopped camera does nothing. When it returns, no notification
    // is running and none will follow.
    virtual void stop() = 0;
    virtual void setFrameHandler(FrameHandler handler) = 0;
    // The most recent frame at its own size; a null image before the first one.
    virtual QImage copyFrame() const = 0;
};

// The system's default video capture device at its default settings, through Qt Multimedia.
std::unique_ptr<CameraService> SystemCamera();
