#include "scorelog/ScoreLog.h"

#include "runtime/errors.h"
#include "scorelog/LogFile.h"
#include "scorelog/windir.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using support::readBytes;
using support::writeBytes;

const auto march9th = [] { return std::string("3/9/98"); };

void append(const std::string& path, const std::string& name = "Ann",
            const std::string& speed = "52.00") {
    scorelog::appendResult(path, name, speed, march9th);
}

std::vector<std::string> linesOf(const std::string& path) {
    std::vector<std::string> lines;
    scorelog::readLog(path, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// Runs `body` in a child process and returns the code of the input/output error it raised,
// or 0. Where the tests run as root, the child gives up root first, so that file modes bind.
int codeInChild(const std::function<void()>& body, bool asUser = true) {
    int channel[2];
    if (::pipe(channel) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        int code = 0;
        if (asUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            code = -2;
        if (code == 0) {
            try {
                body();
            } catch (const runtime::InOutError& error) {
                code = error.code();
            } catch (...) {
                code = -3;
            }
        }
        (void)!::write(channel[1], &code, sizeof code);
        ::_exit(0);
    }
    ::close(channel[1]);
    int code = -1;
    if (::read(channel[0], &code, sizeof code) != sizeof code)
        code = -1;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return code;
}

TEST(LogLine, IsLaidOutByteForByte) {
    const struct {
        const char* what;
        std::string name;
        std::string line;
    } cases[] = {
        {"a plain name", "Ann", "3/9/98    Ann    52.00 wpm\r\n"},
        {"an empty name", "", "3/9/98        52.00 wpm\r\n"},
        {"spaces and quotes kept", "A  \"B\"    'C'", "3/9/98    A  \"B\"    'C'    52.00 wpm\r\n"},
        {"UTF-8 kept", "Zo\xc3\xab \xe5\xb1\xb1", "3/9/98    Zo\xc3\xab \xe5\xb1\xb1    52.00 wpm\r\n"},
        {"line ends removed", "An\r\nn", "3/9/98    Ann    52.00 wpm\r\n"},
        {"byte 26 removed", "A\x1anne", "3/9/98    Anne    52.00 wpm\r\n"},
        {"other control characters removed", std::string("\tA\x01n\x7fn\0", 7),
         "3/9/98    Ann    52.00 wpm\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scorelog::formLine("3/9/98", c.name, "52.00"), c.line);
    }
    EXPECT_EQ(scorelog::formLine("3/9/98", "Ann", "52.00").size(), 28u);
}

TEST(Append, FollowsTheRulesOnPreparedFiles) {
    const std::string line = "3/9/98    Ann    52.00 wpm\r\n";
    const std::string older = "1/2/97    Bob    30.00 wpm\r\n";
    const std::string padding(200, 'x');
    const struct {
        const char* what;
        bool exists;
        std::string before;
        std::string after;
    } cases[] = {
        {"no file", false, "", line},
        {"an empty file", true, "", line},
        {"a log with one line", true, older, older + line},
        {"a last line without its end", true, "1/2/97    Bob", "1/2/97    Bob" + line},
        {"byte 26 at the very end", true, older + "\x1a", older + line},
        {"byte 26 inside the last 128 bytes", true, older + "\x1a" "rest\r\n", older + line},
        {"the first byte 26 of the tail counts", true, older + "\x1a" "a\x1a" "b", older + line},
        {"byte 26 more than 128 bytes back", true, older + "\x1a" + padding,
         older + "\x1a" + padding + line},
        {"a short file all tail", true, "\x1a", line},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        support::TempDir dir;
        const std::string path = dir.file("ktype.txt");
        if (c.exists)
            writeBytes(path, c.before);
        append(path);
        EXPECT_EQ(readBytes(path), c.after);
    }
}

TEST(Append, TakesTheDateOnceTheFileIsOpen) {
    support::TempDir dir;
    const std::string path = dir.file("ktype.txt");
    bool fileWasThere = false;
    scorelog::appendResult(path, "Ann", "52.00", [&] {
        fileWasThere = scorelog::fileExists(path);
        return std::string("3/9/98");
    });
    EXPECT_TRUE(fileWasThere);
}

TEST(Read, FollowsTheRulesOnPreparedFiles) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* what;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"CR LF line ends", "one\r\ntwo\r\n", {"one", "two"}},
        {"CR alone ends a line", "one\rtwo\r", {"one", "two"}},
        {"a lone LF stays in the text", "one\ntwo\n", {"one\ntwo\n"}},
        {"only one LF is skipped", "one\r\n\ntwo\r\n", {"one", "\ntwo"}},
        {"a last line without its end", "one\r\ntwo", {"one", "two"}},
        {"empty lines", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
        {"byte 26 ends the text", "one\r\n\x1atwo\r\n", {"one"}},
        {"byte 26 inside a line", "one\r\ntw\x1ao\r\n", {"one", "tw"}},
        {"byte 26 first", "\x1aone\r\n", {}},
        {"an empty file", "", {}},
        {"a long line", std::string(200000, 'a') + "\r\n", {std::string(200000, 'a')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        support::TempDir dir;
        writeBytes(dir.file("ktype.txt"), c.bytes);
        EXPECT_EQ(linesOf(dir.file("ktype.txt")), c.lines);
    }
}

TEST(Read, DeliversNothingWithoutALog) {
    support::TempDir dir;
    EXPECT_TRUE(linesOf(dir.file("ktype.txt")).empty());
    std::filesystem::create_directory(dir.file("ktype.txt")); // a directory is no log either
    EXPECT_TRUE(linesOf(dir.file("ktype.txt")).empty());
}

TEST(Read, DeliversEachLineAsItIsRead) {
    support::TempDir dir;
    const std::string path = dir.file("ktype.txt");
    std::string bytes;
    for (int i = 0; i < 30000; ++i)
        bytes += "3/9/98    Ann    52.00 wpm\r\n";
    writeBytes(path, bytes);
    std::size_t delivered = 0;
    scorelog::readLog(path, [&](std::string_view line) {
        EXPECT_EQ(line, "3/9/98    Ann    52.00 wpm");
        ++delivered;
    });
    EXPECT_EQ(delivered, 30000u);
}

TEST(Failures, RaiseTheCodesOfTheSystemsRefusal) {
    support::TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string path = dir.file("ktype.txt");

    // A read-only log.
    writeBytes(path, "1/2/97    Bob    30.00 wpm\r\n");
    ::chmod(path.c_str(), 0444);
    EXPECT_EQ(codeInChild([&] { append(path); }), 5);
    EXPECT_EQ(runtime::InOutError(5).what(), std::string("File access denied"));
    EXPECT_EQ(readBytes(path), "1/2/97    Bob    30.00 wpm\r\n");

    // A log that may not be read.
    ::chmod(path.c_str(), 0200);
    EXPECT_EQ(codeInChild([&] { linesOf(path); }), 5);
    std::filesystem::remove(path);

    // A directory in the log's place.
    std::filesystem::create_directory(path);
    EXPECT_EQ(codeInChild([&] { append(path); }, false), 5);

    // A log whose directory is gone.
    EXPECT_EQ(codeInChild([&] { append(dir.file("gone/ktype.txt")); }, false), 2);
}

TEST(Failures, AWriteThatRunsOutOfRoomLeavesTheFileAsItWas) {
    const std::string older = "1/2/97    Bob    30.00 wpm\r\n";
    const struct {
        const char* what;
        std::string before;
    } cases[] = {
        {"a plain log", older},
        {"a log with a byte 26 near its end", older + "\x1a" "rest"},
        {"no room at all", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        support::TempDir dir;
        const std::string path = dir.file("ktype.txt");
        writeBytes(path, c.before);
        const int code = codeInChild(
            [&] {
                // Room for a few bytes more than the file holds, fewer than a line takes.
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit room{c.before.size() + 10, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &room);
                append(path);
            },
            false);
        EXPECT_EQ(code, 101);
        EXPECT_EQ(runtime::InOutError(101).what(), std::string("Disk full"));
        EXPECT_EQ(readBytes(path), c.before);
    }
}

TEST(Failures, CodesFollowTheSystemsErrorNumbers) {
    const struct {
        int error;
        int code;
        const char* message;
    } cases[] = {
        {ENOENT, 2, "File not found"},        {ENAMETOOLONG, 3, "Invalid filename"},
        {EINVAL, 3, "Invalid filename"},      {EMFILE, 4, "Too many open files"},
        {ENFILE, 4, "Too many open files"},   {EACCES, 5, "File access denied"},
        {EPERM, 5, "File access denied"},     {EROFS, 5, "File access denied"},
        {EISDIR, 5, "File access denied"},    {ENOSPC, 101, "Disk full"},
        {EDQUOT, 101, "Disk full"},           {EFBIG, 101, "Disk full"},
        // Others keep their number, even where it is one of the table's codes.
        {EIO, EIO, "I/O error 5"},            {ENOTDIR, ENOTDIR, "I/O error 20"},
        {ENETUNREACH, ENETUNREACH, "I/O error 101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const runtime::InOutError error = scorelog::inOutError(c.error);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_STREQ(error.what(), c.message);
    }
}

TEST(Concurrency, CopiesAppendingAtOnceLoseAndInterleaveNoLine) {
    constexpr int copies = 8;
    constexpr int resultsEach = 500;
    support::TempDir dir;
    const std::string path = dir.file("ktype.txt");
    std::vector<pid_t> children;
    for (int copy = 0; copy < copies; ++copy) {
        const pid_t child = ::fork();
        if (child == 0) {
            int failures = 0;
            for (int result = 0; result < resultsEach; ++result) {
                try {
                    append(path, "copy" + std::to_string(copy) + "-" + std::to_string(result));
                } catch (...) {
                    ++failures;
                }
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::set<std::string> expected;
    for (int copy = 0; copy < copies; ++copy)
        for (int result = 0; result < resultsEach; ++result)
            expected.insert("3/9/98    copy" + std::to_string(copy) + "-" + std::to_string(result) +
                            "    52.00 wpm");
    const auto lines = linesOf(path);
    EXPECT_EQ(lines.size(), expected.size());
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), expected);
}

TEST(Windir, IsTheUsersDataDirectoryByTheXdgRule) {
    support::TempDir dir;
    const std::string dataHome = dir.file("data");
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    EXPECT_EQ(scorelog::windir(), dataHome + "/KeyWright");
    EXPECT_TRUE(std::filesystem::is_directory(dataHome + "/KeyWright")); // made when missing
    EXPECT_EQ(scorelog::logPath(), dataHome + "/KeyWright/ktype.txt");

    // A relative XDG_DATA_HOME is ignored, as the rule says, and so is an empty one.
    for (const char* ignored : {"relative/data", ""}) {
        ::setenv("XDG_DATA_HOME", ignored, 1);
        ::setenv("HOME", dir.path().c_str(), 1);
        EXPECT_EQ(scorelog::windir(), dir.path() + "/.local/share/KeyWright");
    }
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(scorelog::windir(), dir.path() + "/.local/share/KeyWright");
}

} // namespace
