#pragma once

#include "forms/Unit1.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

class QAction;

namespace support {

// A freshly started main window, shown and active, with the program-wide state as at start.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Tmain* window() const { return Unit1::main; }
    template <class T> T* named(const char* name) const { return window()->control<T>(name); }
    QAction* menuItem(const char* name) const;
    // Chooses a menu item and runs its handler, as a click on it does.
    void choose(const char* itemName) const;
    QWidget* focused() const;

    // Where the score log lives during the test: a fresh directory, never the user's own.
    std::string logPath() const;

private:
    TempDir dataHome_;
};

// Runs the handlers that the event loop has been asked to run.
void runPendingHandlers();

} // namespace support

namespace support {

// Checks a window's size: its outer size where the platform draws a frame, else the size its
// client area keeps.
void expectWindowSize(const platform::Form* window, QSize outer, QSize client);

} // namespace support
