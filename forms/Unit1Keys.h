#pragma once

#include "platform/controls/Layout.h"

// The keyboard picture: 56 push buttons on the main window's panel, in five rows. The home
// keys are bold. Nothing reads or changes them; they only take the focus as buttons do.
namespace Unit1Layout {

struct Key {
    const char* name;
    const char* caption;
    int left, top, width;
    int tabOrder;
    bool home = false;                    // drawn in bold
    const char* accessibleName = nullptr; // where not given, the caption
};

inline constexpr int keyHeight = 25;

// clang-format off
inline constexpr Key keyboard[] = {
//   name           caption   left  top width tab  home   accessible
    // The number row.
    {"btn_1",       "1",        24,   8,   33,  0},
    {"btn_2",       "2",        64,   8,   33,  1},
    {"btn_3",       "3",       104,   8,   33,  2},
    {"btn_4",       "4",       144,   8,   33,  3},
    {"btn_5",       "5",       184,   8,   33,  4},
    {"btn_6",       "6",       224,   8,   33,  5},
    {"btn_7",       "7",       264,   8,   33,  6},
    {"btn_8",       "8",       304,   8,   33,  7},
    {"btn_9",       "9",       344,   8,   33,  8},
    {"btn_0",       "0",       384,   8,   33,  9},
    {"dash",        "-",       424,   8,   33, 10},
    {"plus",        "+",       464,   8,   33, 11},
    {"pipe",        "|",       504,   8,   33, 12},
    {"bs",          "BS",      544,   8,   33, 13},
    // The top letter row.
    {"btn_tab",     "TAB",       8,  40,   33, 14},
    {"btn_q",       "Q",        48,  40,   33, 15},
    {"btn_w",       "W",        88,  40,   33, 16},
    {"btn_e",       "E",       128,  40,   33, 17},
    {"btn_r",       "R",       168,  40,   33, 18},
    {"btn_t",       "T",       208,  40,   33, 19},
    {"btn_y",       "Y",       248,  40,   33, 20},
    {"btn_u",       "U",       288,  40,   33, 21},
    {"btn_i",       "I",       328,  40,   33, 22},
    {"btn_o",       "O",       368,  40,   33, 23},
    {"btn_p",       "P",       408,  40,   33, 24},
    {"btn_lb",      "[",       448,  40,   33, 25},
    {"btn_rb",      "]",       488,  40,   33, 26},
    // The home row.
    {"btn_a",       "A",        56,  72,   33, 27, true},
    {"btn_s",       "S",        96,  72,   33, 28, true},
    {"btn_d",       "D",       136,  72,   33, 29, true},
    {"btn_f",       "F",       176,  72,   33, 30, true},
    {"btn_g",       "G",       216,  72,   33, 31},
    {"btn_h",       "H",       256,  72,   33, 32},
    {"btn_j",       "J",       296,  72,   33, 33, true},
    {"btn_k",       "K",       336,  72,   33, 34, true},
    {"btn_l",       "L",       376,  72,   33, 35, true},
    {"btn_colon",   ":",       416,  72,   33, 36, true},
    {"btn_quote",   "\"",      456,  72,   33, 37},
    {"btn_return",  "RETURN",  496,  72,   75, 38},
    // The bottom letter row: the right SHIFT comes before the left one in the tab order, and
    // "/" last of all.
    {"btn_shift1",  "SHIFT",     8, 104,   59, 49, false, "Left SHIFT"},
    {"btn_z",       "Z",        80, 104,   33, 39},
    {"btn_x",       "X",       120, 104,   33, 40},
    {"btn_c",       "C",       160, 104,   33, 41},
    {"btn_v",       "V",       200, 104,   33, 42},
    {"btn_b",       "B",       240, 104,   33, 43},
    {"btn_n",       "N",       280, 104,   33, 44},
    {"btn_m",       "M",       320, 104,   33, 45},
    {"btn_comma",   ",",       360, 104,   33, 46},
    {"btn_period",  ".",       400, 104,   33, 47},
    {"btn_slash",   "/",       440, 104,   33, 55},
    {"btn_shift2",  "SHIFT",   480, 104,   75, 48, false, "Right SHIFT"},
    // The space bar row.
    {"btn_ctrl1",   "CTRL",      8, 136,   57, 50, false, "Left CTRL"},
    {"btn_alt1",    "ALT",      80, 136,   65, 51, false, "Left ALT"},
    {"btn_space",   "SPACE",   160, 136,  233, 52},
    {"btn_alt2",    "ALT",     400, 136,   65, 53, false, "Right ALT"},
    {"btn_ctrl2",   "CTRL",    472, 136,   49, 54, false, "Right CTRL"},
};
// clang-format on

constexpr platform::Control keyControl(const Key& key, const char* panel) {
    return {.name = key.name,
            .kind = platform::Kind::Button,
            .left = key.left,
            .top = key.top,
            .width = key.width,
            .height = keyHeight,
            .tabOrder = key.tabOrder,
            .text = key.caption,
            .accessibleName = key.accessibleName,
            .font = key.home ? platform::FontRole::BoldBlack : platform::FontRole::Window,
            .parent = panel,
            .description = key.home ? "Home key" : nullptr};
}

} // namespace Unit1Layout
