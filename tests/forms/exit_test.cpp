#include "forms/Unit2.h"
#include "forms/about.h"

#include "platform/system/Application.h"
#include "scorelog/LogFile.h"
#include "scorelog/LogHelpers.h"
#include "scorelog/ScoreLog.h"
#include "support/MainWindow.h"
#include "support/TempDir.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <memory>

namespace {

// Runs the program's event loop as the program entry does, with `during` chosen from inside.
int runProgram(const std::function<void()>& during) {
    auto* app = platform::Application::instance();
    app->createForm(Unit1::main);
    QTimer::singleShot(0, app, during);
    return app->run();
}

void chooseItem(const char* name) {
    Unit1::main->control<QAction>(name)->trigger();
}

TEST(Exit, EndsTheProgramWithCodeZeroAndTakesEveryWindowAlong) {
    QPointer<Tmain> mainWindow;
    QPointer<Taboutform1> firstAbout, secondAbout;
    bool bothAboutsWereOpen = false;
    const int code = runProgram([&] {
        mainWindow = Unit1::main;
        chooseItem("AboutKeyWright1");
        chooseItem("AboutKeyWright1");
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == u"aboutform1" && window->isVisible())
                    (firstAbout ? secondAbout : firstAbout) = static_cast<Taboutform1*>(window);
            }
            bothAboutsWereOpen = firstAbout && secondAbout;
            chooseItem("Exit1");
        });
    });
    EXPECT_TRUE(bothAboutsWereOpen);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(mainWindow);
    EXPECT_TRUE(firstAbout.isNull() && secondAbout.isNull());
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(),
                             QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
}

TEST(Exit, ClosingTheMainWindowEndsTheProgramToo) {
    const int code = runProgram([] { Unit1::main->close(); });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(Unit1::main);
}

TEST(Exit, ClosingAnotherWindowDoesNot) {
    bool stillRunning = false;
    const int code = runProgram([&] {
        chooseItem("AboutKeyWright1");
        QTimer::singleShot(0, [&] {
            about::aboutform1->close();
            QTimer::singleShot(0, [&] {
                stillRunning = Unit1::main->isVisible();
                Unit1::main->close();
            });
        });
    });
    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(code, 0);
}

// An Exit chosen while OK waits for a log that another program holds ends the program only once
// the append is done: the result is kept, not lost with the program.
TEST(Exit, ChosenWhileOKWaitsForTheLogEndsTheProgramOnceTheResultIsKept) {
    const support::TempDir dataHome;
#ifdef _WIN32
    std::filesystem::remove(scorelog::logPath());
#else
    ::setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
#endif
    const std::string log = scorelog::logPath();
    auto holder = std::make_unique<scorelog::LogFile>(log, scorelog::LogFile::Mode::Append);
    logtest::TestWait letGo;
    bool keptBeforeTheExit = false;
    letGo.whileWaiting = [&] {
        QTimer::singleShot(0, [&] {
            keptBeforeTheExit = support::readBytes(log).find("Ann") != std::string::npos;
            chooseItem("Exit1");
        });
        holder.reset();
    };
    const int code = runProgram([&] {
        Unit1::score = QStringLiteral("26.00");
        platform::Application::instance()->createForm(Unit2::doneform);
        Unit2::doneform->lockWait = &letGo;
        Unit2::doneform->nameedit->setText(QStringLiteral("Ann"));
        Unit2::doneform->BitBtn1->click();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(keptBeforeTheExit);
    EXPECT_NE(support::readBytes(log).find("    Ann    26.00 wpm\r\n"), std::string::npos);
}

} // namespace
