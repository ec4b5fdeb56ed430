// Windows taken down on Wayland as the compositor has shown their last frame: a form closed
// and a message box answered right after each drew itself anew. tests/desktop/under-weston.sh
// --frames-done finds in the protocol that no surface ended while the answer to a frame of it
// was awaited: the toolkit's event thread could be handling that answer as the window ended it.
#include "platform/controls/Form.h"
#include "platform/desktop/MessageBox.h"
#include "support/ModalBox.h"
#include "support/Patience.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(WindowsOnWayland, GoOnlyOnceTheirLastFrameIsShown) {
    if (QApplication::platformName() != u"wayland")
        GTEST_SKIP() << "runs on Wayland";
    platform::Form form({"Going", "Going", platform::Placement::AtPosition, 5, 100, 300, 200,
                         false, false});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, support::patienceMs));
    form.repaint(); // a frame sent now, the compositor's answer to come
    form.close();
    EXPECT_TRUE(form.isGoing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isHidden(); }, support::patienceMs));
    EXPECT_FALSE(form.isGoing());

    const auto seen =
        support::meetModalBox([] { platform::showMessage(QStringLiteral("Going")); },
                              [](QWidget* box) {
                                  ASSERT_TRUE(QTest::qWaitForWindowExposed(box, support::patienceMs));
                                  box->repaint();
                                  support::typeKey(box, Qt::Key_Return);
                              });
    EXPECT_TRUE(seen.appeared);
    EXPECT_TRUE(seen.closedByAnswer);
}

} // namespace
