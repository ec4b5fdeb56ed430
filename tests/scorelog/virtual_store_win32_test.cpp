// Where a standard user's results go on Windows: the folder the virtual store would give an
// older copy of the program.
#include "scorelog/LogHelpers.h"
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

// A Windows directory and its store in a fresh folder, each with a log or none.
struct Folders {
    Folders(bool olderLog, bool storedLog) {
        std::filesystem::create_directories(windows);
        if (olderLog)
            writeBytes(windows + "\\ktype.txt", olderLine);
        if (storedLog) {
            std::filesystem::create_directories(store);
            writeBytes(store + "\\ktype.txt", storedLine);
        }
    }
    support::TempDir dir;
    const std::string windows = dir.file("Windows");
    const std::string store = dir.file("VirtualStore\\Windows");
};

TEST(LogFolder, IsTheStoreWhereItHoldsALogElseTheWindowsDirectory) {
    const struct {
        const char* what;
        bool olderLog;  // a log in the Windows directory
        bool storedLog; // a log in the store
        bool inStore;   // where the log is read from
    } cases[] = {
        {"no log anywhere", false, false, false},
        {"a log in the Windows directory alone", true, false, false},
        {"a log in the store alone", false, true, true},
        {"a log in the store is found first", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Folders folders(c.olderLog, c.storedLog);
        const std::string& windows = folders.windows;
        const std::string& store = folders.store;
        EXPECT_EQ(scorelog::logFolder(windows, store), c.inStore ? store : windows);
        // Reading decides nothing: no folder is made, no log copied.
        EXPECT_EQ(std::filesystem::exists(store), c.storedLog);
    }
}

TEST(MoveLogToStore, MakesTheStoreAndCopiesTheOlderLogOnce) {
    const struct {
        const char* what;
        bool olderLog;
        bool storedLog;
        std::string storeHolds;
    } cases[] = {
        {"no log anywhere: the store is made", false, false, ""},
        {"the older log is copied", true, false, olderLine},
        {"the store's log is kept", true, true, storedLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Folders folders(c.olderLog, c.storedLog);
        const std::string& windows = folders.windows;
        const std::string& store = folders.store;
        EXPECT_EQ(scorelog::moveLogToStore(windows, store), store + "\\ktype.txt");
        EXPECT_TRUE(std::filesystem::is_directory(store));
        EXPECT_EQ(readBytes(store + "\\ktype.txt"), c.storeHolds);
        EXPECT_EQ(readBytes(windows + "\\ktype.txt"), c.olderLog ? olderLine : "");
    }
}

// A copy that fails is said, and no log is made in the store in its place.
TEST(MoveLogToStore, RaisesTheRefusalOfTheCopy) {
    const Folders folders(true, false);
    const std::string& windows = folders.windows;
    const std::string& store = folders.store;
    // Held by another program that lets no one read it.
    const HANDLE holder = ::CreateFileA((windows + "\\ktype.txt").c_str(), GENERIC_READ, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(logtest::codeOf([&] { scorelog::moveLogToStore(windows, store); }), 32);
    ::CloseHandle(holder);
    EXPECT_FALSE(std::filesystem::exists(store + "\\ktype.txt"));
}

// In the suites' own Wine prefix, whose Windows directory may be written, a refusal other than
// the folder's is never sent to the store.
TEST(RedirectedLog, OnlyTheWindowsDirectorysLogRefusedAsAccessDenied) {
    const std::string windows = std::getenv("WINDIR");
    const std::string log = windows + "\\ktype.txt";
    std::filesystem::remove(log);
    EXPECT_EQ(scorelog::redirectedLog(log, 32), "");
    EXPECT_EQ(scorelog::redirectedLog(windows + "\\other.txt", 5), "");
    writeBytes(log, olderLine);
    ASSERT_TRUE(::SetFileAttributesA(log.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(scorelog::redirectedLog(log, 5), "");
    ASSERT_TRUE(::SetFileAttributesA(log.c_str(), FILE_ATTRIBUTE_NORMAL));
    std::filesystem::remove(log);
    std::filesystem::create_directories(log);
    EXPECT_EQ(scorelog::redirectedLog(log, 5), "");
    std::filesystem::remove(log);
    EXPECT_FALSE(std::filesystem::exists(scorelog::virtualStoreOf(windows)));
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
