#include "platform/controls/KeyChars.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <optional>
#include <span>

namespace {

// A key press as Qt reports it, and the character message it should send.
struct KeyCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    std::optional<char16_t> expected;
};

void expectCharacters(std::span<const KeyCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
        EXPECT_EQ(platform::characterMessage(event), c.expected);
    }
}

TEST(CharacterMessage, FollowsTheKeyTable) {
    const KeyCase cases[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, "a", u'a'},
        {"capital", Qt::Key_A, Qt::ShiftModifier, "A", u'A'},
        {"digit", Qt::Key_0, Qt::NoModifier, "0", u'0'},
        {"space", Qt::Key_Space, Qt::NoModifier, " ", u' '},
        {"full stop", Qt::Key_Period, Qt::NoModifier, ".", u'.'},
        {"non-ASCII letter", Qt::Key_Eacute, Qt::NoModifier, "\xc3\xa9", u'\u00e9'},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, "", 127},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, "\r", 13},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, "", 10},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01", 1},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "\x16", 22},
        {"Ctrl+Z without a text", Qt::Key_Z, Qt::ControlModifier, "", 26},
        {"Delete, which Qt gives a text", Qt::Key_Delete, Qt::NoModifier, "\x7f", std::nullopt},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", std::nullopt},
        {"Left arrow", Qt::Key_Left, Qt::NoModifier, "", std::nullopt},
        {"Down arrow", Qt::Key_Down, Qt::NoModifier, "", std::nullopt},
        {"Home", Qt::Key_Home, Qt::NoModifier, "", std::nullopt},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", std::nullopt},
        {"F1", Qt::Key_F1, Qt::NoModifier, "", std::nullopt},
        {"Alt+F (a menu key)", Qt::Key_F, Qt::AltModifier, "f", std::nullopt},
        {"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier, "", std::nullopt},
    };
    expectCharacters(cases);
}

#ifdef Q_OS_WIN
constexpr bool windows = true;
#else
constexpr bool windows = false;
#endif

// Alt with a character key is a system key: a menu's access letter, never a character. Ctrl
// with Alt is AltGr on Windows, whose characters count; X11 gives AltGr's characters alone.
TEST(CharacterMessage, AltWithACharacterKeyIsASystemKey) {
    constexpr auto alt = Qt::AltModifier;
    constexpr auto ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const struct {
        KeyCase key;
        bool systemKey;
    } cases[] = {
        {{"Alt+F", Qt::Key_F, alt, "f", std::nullopt}, true},
        {{"Alt+Y", Qt::Key_Y, alt, "y", std::nullopt}, true},
        {{"Alt+Shift+X", Qt::Key_X, alt | Qt::ShiftModifier, "X", std::nullopt}, true},
        {{"Alt+1", Qt::Key_1, alt, "1", std::nullopt}, true},
        {{"Alt+Space (the window menu)", Qt::Key_Space, alt, " ", std::nullopt}, true},
        {{"Alt+full stop", Qt::Key_Period, alt, ".", std::nullopt}, true},
        {{"Alt+e acute", Qt::Key_Eacute, alt, "\xc3\xa9", std::nullopt}, true},
        // Keys with Alt that make no character are left to the box's own editing.
        {{"Alt alone", Qt::Key_Alt, alt, "", std::nullopt}, false},
        {{"Alt+Backspace", Qt::Key_Backspace, alt, "", std::nullopt}, false},
        {{"Alt+Left", Qt::Key_Left, alt, "", std::nullopt}, false},
        {{"Alt+F4", Qt::Key_F4, alt, "", std::nullopt}, false},
        {{"Alt+Tab", Qt::Key_Tab, alt, "\t", std::nullopt}, false},
        // AltGr as each system reports it.
        {{"AltGr+Q on X11 (German layout)", Qt::Key_At, Qt::NoModifier, "@", u'@'}, false},
        {{"AltGr+E on X11 (German layout)", 0x20ac, Qt::GroupSwitchModifier, "\xe2\x82\xac",
          u'\u20ac'},
         false},
        {{"Ctrl+Alt+Q (AltGr on Windows)", Qt::Key_Q, ctrlAlt, "@",
          windows ? std::optional<char16_t>(u'@') : std::nullopt},
         !windows},
        {{"Ctrl+Alt+A with no AltGr character", Qt::Key_A, ctrlAlt, "\x01", std::nullopt}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.what);
        const QKeyEvent event(QEvent::KeyPress, c.key.key, c.key.modifiers,
                              QString::fromUtf8(c.key.text));
        EXPECT_EQ(platform::characterMessage(event), c.key.expected);
        EXPECT_EQ(platform::isSystemKey(event), c.systemKey);
    }
}

// The Ctrl and Ctrl+Shift columns of the US layout, with the texts X11 gives these keys.
TEST(CharacterMessage, WithCtrlFollowsTheUsLayoutOfWindows) {
    constexpr auto ctrl = Qt::ControlModifier;
    constexpr auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const KeyCase cases[] = {
        {"Ctrl+A", Qt::Key_A, ctrl, "\x01", 1},
        {"Ctrl+Shift+A", Qt::Key_A, ctrlShift, "\x01", 1},
        {"Ctrl+Z", Qt::Key_Z, ctrl, "\x1a", 26},
        {"Ctrl+[", Qt::Key_BracketLeft, ctrl, "\x1b", 27},
        {"Ctrl+\\", Qt::Key_Backslash, ctrl, "\x1c", 28},
        {"Ctrl+]", Qt::Key_BracketRight, ctrl, "\x1d", 29},
        {"Ctrl+Shift+2 (Ctrl+@)", Qt::Key_At, ctrlShift, "", 0},
        {"Ctrl+Shift+6 (Ctrl+^)", Qt::Key_AsciiCircum, ctrlShift, "\x1e", 30},
        {"Ctrl+Shift+- (Ctrl+_)", Qt::Key_Underscore, ctrlShift, "\x1f", 31},
        {"Ctrl+Space", Qt::Key_Space, ctrl, " ", u' '},
        {"Ctrl+Break", Qt::Key_Pause, ctrl, "", 3},
        {"Ctrl+Escape", Qt::Key_Escape, ctrl, "\x1b", 27},
        {"Ctrl+Backspace", Qt::Key_Backspace, ctrl, "\x08", 127},
        {"Ctrl+Enter", Qt::Key_Return, ctrl, "\r", 10},
        // Keys that give no character with Ctrl, whatever text Qt has for them.
        {"Ctrl+1", Qt::Key_1, ctrl, "1", std::nullopt},
        {"Ctrl+2", Qt::Key_2, ctrl, "\x00", std::nullopt},
        {"Ctrl+6", Qt::Key_6, ctrl, "6", std::nullopt},
        {"Ctrl+0", Qt::Key_0, ctrl, "0", std::nullopt},
        {"Ctrl+-", Qt::Key_Minus, ctrl, "\x1f", std::nullopt},
        {"Ctrl+comma", Qt::Key_Comma, ctrl, ",", std::nullopt},
        {"Ctrl+full stop", Qt::Key_Period, ctrl, ".", std::nullopt},
        {"Ctrl+/", Qt::Key_Slash, ctrl, "\x1f", std::nullopt},
        {"Ctrl+;", Qt::Key_Semicolon, ctrl, ";", std::nullopt},
        {"Ctrl+'", Qt::Key_Apostrophe, ctrl, "'", std::nullopt},
        {"Ctrl+`", Qt::Key_QuoteLeft, ctrl, "\x00", std::nullopt},
        {"Ctrl+=", Qt::Key_Equal, ctrl, "=", std::nullopt},
        {"Ctrl+Shift+1 (Ctrl+!)", Qt::Key_Exclam, ctrlShift, "!", std::nullopt},
        {"Ctrl+Shift+[ (Ctrl+{)", Qt::Key_BraceLeft, ctrlShift, "\x1b", std::nullopt},
        {"Ctrl+Shift+Space", Qt::Key_Space, ctrlShift, " ", std::nullopt},
        {"Ctrl+Shift+Enter", Qt::Key_Return, ctrlShift, "\r", std::nullopt},
        {"Ctrl+Shift+Backspace", Qt::Key_Backspace, ctrlShift, "\x08", std::nullopt},
        {"Ctrl+Tab", Qt::Key_Tab, ctrl, "\t", std::nullopt},
        {"Ctrl+Delete", Qt::Key_Delete, ctrl, "\x7f", std::nullopt},
        {"Ctrl+F1", Qt::Key_F1, ctrl, "", std::nullopt},
        // Without Ctrl these keys give their own characters.
        {"[", Qt::Key_BracketLeft, Qt::NoModifier, "[", u'['},
        {"@ with Shift", Qt::Key_At, Qt::ShiftModifier, "@", u'@'},
        {"@ without Shift (another layout)", Qt::Key_At, Qt::GroupSwitchModifier, "@", u'@'},
        {"_", Qt::Key_Underscore, Qt::ShiftModifier, "_", u'_'},
    };
    expectCharacters(cases);
}

} // namespace
