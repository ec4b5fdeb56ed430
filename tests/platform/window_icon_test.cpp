#include "platform/desktop/WindowIcon.h"

#include "support/Printers.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#ifdef KEYWRIGHT_X11
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace {

const QList<QSize> shippedSizes = {{16, 16}, {24, 24},   {32, 32},  {48, 48},
                                   {64, 64}, {128, 128}, {256, 256}};

// Every size that ships is in the icon as its own picture, so that the desktop (which reads
// them all from the window) and a 2x screen take a sharp one.
TEST(WindowIcon, OffersEverySizeThatShips) {
    const QIcon icon = platform::windowIcon();
    EXPECT_EQ(icon.availableSizes(), shippedSizes);
    for (const QSize size : shippedSizes) {
        SCOPED_TRACE(size.width());
        const QPixmap picture = icon.pixmap(size);
        EXPECT_EQ(picture.size(), size);
        EXPECT_FALSE(picture.toImage().isNull());
    }
}

#ifdef KEYWRIGHT_X11
// The sizes in a window's _NET_WM_ICON, read whole (xprop reads 500,000 bytes of it, which
// ends inside the 256 px picture), each with as many pixels as it says.
QList<QSize> offeredSizes(xcb_connection_t* connection, xcb_window_t window) {
    const auto atom = [&](const char* name) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, atom("_NET_WM_ICON"),
                                                XCB_ATOM_CARDINAL, 0, UINT32_MAX / 4),
                               nullptr),
        &std::free);
    QList<QSize> sizes;
    if (!reply || reply->format != 32)
        return sizes;
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    const std::size_t length = std::size_t(xcb_get_property_value_length(reply.get())) / 4;
    for (std::size_t at = 0; at + 2 <= length;) {
        const quint32 width = data[at], height = data[at + 1];
        at += 2 + std::size_t(width) * height;
        if (at > length)
            break;
        sizes.append(QSize(int(width), int(height)));
    }
    return sizes;
}

// What the desktop sees: the window gives the X server every size, whole.
TEST(WindowIcon, TheWindowGivesTheXServerEverySize) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !x11 || !x11->connection())
        GTEST_SKIP() << "not on an X server";
    QWidget window;
    window.setWindowIcon(platform::windowIcon());
    window.show();
    EXPECT_EQ(offeredSizes(x11->connection(), xcb_window_t(window.winId())), shippedSizes);
}
#endif

} // namespace
