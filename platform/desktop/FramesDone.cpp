#include "platform/desktop/FramesDone.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
namespace {

// Waits on a window for the update that Qt delivers once the compositor has answered the
// window's last frame, and then runs the step in its place: nothing is drawn anew, so no
// frame is on its way as the window is taken down. A window that stops being exposed has had
// its frame given up by Qt, which delivers no update until it is exposed again.
class FrameWait : public QObject {
public:
    FrameWait(QWindow* window, std::function<void()> step)
        : QObject(window), step_(std::move(step)) {
        window->installEventFilter(this);
        window->requestUpdate();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool due = event->type() == QEvent::UpdateRequest ||
                         (event->type() == QEvent::Expose &&
                          !static_cast<QWindow*>(watched)->isExposed());
        if (!due)
            return false;
        watched->removeEventFilter(this);
        deleteLater();
        const auto step = std::move(step_); // the step may take the window, and this, down
        step();
        return event->type() == QEvent::UpdateRequest;
    }

private:
    std::function<void()> step_;
};

} // namespace
#endif

bool awaitsFrames(const QWidget* window) {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed() &&
           QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
#else
    Q_UNUSED(window);
    return false;
#endif
}

void afterFramesDone(QWidget* window, std::function<void()> step) {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    if (awaitsFrames(window)) {
        new FrameWait(window->windowHandle(), std::move(step));
        return;
    }
#endif
    step();
}

} // namespace platform
