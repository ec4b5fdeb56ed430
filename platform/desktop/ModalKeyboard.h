#pragma once

class QWidget;

namespace platform {

// The keyboard around a modal box, as on Windows: the box has it while it is open, whichever of
// the program's windows the desktop gives it to meanwhile (mutter on Wayland may give it to a
// window shown just before the box), and the window the box was over has it again once the box
// closes (left to the desktop, it goes to another window, as KWin on Wayland gives it to the
// program's newest, or on X without a window manager to none).

// Called as `box` shows.
void holdKeyboard(QWidget* box);
// Called as the box closes, while it still has the keyboard.
void returnKeyboardTo(QWidget* window);

} // namespace platform
