#include "platform/desktop/FrameWatch.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

#ifdef KEYWRIGHT_X11
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#endif

namespace platform {

namespace {

// Gives the window's client area `client` unless it has it already. The platform window's
// geometry is the one to compare: after the manager's answer to the first show, Qt can keep
// the widget's idea of its geometry while the native window has another.
void place(QWidget* window, QRect client) {
    if (window->geometry() != client)
        window->setGeometry(client);
    else if (window->windowHandle()->geometry() != client)
        window->windowHandle()->setGeometry(client);
}

#ifdef KEYWRIGHT_X11
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_atom_t frameExtentsAtom(xcb_connection_t* connection) {
    static const xcb_atom_t atom = atomNamed(connection, "_NET_FRAME_EXTENTS");
    return atom;
}

// The `count` 32-bit values of the property `atom` of `type` on `window`, or none.
std::optional<std::vector<quint32>> property(xcb_connection_t* connection, xcb_window_t window,
                                             xcb_atom_t atom, xcb_atom_t type, quint32 count) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, atom, type, 0, count), nullptr),
        &std::free);
    if (!reply || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != int(count * sizeof(quint32)))
        return std::nullopt;
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return std::vector<quint32>(values, values + count);
}

// A window manager that follows the desktop conventions names itself on the root window.
bool windowManagerRuns(xcb_connection_t* connection) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    return property(connection, root, atomNamed(connection, "_NET_SUPPORTING_WM_CHECK"),
                    XCB_ATOM_WINDOW, 1)
        .has_value();
}

// The frame that the window manager announces for the window. Read from the X server, not
// taken from QWindow::frameMargins(): Qt rounds each side to the window's own pixels on its
// own, so that at twice the pixels a frame of 1-pixel borders counts 2 of them, and the window
// would miss its outer size by a pixel.
std::optional<std::array<quint32, 4>> announcedExtents(xcb_connection_t* connection,
                                                       const QWidget* window) {
    const auto extents = property(connection, xcb_window_t(window->winId()),
                                  frameExtentsAtom(connection), XCB_ATOM_CARDINAL, 4);
    if (!extents)
        return std::nullopt;
    return std::array<quint32, 4>{(*extents)[0], (*extents)[1], (*extents)[2], (*extents)[3]};
}

// The frame of `extents` read for `window`, where they are within reason.
std::optional<QMargins> frameOf(const std::array<quint32, 4>& extents, const QWidget* window) {
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    return frameOfExtents(extents, window->screen()->geometry().size() * ratio, ratio);
}

std::optional<QMargins> announcedFrame(xcb_connection_t* connection, const QWidget* window) {
    const auto extents = announcedExtents(connection, window);
    return extents ? frameOf(*extents, window) : std::nullopt;
}

// Places the window once the manager has mapped it and announced its frame, whichever comes
// last: the manager says its frame in a property of the window, whose changes Qt reads but
// passes on as no event, and has placed the window by the time it maps it. Then it ends, and
// leaves the window to its user.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget* window, std::function<QRect(QMargins)> clientFor,
               xcb_connection_t* connection)
        : QObject(window), window_(window), clientFor_(std::move(clientFor)),
          connection_(connection) {
        window->windowHandle()->installEventFilter(this);
        qApp->installNativeEventFilter(this);
        check();
    }

    ~FrameWatch() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == xcb_window_t(window_->winId()) &&
            change->atom == frameExtentsAtom(connection_))
            QMetaObject::invokeMethod(this, &FrameWatch::check, Qt::QueuedConnection);
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose)
            check();
        return QObject::eventFilter(watched, event);
    }

private:
    void check() {
        if (done_ || !window_->windowHandle()->isExposed())
            return;
        const std::optional<QMargins> frame = announcedFrame(connection_, window_);
        if (!frame)
            return;
        done_ = true;
        place(window_, clientFor_(*frame));
        window_->windowHandle()->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    std::function<QRect(QMargins)> clientFor_;
    xcb_connection_t* connection_;
    bool done_ = false;
};
#endif

} // namespace

QRect clientOfFrame(QPoint origin, QSize outer, QMargins frame) {
    return {origin + QPoint(frame.left(), frame.top()), outer.shrunkBy(frame)};
}

std::optional<QMargins> frameOfExtents(const std::array<quint32, 4>& extents, QSize screen,
                                       qreal ratio) {
    const auto [left, right, top, bottom] = extents;
    // In 64 bits, as each may be up to 2^32 - 1.
    if (ratio <= 0 || qint64(left) + right >= screen.width() ||
        qint64(top) + bottom >= screen.height())
        return std::nullopt;
    const auto own = [ratio](quint32 pixels) { return int(std::lround(pixels / ratio)); };
    const int ownLeft = own(left);
    const int ownTop = own(top);
    return QMargins(ownLeft, ownTop, own(left + right) - ownLeft, own(top + bottom) - ownTop);
}

std::optional<QMarginsF> exactFrame(const QWidget* window) {
#ifdef KEYWRIGHT_X11
    xcb_connection_t* connection =
        QGuiApplication::platformName() == QLatin1String("xcb") ? x11Connection() : nullptr;
    const auto extents = connection ? announcedExtents(connection, window) : std::nullopt;
    if (!extents || !frameOf(*extents, window))
        return std::nullopt;
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    const auto [left, right, top, bottom] = *extents;
    return QMarginsF(left / ratio, top / ratio, right / ratio, bottom / ratio);
#else
    (void)window;
    return std::nullopt;
#endif
}

void placeByFrame(QWidget* window, std::function<QRect(QMargins)> clientFor) {
#ifdef KEYWRIGHT_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        xcb_connection_t* connection = x11Connection();
        if (connection && windowManagerRuns(connection))
            new FrameWatch(window, std::move(clientFor), connection);
        return;
    }
#endif
    const QWindow* handle = window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (!frame.isNull())
        place(window, clientFor(frame));
}

} // namespace platform
