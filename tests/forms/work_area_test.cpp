// Windows stay on the screen's work area: a window whose fixed place would leave it moves just
// enough to lie inside, and nowhere else. The build runs these again on a 1920 x 1080 screen
// at twice the pixels (960 x 540 of the windows' own), where the main window at its fixed
// place would end below the screen.
#include "forms/Unit2.h"
#include "forms/scores.h"
#include "platform/controls/Form.h"
#include "platform/system/Application.h"
#include "support/MainWindow.h"
#include "support/Patience.h"

#include <QScreen>
#include <QTest>

namespace {

// A window of 674 x 470 whose place is 5,100, on work areas of a 960 x 540 screen: the whole
// screen, and below a 27-pixel top bar.
TEST(KeptWithin, MovesAWindowJustEnoughToLieInsideTheWorkArea) {
    const QSize outer(674, 470);
    const struct {
        const char* what;
        QRect workArea;
        QPoint origin, kept;
    } cases[] = {
        {"inside", {0, 0, 960, 540}, {5, 50}, {5, 50}},
        {"at the bottom edge", {0, 0, 960, 540}, {5, 70}, {5, 70}},
        {"below the bottom", {0, 0, 960, 540}, {5, 100}, {5, 70}},
        {"beyond the right", {0, 0, 960, 540}, {400, 50}, {286, 50}},
        {"beyond both", {0, 0, 960, 540}, {400, 100}, {286, 70}},
        {"under the top bar", {0, 27, 960, 513}, {5, 0}, {5, 27}},
        {"left of the work area", {100, 0, 860, 540}, {5, 50}, {100, 50}},
        {"taller than the work area", {0, 27, 960, 400}, {5, 100}, {5, 27}},
        {"wider than the work area", {0, 0, 600, 540}, {5, 50}, {0, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::keptWithin(c.workArea, c.origin, outer), c.kept);
    }
}

class WorkArea : public support::MainWindowTest {
protected:
    QRect workArea() const { return window()->screen()->availableGeometry(); }
};

TEST_F(WorkArea, EachWindowLiesInsideAndAtItsPlaceWhereItFits) {
    auto* app = platform::Application::instance();
    app->createForm(Unit2::doneform);
    app->createForm(scores::scoreform);
    const struct {
        const char* name;
        QWidget* window;
        QPoint place;
    } cases[] = {
        {"main", window(), {5, 100}},
        {"doneform", Unit2::doneform, {196, 128}},
        {"scoreform", scores::scoreform, {200, 104}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window, support::patienceMs));
        const QRect frame = c.window->frameGeometry();
        const QRect area = workArea();
        EXPECT_TRUE(area.contains(frame)) << "work area " << ::testing::PrintToString(area);
        EXPECT_EQ(frame.topLeft(), platform::keptWithin(area, c.place, frame.size()));
    }
}

} // namespace
