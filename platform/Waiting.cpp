#include "platform/Waiting.h"

#include <QEventLoop>
#include <QTimer>

namespace platform {

bool PaintingWait::wait(std::chrono::milliseconds patience) {
    QEventLoop loop;
    loop_ = &loop;
    if (!woken_) {
        QTimer::singleShot(patience, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    loop_ = nullptr;
    return woken_;
}

void PaintingWait::wake() noexcept {
    woken_ = true;
    // The loop is ended on its own thread; a call posted before it runs ends it as it starts.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (loop_)
                loop_->quit();
        },
        Qt::QueuedConnection);
}

} // namespace platform
