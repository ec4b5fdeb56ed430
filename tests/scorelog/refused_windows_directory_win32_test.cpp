// A result kept where the Windows directory refuses the user, as it refuses a standard user:
// run by refused-windows-directory.sh, which makes the directory unwritable (and the older log
// it holds, for the test of the older lines) before each test, also for users whose profile
// folder is named outside the system's code page, and checks from outside where the log went.
#include "scorelog/LogHelpers.h"
#include "scorelog/ScoreLog.h"
#include "scorelog/VirtualStore.h"
#include "scorelog/windir.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <windows.h>

namespace {

using support::pathOf;
using support::readBytes;

TEST(RefusedWindowsDirectory, KeepsTheResultInTheStoreAfterTheOlderLines) {
    const std::string windows = std::getenv("WINDIR");
    const std::string older = windows + "\\ktype.txt";
    const std::string store = scorelog::virtualStoreOf(windows);
    std::filesystem::remove_all(pathOf(store));
    const std::string olderLines = readBytes(older);
    ASSERT_EQ(olderLines, logtest::bobsLine) << "the older log is not in place";
    const HANDLE probe = ::CreateFileA(older.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_EQ(probe, INVALID_HANDLE_VALUE) << "the Windows directory's log may be written";
    ASSERT_EQ(::GetLastError(), DWORD(ERROR_ACCESS_DENIED));

    // Read from the Windows directory while the store holds no log; kept in the store.
    ASSERT_EQ(scorelog::logPath(), older);
    logtest::append(scorelog::logPath());
    EXPECT_EQ(readBytes(store + "\\ktype.txt"), olderLines + logtest::annsLine);
    EXPECT_EQ(readBytes(older), olderLines);

    // From then on the store is the log.
    EXPECT_EQ(scorelog::logPath(), store + "\\ktype.txt");
    logtest::append(scorelog::logPath(), "Bo", "20.80");
    EXPECT_EQ(logtest::linesOf(scorelog::logPath()),
              (std::vector<std::string>{"1/2/97    Bob    30.00 wpm", "3/9/98    Ann    52.00 wpm",
                                        "3/9/98    Bo    20.80 wpm"}));
}

// No log anywhere: the store is made, and the first result is its log's first line.
TEST(RefusedWindowsDirectory, MakesTheStoreForTheFirstResult) {
    const std::string windows = std::getenv("WINDIR");
    const std::string store = scorelog::virtualStoreOf(windows);
    std::filesystem::remove_all(pathOf(store));
    ASSERT_FALSE(std::filesystem::exists(windows + "\\ktype.txt"));
    const HANDLE probe = ::CreateFileA((windows + "\\ktype.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_EQ(probe, INVALID_HANDLE_VALUE) << "a file may be made in the Windows directory";
    ASSERT_EQ(::GetLastError(), DWORD(ERROR_ACCESS_DENIED));

    logtest::append(scorelog::logPath());
    EXPECT_EQ(readBytes(store + "\\ktype.txt"), logtest::annsLine);
    EXPECT_EQ(scorelog::logPath(), store + "\\ktype.txt");
}

} // namespace
