#pragma once

#include <optional>

class QKeyEvent;

namespace platform {

// The character message a key press sends to a text box, or none. Keys that produce a
// character count, Backspace (8) and Enter (13) included, and so do Escape (27) and the
// control characters of Ctrl with a letter; Delete, the arrows, Tab, Shift alone, the function
// keys and Alt combinations (menu keys) send none, although Qt gives some of them a text.
std::optional<char16_t> characterMessage(const QKeyEvent& event);

} // namespace platform
