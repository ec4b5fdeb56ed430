#pragma once

#include <QMargins>
#include <QRect>

#include <functional>

class QWidget;

namespace platform {

// Places a shown top-level `window` by its frame: gives its client area the geometry that
// `clientFor` computes from the margins of the frame the platform draws around it. At once
// where the frame is known when the window shows (Windows); under an X11 window manager,
// which frames the window only after it is mapped and may still move it while mapping it,
// whenever the frame or the window's geometry changes, until the window has stood in place
// for a moment. Where nothing draws a frame, the window is left as it is.
void placeByFrame(QWidget* window, std::function<QRect(QMargins frame)> clientFor);

// The client area of a window whose frame, of `outer` size with `frame` margins, has its
// top-left corner at `origin`.
QRect clientOfFrame(QPoint origin, QSize outer, QMargins frame);

} // namespace platform
