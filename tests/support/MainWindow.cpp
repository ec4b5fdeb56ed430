#include "support/MainWindow.h"

#include "platform/controls/Timer.h"
#include "platform/system/Application.h"
#include "scorelog/DateText.h"
#include "scorelog/ScoreLog.h"
#include "support/Patience.h"

#include <QAction>
#include <QCoreApplication>
#include <QTest>

#include <cstdlib>
#include <filesystem>

namespace support {

void runPendingHandlers() {
    QCoreApplication::sendPostedEvents();
}

void MainWindowTest::SetUp() {
#ifdef _WIN32
    // The log lies in the Windows directory of the suites' own Wine prefix, which the build makes
    // and the suites share one at a time: each test starts without one.
    std::filesystem::remove(scorelog::logPath());
#else
    ::setenv("XDG_DATA_HOME", dataHome_.path().c_str(), 1);
#endif
    scorelog::setRegionalSettings({});
    Unit1::resetState();
    platform::Application::instance()->createForm(Unit1::main);
    ASSERT_TRUE(Unit1::main);
    // The phrase test's clock moves only when a test says so, however slow the machine is.
    window()->Timer1->useTestClock();
    window()->show();
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window(), support::patienceMs));
}

void MainWindowTest::TearDown() {
    platform::Application::instance()->destroyForms();
}

QAction* MainWindowTest::menuItem(const char* name) const {
    return window()->control<QAction>(name);
}

void MainWindowTest::choose(const char* itemName) const {
    menuItem(itemName)->trigger();
    runPendingHandlers();
}

QWidget* MainWindowTest::focused() const {
    return QApplication::focusWidget();
}

std::string MainWindowTest::logPath() const {
    return scorelog::logPath();
}

} // namespace support

namespace support {

void expectWindowSize(const platform::Form* window, QSize outer, QSize client) {
    if (window->frameGeometry().size() != window->size())
        EXPECT_EQ(window->frameGeometry().size(), outer);
    else
        EXPECT_EQ(window->client()->size(), client);
}

} // namespace support
