#include "forms/scores.h"

#include "platform/viewer/LineView.h"
#include "scorelog/ScoreLog.h"

#include <memory>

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

// The viewer's name, written only here.
namespace name {
constexpr const char* Memo1 = "Memo1";
} // namespace name

// Read-only rather than disabled, with a scroll bar once the lines do not fit, so that the
// newest results at the foot of a long log can be reached; laid out only where on screen, so
// that a log of any size opens at once.
// clang-format off
constexpr Control viewerControls[] = {
//   name         kind            left top  width height tab text accessible
    {name::Memo1, Kind::LineView,    0,  0,  425,  273,   0, "",  "Scores"},
};
// clang-format on

// What one slice of the reading takes, between events: a few milliseconds' work.
constexpr std::size_t sliceBytes = 4u << 20;

} // namespace

Tscoreform::Tscoreform() : Form(viewerWindow) {
    buildControls(viewerControls);
    Memo1 = control<LineView>(name::Memo1);
}

void Tscoreform::readLog(const std::string& path) {
    platform::LineView* lines = Memo1;
    auto reading = std::make_shared<scorelog::LogReading>(
        path, [lines](std::string_view part, bool endsLine) { lines->appendPart(part, endsLine); });
    lines->fillInSlices([reading] { return reading->readSlice(sliceBytes); });
}

bool Tscoreform::isReading() const {
    return Memo1->isFilling();
}

void Tscoreform::closeEvent(QCloseEvent* event) {
    Memo1->stopFilling();
    Form::closeEvent(event);
}
