#pragma once

#include <optional>

class QKeyEvent;

namespace platform {

// The character message a key press sends to a text box, or none. Keys that produce a
// character count, Backspace (8) and Enter (13) included, and so do Escape (27) and the
// control characters of Ctrl with a letter; Delete, the arrows, Tab, Shift alone, the function
// keys and Alt combinations (menu keys) send none, although Qt gives some of them a text. On
// Windows, Ctrl with Alt is how the system reports AltGr: the character it makes counts.
std::optional<char16_t> characterMessage(const QKeyEvent& event);

// Whether a key press is a system key: Alt with a key that makes a character (on Windows not
// with Ctrl too, which is AltGr there). It is the access letter of a menu where one matches,
// which the window's shortcuts take before any control sees the key; else it does nothing,
// and never enters a text box.
bool isSystemKey(const QKeyEvent& event);

} // namespace platform
