#include "platform/MessageBox.h"

#include "platform/Application.h"
#include "platform/Handler.h"
#include "runtime/errors.h"
#include "support/ModalBox.h"
#include "support/Patience.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <new>

#include <gtest/gtest.h>

namespace {

using support::meetModalBox;

const QString title = QStringLiteral("KeyWright Typing Tutor");

TEST(MessageBox, ShowsItsTextUnderTheApplicationTitleWithOneOkButton) {
    const auto seen = meetModalBox([] { platform::showMessage(QStringLiteral("STOPPED")); },
                                   support::pressKey(Qt::Key_Return));
    ASSERT_TRUE(seen.appeared);
    EXPECT_TRUE(seen.closedByAnswer);
    EXPECT_EQ(seen.caption, title);
    EXPECT_EQ(seen.text, QStringLiteral("STOPPED")); // unchanged: no full stop added
    EXPECT_FALSE(seen.hasIcon);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(seen.defaultButton, QStringLiteral("OK"));
    EXPECT_TRUE(seen.applicationModal);
    EXPECT_TRUE(seen.fixedSize);
    EXPECT_EQ(seen.textLines, 1);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    EXPECT_LE((seen.frame.center() - screenCentre).manhattanLength(), 2);
}

// The narrowest box that shows `title` whole in a title bar drawing it in `face` with `room`
// pixels beside it.
int widthFor(const QString& title, const char* family, int pixelSize, bool bold, int room) {
    QFont face{QString::fromLatin1(family)};
    face.setPixelSize(pixelSize);
    face.setBold(bold);
    return QFontMetrics(face).horizontalAdvance(title) + room;
}

// Title bars measured on the desktops the tutor is run on: openbox's default theme (bold sans
// of 8 points: the caption whole at 256 pixels, cut at 253) and Qt's own title bar on Wayland
// (regular 14 pixels, centred, clipped 77 pixels from each edge of the frame, which is 6
// pixels wider than the box).
TEST(MessageBox, IsWideEnoughForItsCaptionOnEveryDesktop) {
    const int openbox = widthFor(title, "DejaVu Sans", 11, true, 110);
    const int wayland = widthFor(title, "DejaVu Sans", 14, false, 2 * 77 - 6);
    for (const char* text : {"Done.", "Done", "STOPPED"}) {
        SCOPED_TRACE(text);
        const auto seen = meetModalBox([&] { platform::showMessage(QString::fromLatin1(text)); },
                                       support::pressKey(Qt::Key_Return));
        EXPECT_GE(seen.frame.width(), openbox);
        EXPECT_GE(seen.frame.width(), wayland);
    }
    const auto error = meetModalBox([] { platform::showErrorDisplay(QStringLiteral("Disk full")); },
                                    support::pressKey(Qt::Key_Return));
    EXPECT_GE(error.frame.width(), wayland);
}

// Widened for its caption, a box keeps its text (and the error display its icon) at the left
// margin, as a box as wide as its text has it.
TEST(MessageBox, KeepsItsTextAtTheLeftMarginWhenWidenedForItsCaption) {
    const auto textLeft = [](QWidget* box, const char* name) {
        auto* widget = box->findChild<QWidget*>(QString::fromLatin1(name));
        return widget ? widget->x() : -1;
    };
    int text = -1;
    int margin = -1;
    meetModalBox([] { platform::showMessage(QStringLiteral("STOPPED")); },
                 [&](QWidget* box) {
                     text = textLeft(box, "text");
                     margin = box->layout()->contentsMargins().left();
                     support::typeKey(box, Qt::Key_Return);
                 });
    EXPECT_EQ(text, margin);
    int icon = -1;
    meetModalBox([] { platform::showErrorDisplay(QStringLiteral("Disk full")); },
                 [&](QWidget* box) {
                     icon = textLeft(box, "icon");
                     support::typeKey(box, Qt::Key_Return);
                 });
    EXPECT_EQ(icon, margin);
}

// A fixed dialog frame as on Windows, transient for the active window: the desktop keeps it
// above that window and offers no way to minimise it apart from it.
TEST(MessageBox, IsAFixedDialogTransientForTheActiveWindow) {
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Owner"));
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner, support::patienceMs));
    Qt::WindowFlags flags;
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    meetModalBox([] { platform::showMessage(QStringLiteral("STOPPED")); },
                 [&](QWidget* box) {
                     flags = box->windowFlags();
                     parent = box->parentWidget();
                     transientParent = box->windowHandle()->transientParent();
                     support::typeKey(box, Qt::Key_Return);
                 });
    EXPECT_EQ(parent, &owner);
    EXPECT_EQ(transientParent, owner.windowHandle());
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST(MessageBox, EveryWayOfDismissingItEndsTheCall) {
    const struct {
        const char* what;
        support::Answer answer;
    } cases[] = {
        {"Enter", support::pressKey(Qt::Key_Return)},
        {"keypad Enter", support::pressKey(Qt::Key_Enter)},
        {"Space", support::pressKey(Qt::Key_Space)},
        {"Escape", support::pressKey(Qt::Key_Escape)},
        {"a click on OK", support::clickButton(QStringLiteral("OK"))},
        {"the close box", support::closeWindow()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto seen =
            meetModalBox([] { platform::showMessage(QStringLiteral("Done.")); }, c.answer);
        EXPECT_TRUE(seen.appeared);
        EXPECT_TRUE(seen.closedByAnswer);
    }
}

TEST(MessageBox, OtherKeysLeaveItOpen) {
    const auto seen = meetModalBox([] { platform::showMessage(QStringLiteral("Done")); },
                                   support::pressKey(Qt::Key_X), 300);
    EXPECT_TRUE(seen.appeared);
    EXPECT_FALSE(seen.closedByAnswer);
}

TEST(MessageBox, WrapsALongTextAtWordsWithinHalfTheScreen) {
    const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    text = text.trimmed();
    const auto seen =
        meetModalBox([&] { platform::showMessage(text); }, support::pressKey(Qt::Key_Return));
    EXPECT_EQ(seen.text, text);
    EXPECT_LE(seen.textWidth, halfScreen);
    EXPECT_GT(seen.textWidth, halfScreen * 3 / 4); // lines are filled, not narrowed on a guess
    EXPECT_GE(seen.textLines, 2);
}

TEST(MessageBox, KeepsTheEventLoopRunningWhileItWaits) {
    int ticks = 0;
    QTimer clock;
    clock.setInterval(1);
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start();
    const auto seen = meetModalBox([] { platform::showMessage(QStringLiteral("STOPPED")); },
                                   [&](QWidget* box) {
                                       // Close the box only once ticks went on arriving.
                                       auto* closer = new QTimer(box);
                                       QObject::connect(closer, &QTimer::timeout, [&, box] {
                                           if (ticks >= 3)
                                               support::typeKey(box, Qt::Key_Return);
                                       });
                                       ticks = 0;
                                       closer->start(1);
                                   });
    EXPECT_TRUE(seen.closedByAnswer);
    EXPECT_GE(ticks, 3);
}

TEST(ErrorDisplay, AppendsAFullStopAndShowsTheStopIcon) {
    const auto seen =
        meetModalBox([] { platform::showErrorDisplay(QStringLiteral("File not found")); },
                     support::pressKey(Qt::Key_Return));
    ASSERT_TRUE(seen.appeared);
    EXPECT_EQ(seen.caption, title);
    EXPECT_EQ(seen.text, QStringLiteral("File not found."));
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(seen.applicationModal);
}

TEST(ErrorDisplay, OutOfMemoryIsShownInTheSystemsWords) {
    const auto seen = meetModalBox([] { platform::runHandler([] { throw std::bad_alloc(); }); },
                                   support::pressKey(Qt::Key_Return));
    EXPECT_EQ(seen.text, QStringLiteral("Out of memory."));
}

TEST(ErrorDisplay, AnErrorThatEndsAHandlerIsShownAndTheProgramGoesOn) {
    auto* app = platform::Application::instance();
    bool restOfHandlerRan = false;
    bool laterEventRan = false;
    QTimer::singleShot(0, app, [&] {
        throw runtime::InOutError(5);
        restOfHandlerRan = true;
    });
    QTimer::singleShot(0, app, [&] {
        laterEventRan = true;
        app->exit(7);
    });
    int code = -1;
    const auto seen = meetModalBox([&] { code = app->exec(); }, support::pressKey(Qt::Key_Return));
    EXPECT_EQ(seen.text, QStringLiteral("File access denied."));
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_FALSE(restOfHandlerRan);
    EXPECT_TRUE(laterEventRan);
    EXPECT_EQ(code, 7);
}

} // namespace
