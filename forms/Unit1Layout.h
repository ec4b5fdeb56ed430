#pragma once

#include "forms/Unit1.h"
#include "forms/Unit1Keys.h"
#include "forms/Unit1Lessons.h"

#include <algorithm>
#include <array>

// The main window's layout.
namespace Unit1Layout {

using namespace platform;

// The names of the controls the window's code fetches once built, each written only here.
namespace name {
inline constexpr const char* Memo1 = "Memo1";
inline constexpr const char* Memo2 = "Memo2";
inline constexpr const char* Panel1 = "Panel1";
inline constexpr const char* helpbar1 = "helpbar1";
} // namespace name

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
//   name            kind         left  top  width height tab text  accessible  settings
    {name::Memo1,    Kind::Memo,     0,   0,  665,   97,   2, "\n", "Lesson",   ReadOnly | Disabled | VerticalScrollBar},
    {name::Memo2,    Kind::Memo,     0, 104,  665,  105,   1, "\n", "Typing",   VerticalScrollBar},
    {name::Panel1,   Kind::Panel,    0, 216,  665,  177,   0, "",   "Keyboard"},
    {name::helpbar1, Kind::Edit,     0, 400,  665,   21,   3, "",   "Hint",     Announced | EditControlLimit},
};
// clang-format on

inline constexpr auto controls = [] {
    std::array<Control, std::size(boxes) + std::size(keyboard)> all{};
    auto out = std::copy(std::begin(boxes), std::end(boxes), all.begin());
    for (const Key& key : keyboard)
        *out++ = keyControl(key, name::Panel1);
    return all;
}();

struct MenuItem {
    const char* menuName;
    const char* menuCaption;
    const char* itemName;
    const char* caption;
    void (Tmain::*handler)(QObject*);
};

// The items of the File, View and Help menus; the Options menu holds one item per lesson.
// clang-format off
inline constexpr MenuItem commands[] = {
//   menu        menu caption  item               item caption        handler
    {"File1",    "&File",      "Start1",          "&Start",           &Tmain::Start1Click},
    {"File1",    "&File",      "Stop1",           "Sto&p",            &Tmain::Stop1Click},
    {"File1",    "&File",      "Exit1",           "E&xit",            &Tmain::Exit1Click},
    {"view1",    "&View",      "Scores1",         "&Scores",          &Tmain::Scores1Click},
};
inline constexpr MenuItem help[] = {
    {"Help1",    "&Help",      "AboutKeyWright1", "&About KeyWright", &Tmain::AboutKeyWright1Click},
};
// clang-format on

// Every item in the order of the bar, where each menu stands where its first item does.
inline constexpr auto menu = [] {
    std::array<MenuItem, std::size(commands) + std::size(Unit1Lessons::lessons) + std::size(help)>
        all{};
    auto out = std::copy(std::begin(commands), std::end(commands), all.begin());
    for (const Unit1Lessons::Lesson* lesson : Unit1Lessons::lessons)
        *out++ = {"options1", "&Options", lesson->menuItem, lesson->caption, lesson->choose};
    std::copy(std::begin(help), std::end(help), out);
    return all;
}();

inline constexpr int clockIntervalMs = 1000;

} // namespace Unit1Layout
