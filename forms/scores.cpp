#include "forms/scores.h"

#include "platform/Memo.h"

namespace {

using namespace platform;

constexpr FormLayout viewerWindow = {
    .name = "scoreform",
    .caption = "Typing Scores",
    .placement = Placement::AtPosition,
    .left = 200,
    .top = 104,
    .outerWidth = 435,
    .outerHeight = 300,
    .hasMenu = false,
    .visible = true,
};

// Read-only rather than disabled, with a scroll bar once the lines do not fit, so that the
// newest results at the foot of a long log can be reached.
// clang-format off
constexpr Control viewerControls[] = {
//   name     kind        left top  width height tab text accessible settings
    {"Memo1", Kind::Memo,    0,  0,  425,  273,   0, "",  "Scores",  ReadOnly | ScrollBarAsNeeded},
};
// clang-format on

} // namespace

Tscoreform::Tscoreform() : Form(viewerWindow) {
    buildControls(viewerControls);
    Memo1 = control<Memo>("Memo1");
}
