#pragma once

#include "forms/Unit1.h"
#include "forms/Unit1Keys.h"

#include <array>

// The main window's layout.
namespace Unit1Layout {

using namespace platform;

inline constexpr FormLayout window = {
    .name = "main",
    .caption = "Keywright Typing Tutor",
    .placement = Placement::AtPosition,
    .left = 5,
    .top = 100,
    .outerWidth = 674,
    .outerHeight = 470,
    .hasMenu = true,
    .visible = false, // shown when the event loop starts
};

// clang-format off
inline constexpr Control boxes[] = {
//   name        kind         left  top  width height tab text  accessible  settings
    {"Memo1",    Kind::Memo,     0,   0,  665,   97,   2, "\n", "Lesson",   ReadOnly | Disabled | VerticalScrollBar},
    {"Memo2",    Kind::Memo,     0, 104,  665,  105,   1, "\n", "Typing",   VerticalScrollBar},
    {"Panel1",   Kind::Panel,    0, 216,  665,  177,   0, "",   "Keyboard"},
    {"helpbar1", Kind::Edit,     0, 400,  665,   21,   3, "",   "Hint",     Announced},
};
// clang-format on

inline constexpr auto controls = [] {
    std::array<Control, std::size(boxes) + std::size(keyboard)> all{};
    auto out = std::copy(std::begin(boxes), std::end(boxes), all.begin());
    for (const Key& key : keyboard)
        *out++ = keyControl(key, "Panel1");
    return all;
}();

struct MenuItem {
    const char* menuName;
    const char* menuCaption;
    const char* itemName;
    const char* caption;
    void (Tmain::*handler)(QObject*);
};

// clang-format off
inline constexpr MenuItem menu[] = {
    {"File1",    "&File",    "Start1",          "&Start",           &Tmain::Start1Click},
    {"File1",    "&File",    "Stop1",           "Sto&p",            &Tmain::Stop1Click},
    {"File1",    "&File",    "Exit1",           "E&xit",            &Tmain::Exit1Click},
    {"view1",    "&View",    "Scores1",         "&Scores",          &Tmain::Scores1Click},
    {"options1", "&Options", "Beginner1",       "&Phrases",         &Tmain::Beginner1Click},
    {"options1", "&Options", "Alphabet1",       "&Alphabet",        &Tmain::Alphabet1Click},
    {"Help1",    "&Help",    "AboutKeyWright1", "&About KeyWright", &Tmain::AboutKeyWright1Click},
};
// clang-format on

inline constexpr int clockIntervalMs = 1000;

} // namespace Unit1Layout
