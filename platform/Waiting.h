#pragma once

#include <QObject>

#include <atomic>
#include <chrono>

class QEventLoop;

namespace platform {

// Lets the time pass while the windows keep painting and the clock keeps ticking; input waits
// until it is over. For a handler that must wait a moment on another program: the wait ends
// when wake() is called, from any thread, or when its patience has run out.
class PaintingWait : public QObject {
public:
    // True where it was woken (also before it began).
    bool wait(std::chrono::milliseconds patience);
    void wake() noexcept;

private:
    std::atomic<bool> woken_ = false;
    QEventLoop* loop_ = nullptr; // touched on the window thread only
};

} // namespace platform
