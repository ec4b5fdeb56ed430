#pragma once

#include <functional>

class QWidget;

namespace platform {

// Runs `step` (which hides or closes `window`) once the desktop has shown the window's last
// frame. Qt 6.4's Wayland client (seen with 6.4.2) ends a window's surface, and with it the
// callback that awaits the compositor's answer to the last frame, on the window's thread, while
// its event thread may be handling that answer and ending the same callback: the program
// aborts in libwayland ("wl_proxy_unref: Assertion `proxy->refcount > 0' failed") as a dialog
// closes after its button was drawn pressed. There the window asks for one more frame and is
// taken down as that is due, when no answer is on its way (or once Qt has stopped waiting for
// one); elsewhere `step` runs at once. Held to Qt before 6.5, whose client is to be tried
// without it. A menu's popup, which the toolkit takes down itself, goes without the wait.
void afterFramesDone(QWidget* window, std::function<void()> step);

// Whether afterFramesDone would wait for `window`.
bool awaitsFrames(const QWidget* window);

} // namespace platform
