#include "platform/KeyChars.h"

#include <QKeyEvent>

namespace platform {

namespace {

struct KeyCharacter {
    int key;
    char16_t plain;
    char16_t withControl;
};

// Keys whose character Qt reports differently from the character message, or not at all.
constexpr KeyCharacter specialKeys[] = {
    {Qt::Key_Backspace, 8, 127},
    {Qt::Key_Return, 13, 10},
    {Qt::Key_Enter, 13, 10},
    {Qt::Key_Escape, 27, 27},
};

} // namespace

std::optional<char16_t> characterMessage(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::AltModifier)
        return std::nullopt;
    const bool control = modifiers & Qt::ControlModifier;

    for (const auto& special : specialKeys) {
        if (event.key() == special.key)
            return control ? special.withControl : special.plain;
    }
    if (control && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return static_cast<char16_t>(event.key() - Qt::Key_A + 1);

    const QString text = event.text();
    if (text.isEmpty())
        return std::nullopt;
    const char16_t first = text.front().unicode();
    if (first < 0x20 || first == 0x7f) // Tab, Delete and the other control characters
        return std::nullopt;
    return first;
}

} // namespace platform
