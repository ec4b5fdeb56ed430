// Windows stay on the screen's work area: a window whose fixed place would leave it moves just
// enough to lie inside, and nowhere else. The build runs these again on a 1920 x 1080 screen
// at twice the pixels (960 x 540 of the windows' own), where the main window at its fixed
// place would end below the screen.
#include "forms/Unit2.h"
#include "forms/scores.h"
#include "platform/Application.h"
#include "support/MainWindow.h"
#include "support/Patience.h"

#include <QScreen>
#include <QTest>

namespace {

class WorkArea : public support::MainWindowTest {
protected:
    QRect workArea() const { return window()->screen()->availableGeometry(); }

    // Where a window whose frame's fixed place is `place` must stand: there where its frame
    // lies inside the work area, else as little above or left of it as lies inside.
    static int kept(int place, int size, int areaStart, int areaSize) {
        return std::max(areaStart, std::min(place, areaStart + areaSize - size));
    }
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
        EXPECT_EQ(frame.topLeft(),
                  QPoint(kept(c.place.x(), frame.width(), area.x(), area.width()),
                         kept(c.place.y(), frame.height(), area.y(), area.height())));
    }
}

} // namespace
