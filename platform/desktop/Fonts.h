#pragma once

#include <QFont>

namespace platform {

// The fonts a layout can name. Every window uses the window font unless its layout gives a
// control one of the others.
enum class FontRole {
    Window,    // "MS Sans Serif", 11 pixels, regular, the system's window-text colour
    Black,     // the same face in black
    BoldBlack, // the same face, bold, in black
};

QFont fontFor(FontRole role);

// Puts a face Debian ships in place of "MS Sans Serif", so that metrics stay close to the
// layouts'. Called once, before the first window is built.
void registerFontSubstitutes();

} // namespace platform
