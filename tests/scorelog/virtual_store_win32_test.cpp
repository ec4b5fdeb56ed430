// Where a standard user's results go on Windows: the folder the virtual store would give an
// older copy of the program.
#include "scorelog/ScoreLog.h"
#include "scorelog/VirtualStore.h"
#include "scorelog/windir.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <windows.h>

namespace {

using support::readBytes;
using support::writeBytes;

const std::string olderLine = "1/2/97    Bob    30.00 wpm\r\n";
const std::string storedLine = "3/9/98    Ann    52.00 wpm\r\n";

std::string localApplicationData() {
    const char* folder = std::getenv("LOCALAPPDATA");
    return folder ? folder : "";
}

TEST(VirtualStore, IsTheDirectoryWithoutItsDriveUnderLocalApplicationData) {
    ASSERT_FALSE(localApplicationData().empty());
    EXPECT_EQ(scorelog::virtualStoreOf("C:\\Windows"),
              localApplicationData() + "\\VirtualStore\\Windows");
    EXPECT_EQ(scorelog::virtualStoreOf("D:\\WINNT"),
              localApplicationData() + "\\VirtualStore\\WINNT");
}

TEST(LogFolder, FollowsTheRulesOfRedirection) {
    const struct {
        const char* what;
        bool mayWrite;
        bool olderLog;  // a log in the Windows directory
        bool storedLog; // a log in the store
        bool inStore;   // where the log is then kept
        std::string storeHolds;
    } cases[] = {
        {"the Windows directory may be written", true, true, false, false, ""},
        {"a log in the store is found first", true, true, true, true, storedLine},
        {"refused, with no log anywhere", false, false, false, true, ""},
        {"refused: the older log is copied", false, true, false, true, olderLine},
        {"refused: the store's log is kept", false, true, true, true, storedLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        support::TempDir dir;
        const std::string windows = dir.file("Windows");
        const std::string store = dir.file("VirtualStore\\Windows");
        std::filesystem::create_directories(windows);
        if (c.olderLog)
            writeBytes(windows + "\\ktype.txt", olderLine);
        if (c.storedLog) {
            std::filesystem::create_directories(store);
            writeBytes(store + "\\ktype.txt", storedLine);
        }

        const std::string folder =
            scorelog::logFolder(windows, store, [&](const std::string&) { return c.mayWrite; });
        EXPECT_EQ(folder, c.inStore ? store : windows);
        EXPECT_EQ(std::filesystem::is_directory(store), c.inStore);
        EXPECT_EQ(readBytes(store + "\\ktype.txt"), c.storeHolds);
        EXPECT_EQ(readBytes(windows + "\\ktype.txt"), c.olderLog ? olderLine : "");
    }
}

// Wine, run by root, lets every folder and file be written, so the refusal itself cannot be
// shown here; the rules above take it as given.
TEST(LogFolder, TheProbeFindsAWritableFolderSoAndLeavesNothingBehind) {
    support::TempDir dir;
    EXPECT_TRUE(scorelog::mayWriteLogIn(dir.path()));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    writeBytes(dir.file("ktype.txt"), olderLine);
    EXPECT_TRUE(scorelog::mayWriteLogIn(dir.path()));
    EXPECT_EQ(readBytes(dir.file("ktype.txt")), olderLine);
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST(Windir, IsTheWindowsDirectory) {
    const char* fromEnvironment = std::getenv("WINDIR");
    ASSERT_NE(fromEnvironment, nullptr);
    EXPECT_EQ(lowerCase(scorelog::windir()), lowerCase(fromEnvironment));
    EXPECT_EQ(scorelog::logPath(), scorelog::windir() + "\\ktype.txt");
}

// In the suites' own Wine prefix, whose Windows directory may be written.
TEST(Windir, IsTheStoreWhereAnOlderCopyKeptAUsersResults) {
    const std::string windows = std::getenv("WINDIR");
    const std::string store = scorelog::virtualStoreOf(windows);
    std::filesystem::remove(windows + "\\ktype.txt");
    EXPECT_EQ(scorelog::windir(), windows);
    EXPECT_FALSE(std::filesystem::exists(store));

    std::filesystem::create_directories(store);
    writeBytes(store + "\\ktype.txt", storedLine);
    EXPECT_EQ(scorelog::windir(), store);
    EXPECT_EQ(scorelog::logPath(), store + "\\ktype.txt");
    std::filesystem::remove_all(store);
}

} // namespace
