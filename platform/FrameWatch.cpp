#include "platform/FrameWatch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef KEYWRIGHT_X11
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace platform {

namespace {

// How long an X11 window manager may take to frame and place a new window; without one,
// nothing ever does, and the watch ends.
constexpr int patienceMs = 3000;
constexpr int pollMs = 10;
constexpr int settleMs = 300;

#ifdef KEYWRIGHT_X11
xcb_atom_t frameExtentsAtom(xcb_connection_t* connection) {
    static const xcb_atom_t atom = [connection] {
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    return atom;
}

// The frame the window manager announces for the window (left, right, top, bottom), read from
// the X server: Qt's own frame margins guess from the window tree while the manager is still
// reparenting the window, and are then wrong.
QMargins x11FrameExtents(const QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window->windowHandle())
        return {};
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, id, frameExtentsAtom(connection),
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return {};
    const auto* extents = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}
#endif

QMargins frameOf(const QWidget* window) {
#ifdef KEYWRIGHT_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return x11FrameExtents(window);
#endif
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Gives the window's client area `client` unless it has it already. The platform window's
// geometry is the one to compare: after the manager's answer to the first show, Qt can keep
// the widget's idea of its geometry while the native window has another.
bool place(QWidget* window, QRect client) {
    QWindow* handle = window->windowHandle();
    if (window->geometry() != client)
        window->setGeometry(client);
    else if (handle->geometry() != client)
        handle->setGeometry(client);
    else
        return true;
    return false;
}

// Looks at the frame whenever the window is moved, resized or exposed, and on a short poll:
// the window manager's frame extents arrive as a property change, which Qt does not report.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, std::function<QRect(QMargins)> clientFor)
        : QObject(window), window_(window), clientFor_(std::move(clientFor)) {
        window->installEventFilter(this);
        connect(&poll_, &QTimer::timeout, this, &FrameWatch::check);
        poll_.start(pollMs);
        QTimer::singleShot(patienceMs, this, &FrameWatch::end);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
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
        if (frame.isNull() || !window_->isVisible())
            return;
        const bool inPlace =
            place(window_, clientFor_(frame)) && window_->windowHandle()->isExposed();
        // Qt takes a requested geometry as granted at once; the manager's answer may still
        // undo it, so the window must stay in place a while.
        checksInPlace_ = inPlace ? checksInPlace_ + 1 : 0;
        if (checksInPlace_ * pollMs >= settleMs)
            end();
    }

    void end() {
        poll_.stop();
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    std::function<QRect(QMargins)> clientFor_;
    QTimer poll_;
    int checksInPlace_ = 0;
};

} // namespace

QRect clientOfFrame(QPoint origin, QSize outer, QMargins frame) {
    return {origin + QPoint(frame.left(), frame.top()), outer.shrunkBy(frame)};
}

void placeByFrame(QWidget* window, std::function<QRect(QMargins)> clientFor) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        new FrameWatch(window, std::move(clientFor));
        return;
    }
    const QMargins frame = frameOf(window);
    if (!frame.isNull())
        place(window, clientFor(frame));
}

} // namespace platform
