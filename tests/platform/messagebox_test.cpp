#include "platform/MessageBox.h"

#include "platform/Application.h"
#include "platform/Handler.h"
#include "runtime/errors.h"
#include "support/ModalBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QTimer>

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

// A window manager shows the caption in a bold face beside the window's icon and its close box
// (about 20 pixels each): a box that wide shows it whole, however short its text.
TEST(MessageBox, IsWideEnoughForItsCaption) {
    QFont titleFace = QApplication::font();
    titleFace.setPixelSize(12);
    titleFace.setBold(true);
    const int captionRoom = QFontMetrics(titleFace).horizontalAdvance(title) + 2 * 20;
    for (const char* text : {"Done.", "Done", "STOPPED"}) {
        SCOPED_TRACE(text);
        const auto seen = meetModalBox([&] { platform::showMessage(QString::fromLatin1(text)); },
                                       support::pressKey(Qt::Key_Return));
        EXPECT_GE(seen.frame.width(), captionRoom);
    }
    const auto error = meetModalBox([] { platform::showErrorDisplay(QStringLiteral("Disk full")); },
                                    support::pressKey(Qt::Key_Return));
    EXPECT_GE(error.frame.width(), captionRoom);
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
