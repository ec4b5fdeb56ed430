#include "platform/KeyChars.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(CharacterMessage, FollowsTheKeyTable) {
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        std::optional<char16_t> expected;
    } cases[] = {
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
        EXPECT_EQ(platform::characterMessage(event), c.expected);
    }
}

} // namespace
