#pragma once

#include <QMargins>
#include <QRect>

#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

// Places a shown top-level `window` by its frame, once: gives its client area the geometry
// that `clientFor` computes from the margins of the frame the platform draws around it. At
// once where the frame is known when the window shows (Windows, Wayland); under an X11 window
// manager, which frames the window only while mapping it, as soon as it is mapped with its
// frame announced. Where nothing draws a frame (X without a window manager), the window is
// left as it is, and so it is after the one placement, wherever the user puts it.
void placeByFrame(QWidget* window, std::function<QRect(QMargins frame)> clientFor);

// The frame margins that an X11 window manager announces for a shown `window`, in its own pixels
// and unrounded: at twice the pixels a side of an odd number of device pixels counts half a
// pixel. None where no manager announces any, or none within reason (frameOfExtents).
std::optional<QMarginsF> exactFrame(const QWidget* window);

// The client area of a window whose frame, of `outer` size with `frame` margins, has its
// top-left corner at `origin`.
QRect clientOfFrame(QPoint origin, QSize outer, QMargins frame);

// The frame margins, in the window's own pixels at `ratio` device pixels to one, of the frame
// extents that an X11 window manager announces (left, right, top, bottom, in device pixels);
// none where they are beyond reason for a `screen` of that size in device pixels (as wide or as
// tall as the screen): any X client may set them. Sums are rounded, not sides, so that a
// window whose size is whole in its own pixels keeps its outer size to half a pixel.
std::optional<QMargins> frameOfExtents(const std::array<quint32, 4>& extents, QSize screen,
                                       qreal ratio);

} // namespace platform
