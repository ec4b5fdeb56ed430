#include "platform/FrameWatch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// How long an X11 window manager may take to frame a new window; without one, nothing ever
// does, and the watch ends.
constexpr int patienceMs = 3000;
constexpr int pollMs = 10;

QMargins frameOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Looks at the frame whenever the window is moved, resized or exposed, and on a short poll:
// the window manager's frame extents arrive as a property change, which Qt does not report.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, std::function<void(QMargins)> known)
        : QObject(window), window_(window), known_(std::move(known)) {
        window->installEventFilter(this);
        connect(&poll_, &QTimer::timeout, this, &FrameWatch::check);
        poll_.start(pollMs);
        QTimer::singleShot(patienceMs, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
        case QEvent::ActivationChange:
            check();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void check() {
        const QMargins frame = frameOf(window_);
        if (frame.isNull() || done_)
            return;
        done_ = true;
        poll_.stop();
        window_->removeEventFilter(this);
        deleteLater();
        known_(frame);
    }

    QWidget* window_;
    std::function<void(QMargins)> known_;
    QTimer poll_;
    bool done_ = false;
};

} // namespace

void whenFrameKnown(QWidget* window, std::function<void(QMargins)> known) {
    const QMargins frame = frameOf(window);
    if (!frame.isNull())
        return known(frame);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        new FrameWatch(window, std::move(known));
}

} // namespace platform
