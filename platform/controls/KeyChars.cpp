#include "platform/controls/KeyChars.h"

#include <QKeyEvent>

namespace platform {

namespace {

constexpr int none = -1;

// Keys whose character message Qt reports differently, or not at all: alone or with Shift
// (`plain`; none: the character Qt gives), with Ctrl, and with Ctrl and Shift, as in the US
// keyboard layout of Windows. Qt names a key by what Shift makes of it ("_" for Shift with
// "-"), so the last three rows are keys with Shift held.
struct KeyRow {
    int key;
    int plain, control, controlShift;
};

// clang-format off
constexpr KeyRow keyRows[] = {
//   key                  plain control Ctrl+Shift
    {Qt::Key_Backspace,       8,   127,  none},
    {Qt::Key_Return,         13,    10,  none},
    {Qt::Key_Enter,          13,    10,  none},
    {Qt::Key_Escape,         27,    27,  none},
    {Qt::Key_Space,        none,   ' ',  none},
    {Qt::Key_Pause,        none,     3,  none}, // Ctrl+Break
    {Qt::Key_Cancel,       none,     3,  none},
    {Qt::Key_BracketLeft,  none,    27,  none},
    {Qt::Key_Backslash,    none,    28,  none},
    {Qt::Key_BracketRight, none,    29,  none},
    {Qt::Key_At,           none,  none,     0}, // Shift with "2"
    {Qt::Key_AsciiCircum,  none,  none,    30}, // Shift with "6"
    {Qt::Key_Underscore,   none,  none,    31}, // Shift with "-"
};
// clang-format on

std::optional<char16_t> character(int code) {
    if (code == none)
        return std::nullopt;
    return static_cast<char16_t>(code);
}

// Windows reports AltGr as Ctrl with Alt; X11 reports it as neither (the character comes alone
// or with the group switch), so there Ctrl with Alt is only that.
#ifdef Q_OS_WIN
constexpr bool controlAltIsAltGr = true;
#else
constexpr bool controlAltIsAltGr = false;
#endif

// The printable character Qt gives a key, if any: Tab, Delete and the other control characters
// are none.
std::optional<char16_t> printable(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty())
        return std::nullopt;
    const char16_t first = text.front().unicode();
    if (first < 0x20 || first == 0x7f)
        return std::nullopt;
    return first;
}

bool altGr(Qt::KeyboardModifiers modifiers) {
    constexpr Qt::KeyboardModifiers controlAlt = Qt::ControlModifier | Qt::AltModifier;
    return controlAltIsAltGr && (modifiers & controlAlt) == controlAlt;
}

} // namespace

std::optional<char16_t> characterMessage(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (altGr(modifiers))
        return printable(event);
    if (modifiers & Qt::AltModifier)
        return std::nullopt;
    const bool control = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;

    for (const auto& row : keyRows) {
        if (event.key() != row.key)
            continue;
        if (control)
            return character(shift ? row.controlShift : row.control);
        if (row.plain != none)
            return character(row.plain);
    }
    // With Ctrl, the letters give the control characters 1 to 26; every other key gives none.
    if (control) {
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return static_cast<char16_t>(event.key() - Qt::Key_A + 1);
        return std::nullopt;
    }

    return printable(event);
}

bool isSystemKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return (modifiers & Qt::AltModifier) && !altGr(modifiers) && printable(event).has_value();
}

} // namespace platform
