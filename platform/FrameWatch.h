#pragma once

#include <QMargins>

#include <functional>

class QWidget;

namespace platform {

// Calls `known` once with the margins of the frame the platform draws around the shown
// `window`: at once where the frame is known when the window shows (Windows), a moment later
// under an X11 window manager, which reparents the window and announces its frame extents
// only after the window is mapped, and never where nothing draws a frame.
void whenFrameKnown(QWidget* window, std::function<void(QMargins)> known);

} // namespace platform
