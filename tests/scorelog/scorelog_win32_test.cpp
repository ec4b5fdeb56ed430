// The score log's refusals on Windows and the codes they raise.
#include "scorelog/ScoreLog.h"

#include "runtime/errors.h"
#include "scorelog/LogFile.h"
#include "scorelog/LogHelpers.h"
#include "scorelog/windir.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <windows.h>

namespace {

using logtest::append;
using logtest::codeOf;
using logtest::linesOf;
using support::readBytes;
using support::writeBytes;

TEST(Failures, RaiseTheCodesOfTheSystemsRefusal) {
    support::TempDir dir;
    const std::string path = dir.file("ktype.txt");

    // A log with the read-only attribute: it can be read, not appended to.
    writeBytes(path, logtest::bobsLine);
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(codeOf([&] { append(path); }), 5);
    EXPECT_EQ(readBytes(path), logtest::bobsLine);
    EXPECT_EQ(linesOf(path), std::vector<std::string>{"1/2/97    Bob    30.00 wpm"});

    // A log whose directory is gone: Windows says the path is not found.
    EXPECT_EQ(codeOf([&] { append(dir.file("gone\\ktype.txt")); }), 3);

    // A device under the log's name is no log: nothing is written to it, and that is said.
    EXPECT_EQ(codeOf([&] { append("NUL"); }), 5);
}

TEST(Failures, CodesFollowTheSystemsErrorNumbers) {
    logtest::expectErrors({
        {ERROR_FILE_NOT_FOUND, 2, "File not found"},
        {ERROR_PATH_NOT_FOUND, 3, "Invalid filename"},
        {ERROR_TOO_MANY_OPEN_FILES, 4, "Too many open files"},
        {ERROR_ACCESS_DENIED, 5, "File access denied"},
        {ERROR_DISK_FULL, 101, "Disk full"},
        {ERROR_HANDLE_DISK_FULL, 101, "Disk full"},
        {ERROR_SHARING_VIOLATION, 32, "File in use by another program"},
        {ERROR_LOCK_VIOLATION, 32, "File in use by another program"},
        // Others keep their number, even where it is one of the table's codes.
        {ERROR_EXCL_SEM_ALREADY_OWNED, 101, "I/O error 101"},
        {ERROR_INVALID_NAME, 123, "I/O error 123"},
    });
}

} // namespace
