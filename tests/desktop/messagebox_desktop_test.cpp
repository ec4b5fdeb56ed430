// The message box as a real desktop sees it: on an X server under openbox
// (tests/x11/under-xvfb.sh --openbox), what the box tells the window manager through the X
// properties and what the manager then does; on Wayland under weston
// (tests/desktop/under-weston.sh), the parent it names, which the runner finds in the protocol.
#include "platform/desktop/MessageBox.h"
#include "support/ModalBox.h"
#include "support/Patience.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The value of X property `name` of window `id` as xprop prints it, empty while it is unset
// (xprop then says "not found.", or "no such atom on any window." for a name no client has
// used yet).
QString property(WId id, const char* name) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(id), QString::fromLatin1(name)});
    if (!xprop.waitForFinished())
        return {};
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
    const qsizetype value = line.indexOf(QStringLiteral(" = "));
    if (value < 0) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        const QString said = colon < 0 ? QString() : line.mid(colon + 2).trimmed();
        return said == u"not found." || said.startsWith(u"no such atom") ? QString() : said;
    }
    return line.mid(value + 3);
}

// Shows `owner` and waits until it is the application's active window, which the box takes as
// its parent. Qt cannot ask a Wayland compositor for the focus: weston gives it to a new window.
bool showActive(QWidget& owner) {
    owner.setWindowTitle(QStringLiteral("Owner"));
    owner.resize(300, 200);
    owner.show();
    owner.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; },
                           support::patienceMs);
}

// Runs `tool` with `arguments`; false when it cannot be run or fails.
bool run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// openbox offers every dialog the minimise action, whatever the box asks for (it takes only
// moving and resizing from the Motif hints), but minimises a transient window together with
// the window it is transient for: the box is never left minimised apart from the window it
// blocks. Transient for Qt's hidden leader window instead, a box went alone.
TEST(MessageBoxUnderAWindowManager, StaysWithTheWindowItBlocks) {
    if (QApplication::platformName() != u"xcb")
        GTEST_SKIP() << "runs on X11 under a window manager";
    QWidget owner;
    ASSERT_TRUE(showActive(owner));
    const WId ownerId = owner.winId();

    QString transientFor;
    QString actions;
    QString motifHints;
    bool ownerWentAlong = false;
    const auto seen = support::meetModalBox(
        [] { platform::showMessage(QStringLiteral("STOPPED")); },
        [&](QWidget* box) {
            const WId boxId = box->winId();
            // The manager announces what it allows once it manages the box.
            (void)QTest::qWaitFor(
                [&] {
                    actions = property(boxId, "_NET_WM_ALLOWED_ACTIONS");
                    return !actions.isEmpty();
                },
                support::patienceMs);
            transientFor = property(boxId, "WM_TRANSIENT_FOR");
            motifHints = property(boxId, "_MOTIF_WM_HINTS");
            // As a person minimises a box they see: once it has the focus, Qt has asked for
            // its activation, which would bring back a box minimised before the request came.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == box; },
                                        support::patienceMs));
            EXPECT_TRUE(run(QStringLiteral("xdotool"),
                            {QStringLiteral("windowminimize"), QString::number(boxId)}));
            ownerWentAlong = QTest::qWaitFor(
                [&] { return property(ownerId, "WM_STATE").contains(QStringLiteral("Iconic")); },
                support::patienceMs);
            support::typeKey(box, Qt::Key_Return);
        });
    ASSERT_TRUE(seen.appeared);
    EXPECT_TRUE(seen.closedByAnswer);
    // xprop names the window as "window id # 0x...".
    EXPECT_TRUE(transientFor.endsWith(QStringLiteral("0x") + QString::number(ownerId, 16)))
        << transientFor.toStdString();
    EXPECT_TRUE(ownerWentAlong) << "minimising the box left its window on the screen";
    // What the box asks for: flags 3 (functions and decorations), functions close, move and
    // resize only (0x20 | 0x4 | 0x2), decorations border, resize handle, title and menu.
    EXPECT_TRUE(motifHints.startsWith(QStringLiteral("0x3, 0x26, 0x1e")))
        << motifHints.toStdString();
    EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE")))
        << actions.toStdString();
}

// On Wayland the box asks the compositor to keep it with the window it blocks
// (xdg_toplevel.set_parent, which the runner looks for): Qt sends it for the box's transient
// parent as it maps the box.
TEST(MessageBoxOnWayland, IsTheChildOfTheActiveWindow) {
    if (QApplication::platformName() != u"wayland")
        GTEST_SKIP() << "runs on Wayland";
    QWidget owner;
    ASSERT_TRUE(showActive(owner));
    QWindow* parent = nullptr;
    bool exposed = false;
    const auto seen =
        support::meetModalBox([] { platform::showMessage(QStringLiteral("STOPPED")); },
                              [&](QWidget* box) {
                                  exposed = QTest::qWaitForWindowExposed(box, support::patienceMs);
                                  parent = box->windowHandle()->transientParent();
                                  support::typeKey(box, Qt::Key_Return);
                              });
    ASSERT_TRUE(seen.appeared);
    EXPECT_TRUE(seen.closedByAnswer);
    EXPECT_TRUE(exposed);
    EXPECT_EQ(parent, owner.windowHandle());
}

} // namespace
