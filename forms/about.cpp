#include "forms/about.h"

namespace {

using namespace platform;

constexpr FormLayout aboutWindow = {
    .name = "aboutform1",
    .caption = "About",
    .placement = Placement::ScreenCentre,
    .left = 0,
    .top = 0,
    .outerWidth = 302,
    .outerHeight = 228,
    .hasMenu = false,
    .visible = true,
    .dialog = true,
};

// Every line is as wide as its text. The two title lines keep their left edges, as a label
// sized to its caption does, which leaves them within a few pixels of the dialog's middle axis
// (147 pixels from the left); the maker lines are ours, so their rows centre them exactly.
// clang-format off
constexpr Control aboutControls[] = {
//   name       kind          left  top  width height tab text                      acc.name settings font
    {"Label5",  Kind::Label,    88,   8,  118,   13,  -1, "KeyWright Typing Tutor", nullptr, NoSettings, FontRole::Black},
    {"Label6",  Kind::Label,   120,  24,   53,   13,  -1, "Version 1.1"},
    {"Label1",  Kind::Label,    96,  40,  100,   17,  -1, "The KeyWright Project",  nullptr, Centred},
    {"Label2",  Kind::Label,    80,  56,  132,   13,  -1, "Free typing practice for all", nullptr, Centred},
    {"Label8",  Kind::Label,    88,  72,  118,   13,  -1, "Written by the KeyWright team", nullptr, Centred},
    {"Label3",  Kind::Label,    48,  88,  198,   13,  -1, "https://keywright.example.org/", nullptr, Centred},
    {"Label4",  Kind::Label,    88, 104,  117,   13,  -1, "keywright@example.org",  nullptr, Centred},
    {"Label7",  Kind::Label,   112, 120,   71,   13,  -1, "Copyright 2026",         nullptr, Centred},
    {"BitBtn1", Kind::Button,  112, 168,   75,   25,   0, "",                       nullptr, CloseKind},
};
// clang-format on

} // namespace

Taboutform1::Taboutform1() : Form(aboutWindow) {
    buildControls(aboutControls);
}
