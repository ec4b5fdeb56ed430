#include "platform/desktop/MessageBox.h"

#include "platform/desktop/Handler.h"
#include "platform/system/Application.h"
#include "runtime/errors.h"
#include "support/ModalBox.h"
#include "support/Patience.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <new>
#include <utility>
#include <vector>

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

// The width of a message box's client area as it opens.
int boxWidth() {
    int width = -1;
    meetModalBox([] { platform::showMessage(QStringLiteral("STOPPED")); },
                 [&](QWidget* box) {
                     width = box->width();
                     support::typeKey(box, Qt::Key_Return);
                 });
    return width;
}

// The narrowest boxes in which real title bars showed the caption whole, as the end-to-end
// test reads title bars on the screen: openbox's default theme with titles of 8, 14 and 18
// points, the same at 1.25 (where a pixel of the box is 1.25 of the screen's), and Qt's own
// title bar on Wayland (weston).
constexpr struct {
    const char* titleBar;
    int narrowestWhole;
} measured[] = {
    {"openbox, 8 points", 254},          {"openbox, 14 points", 428},
    {"openbox, 18 points", 536},         {"openbox, 14 points at 1.25", 342},
    {"openbox, 18 points at 1.25", 429}, {"Qt's own on weston", 316},
};
// Beside the caption of 332 pixels in titles of 18 points, openbox took 204 more.
constexpr int roomBesideAnEighteenPointCaption = 536 - 332;

#ifndef _WIN32
TEST(MessageBox, WhereTheDesktopNamesNoTitleFontItIsWideEnoughForLargeTitles) {
    const int width = boxWidth();
    for (const auto& bar : measured) {
        SCOPED_TRACE(bar.titleBar);
        EXPECT_GE(width, bar.narrowestWhole);
    }
}

// A desktop's word on its title font, in a settings folder of its own: GNOME's settings as its
// settings library keeps them in a file, KDE's in its kdeglobals.
class DesktopSettings {
public:
    DesktopSettings(const char* desktop, const std::string& file, const std::string& text)
        : saved_{{"XDG_CURRENT_DESKTOP", desktop},
                 {"XDG_CONFIG_HOME", config_.path().c_str()},
                 {"GSETTINGS_BACKEND", "keyfile"}} {
        for (auto& [name, value] : saved_) {
            const QByteArray now = qgetenv(name);
            qputenv(name, value);
            value = now;
        }
        std::filesystem::create_directories(
            std::filesystem::path(config_.file(file)).parent_path());
        support::writeBytes(config_.file(file), text);
    }
    ~DesktopSettings() {
        for (const auto& [name, value] : saved_) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

private:
    support::TempDir config_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST(MessageBox, TakesTheTitleFontThatTheDesktopNames) {
    const std::string gnome = "glib-2.0/settings/keyfile";
    const struct {
        const char* what;
        const char* desktop;
        std::string file, text;
        QFont font;
    } cases[] = {
        {"GNOME's title bar font", "GNOME", gnome,
         "[org/gnome/desktop/wm/preferences]\ntitlebar-uses-system-font=false\n"
         "titlebar-font='DejaVu Sans Bold 24'\n",
         QFont(QStringLiteral("DejaVu Sans"), 24, QFont::Bold)},
        {"GNOME's interface font, which its titles show in bold", "ubuntu:GNOME", gnome,
         "[org/gnome/desktop/wm/preferences]\ntitlebar-uses-system-font=true\n"
         "[org/gnome/desktop/interface]\nfont-name='DejaVu Sans 24'\n",
         QFont(QStringLiteral("DejaVu Sans"), 24, QFont::Bold)},
        {"KDE's window title font", "KDE", "kdeglobals",
         "[WM]\nactiveFont=DejaVu Sans,24,-1,5,75,0,0,0,0,0\n",
         QFont(QStringLiteral("DejaVu Sans"), 24, QFont::Bold)},
        {"KDE's general font, where it names no title font", "KDE", "kdeglobals",
         "[General]\nfont=DejaVu Sans,24,-1,5,50,0,0,0,0,0\n",
         QFont(QStringLiteral("DejaVu Sans"), 24)},
    };
    const bool gsettings = !QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file == gnome && !gsettings) {
            ADD_FAILURE() << "gsettings is not installed (scripts/install-deps.sh installs it)";
            continue;
        }
        const DesktopSettings settings(c.desktop, c.file, c.text);
        const int caption = QFontMetrics(c.font).horizontalAdvance(title);
        EXPECT_GE(boxWidth() - caption, roomBesideAnEighteenPointCaption);
    }
    // Where the desktop names a small font, the box keeps to it.
    const int generous = boxWidth();
    const DesktopSettings small("KDE", "kdeglobals",
                                "[WM]\nactiveFont=DejaVu Sans,8,-1,5,75,0,0,0,0,0\n");
    EXPECT_LT(boxWidth(), generous);
}

TEST(MessageBox, ACaptionTooWideForTheScreenIsCutToTheScreen) {
    const DesktopSettings huge("KDE", "kdeglobals",
                               "[WM]\nactiveFont=DejaVu Sans,200,-1,5,75,0,0,0,0,0\n");
    EXPECT_LE(boxWidth(), QGuiApplication::primaryScreen()->geometry().width());
}
#endif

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
    bool openAfterTheKey = false;
    const auto seen = meetModalBox([] { platform::showMessage(QStringLiteral("Done")); },
                                   [&](QWidget* box) {
                                       support::typeKey(box, Qt::Key_X);
                                       QCoreApplication::processEvents();
                                       openAfterTheKey = box->isVisible();
                                       support::typeKey(box, Qt::Key_Return);
                                   });
    EXPECT_TRUE(seen.appeared);
    EXPECT_TRUE(openAfterTheKey);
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
