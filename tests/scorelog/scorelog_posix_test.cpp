// The score log's refusals, concurrency and directory on POSIX systems.
#include "scorelog/ScoreLog.h"

#include "runtime/errors.h"
#include "scorelog/LogFile.h"
#include "scorelog/LogHelpers.h"
#include "scorelog/windir.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using logtest::append;
using logtest::linesOf;
using support::readBytes;
using support::writeBytes;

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

    // A log whose directory is gone gets it back; one whose directory may not be made says
    // so, not that the file is missing.
    append(dir.file("gone/ktype.txt"));
    EXPECT_EQ(linesOf(dir.file("gone/ktype.txt")).size(), 1u);
    const std::string locked = dir.file("locked");
    ::mkdir(locked.c_str(), 0555);
    EXPECT_EQ(codeInChild([&] { append(locked + "/KeyWright/ktype.txt"); }), 5);
}

TEST(Failures, AWriteThatRunsOutOfRoomLeavesTheFileAsItWas) {
    const std::string older = "1/2/97    Bob    30.00 wpm\r\n";
    const struct {
        const char* what;
        std::string before;
    } cases[] = {
        {"a plain log", older},
        {"a log with a byte 26 near its end", older + "\x1a"
                                                      "rest"},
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

enum class Outcome { Killed, Finished, NotTraceable };

// Runs `body` in a child process that is killed as it enters its system call number `call`
// (counted from 1): Finished when the child finished before it got that far.
Outcome killedAtSystemCall(const std::function<void()>& body, int call) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(77); // tracing is refused here (a tracer of our own, a security policy)
        ::raise(SIGSTOP);
        try {
            body();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0); // stopped at its start, or gone
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 77 ? Outcome::NotTraceable : Outcome::Finished;
    if (::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) !=
        0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return Outcome::NotTraceable;
    }
    int stops = 0; // entries and exits of system calls alternate
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) != 0)
            break;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status))
            return Outcome::Finished;
        if (WIFSTOPPED(status) && WSTOPSIG(status) == (SIGTRAP | 0x80) && ++stops == 2 * call - 1)
            break;
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return Outcome::Killed;
}

TEST(Append, KilledAtAnyStepLeavesTheOldLogOrTheNewOne) {
    // Text hidden behind a byte 26 near the end, longer than the new line.
    const std::string older = logtest::bobsLine;
    const std::string hidden = "\x1a" + std::string(60, 'h') + "\r\nhidden    0.00 wpm\r\n";
    const std::vector<std::string> before{"1/2/97    Bob    30.00 wpm"};
    const std::vector<std::string> after{"1/2/97    Bob    30.00 wpm",
                                         "3/9/98    Ann    52.00 wpm"};
    int call = 1;
    for (Outcome outcome = Outcome::Killed; outcome == Outcome::Killed; ++call) {
        SCOPED_TRACE(call);
        support::TempDir dir;
        const std::string path = dir.file("ktype.txt");
        writeBytes(path, older + hidden);
        outcome = killedAtSystemCall([&] { append(path); }, call);
        if (outcome == Outcome::NotTraceable)
            GTEST_SKIP() << "this system lets no test trace its child processes";
        const auto lines = linesOf(path);
        EXPECT_TRUE(lines == before || lines == after) << lines.size() << " lines";
        if (outcome == Outcome::Finished) {
            EXPECT_EQ(readBytes(path), older + logtest::annsLine);
        }
    }
    EXPECT_GT(call, 5); // the append's steps were each reached
}

TEST(Failures, OnlyARegularFileIsALogAndNoneBlocks) {
    support::TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string toNull = dir.file("null");
    const std::string toZero = dir.file("zero");
    std::filesystem::create_symlink("/dev/null", toNull);
    std::filesystem::create_symlink("/dev/zero", toZero);
    for (const std::string& path : {fifo, toNull, toZero}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(logtest::codeOf([&] { append(path); }), 5);
        EXPECT_EQ(logtest::codeOf([&] { linesOf(path); }), 5);
    }
    // A link to a regular file is a log like any other.
    const std::string real = dir.file("real");
    writeBytes(real, logtest::bobsLine);
    std::filesystem::create_symlink(real, dir.file("link"));
    append(dir.file("link"));
    EXPECT_EQ(readBytes(real), logtest::bobsLine + logtest::annsLine);
}

TEST(Failures, CodesFollowTheSystemsErrorNumbers) {
    logtest::expectErrors({
        {ENOENT, 2, "File not found"},
        {ENAMETOOLONG, 3, "Invalid filename"},
        {EINVAL, 3, "Invalid filename"},
        {EMFILE, 4, "Too many open files"},
        {ENFILE, 4, "Too many open files"},
        {EACCES, 5, "File access denied"},
        {EPERM, 5, "File access denied"},
        {EROFS, 5, "File access denied"},
        {EISDIR, 5, "File access denied"},
        {ENOSPC, 101, "Disk full"},
        {EDQUOT, 101, "Disk full"},
        {EFBIG, 101, "Disk full"},
        // Others keep their number, even where it is one of the table's codes.
        {EIO, EIO, "I/O error 5"},
        {ENOTDIR, ENOTDIR, "I/O error 20"},
        {ENETUNREACH, ENETUNREACH, "I/O error 101"},
    });
}

// The descriptors of this process open on `path`.
int descriptorsOn(const std::string& path) {
    int open = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code failed;
        if (std::filesystem::read_symlink(entry.path(), failed) == path)
            ++open;
    }
    return open;
}

int threads() {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return int(std::distance(begin(tasks), end(tasks)));
}

// However many appends another program's lock turns away, none leaves a thread or a descriptor
// of the log behind.
TEST(Append, ARefusedAppendLeavesNothingOpen) {
    support::TempDir dir;
    const std::string path = dir.file("ktype.txt");
    writeBytes(path, logtest::bobsLine);
    const scorelog::LogFile holder(path, scorelog::LogFile::Mode::Append);
    const int threadsBefore = threads();
    for (int refused = 0; refused < 10; ++refused) {
        logtest::TestWait runsOut;
        runsOut.runsOut = true;
        EXPECT_EQ(logtest::codeOf([&] { logtest::append(path, runsOut); }), 32);
    }
    EXPECT_EQ(descriptorsOn(path), 1); // the holder's
    EXPECT_EQ(threads(), threadsBefore);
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
            // Each copy keeps every result at the first try: the copies take their turns at
            // the lock, and none waits longer than an append's patience. The slowest append is
            // told, for the reader, not judged.
            int failures = 0;
            std::chrono::steady_clock::duration slowest{};
            for (int result = 0; result < resultsEach; ++result) {
                const std::string name =
                    "copy" + std::to_string(copy) + "-" + std::to_string(result);
                const auto start = std::chrono::steady_clock::now();
                const int code = logtest::codeOf([&] { append(path, name); });
                slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
                if (code != 0) {
                    std::printf("copy %d, result %d: error %d\n", copy, result, code);
                    ++failures;
                }
            }
            std::printf("copy %d: slowest append %.1f ms\n", copy,
                        std::chrono::duration<double, std::milli>(slowest).count());
            std::fflush(stdout);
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

TEST(Windir, IsNoneForAUserWithoutAHome) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to become a user the password database does not know";
    const int code = codeInChild(
        [] {
            ::unsetenv("HOME");
            ::unsetenv("XDG_DATA_HOME");
            if (::setgid(54321) != 0 || ::setuid(54321) != 0 || scorelog::windir() != "" ||
                scorelog::logPath() != "")
                throw runtime::InOutError(-4);
            append(scorelog::logPath());
        },
        false);
    EXPECT_EQ(code, 2);
}

} // namespace
