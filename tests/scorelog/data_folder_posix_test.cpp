// Whose data folder the score log is kept in: the user's alone, never one another user planted.
#include "scorelog/LogHelpers.h"
#include "scorelog/ScoreLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using support::readBytes;
using support::writeBytes;

// Two different users, neither of them root. They are bare numbers, which chown and setuid accept
// without an account behind them.
constexpr uid_t learner = 54321;
constexpr uid_t other = 54322;

// Runs `body` as the learner in a child process: the code of the input/output error it
// raised, or 0.
int codeAsLearner(const std::function<void()>& body) {
    // A child gives up root for good, while the parent keeps it to arrange the next case.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, since after setuid the process may no longer change it. 255 marks
        // a failure here, apart from the 0 and 5 that the cases expect. _exit leaves without
        // running the exit handlers or flushing the buffers copied from the parent.
        if (::setgid(learner) != 0 || ::setuid(learner) != 0)
            ::_exit(255);
        ::_exit(logtest::codeOf(body));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which matches no expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `path` made as a directory of `owner` with `mode`.
void folder(const std::string& path, uid_t owner, mode_t mode) {
    std::filesystem::create_directories(path);
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
    // Set outright, because the umask narrows the mode that create_directories gives.
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// A link at `path` to `target`, made by `owner`.
void link(const std::string& target, const std::string& path, uid_t owner) {
    std::filesystem::create_directory_symlink(target, path);
    // lchown changes the link itself; chown would follow it and give away the target.
    ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0);
}

constexpr const char* notes = "the learner's notes\x1a";

// Below `top`, open to all to read: the learner's own folder "mine" with their notes.
void learnersFolder(const std::string& top) {
    ASSERT_EQ(::chmod(top.c_str(), 0755), 0);
    folder(top + "/mine", learner, 0755);
    writeBytes(top + "/mine/notes.txt", notes);
    ASSERT_EQ(::chown((top + "/mine/notes.txt").c_str(), learner, learner), 0);
}

TEST(DataFolder, IsUsedOnlyWhereItIsTheUsersAlone) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to act as two users";
    const struct {
        const char* what;
        std::function<void(const std::string& top)> arrange; // makes top/data, and what it holds
        int code;
        const char* log; // where the result then is, below top
    } cases[] = {
        {"the learner's own, made by the tutor in a folder open to all (1777)",
         [](const std::string& top) { folder(top + "/data", 0, 01777); }, 0,
         "/data/KeyWright/ktype.txt"},
        {"planted by another user in a folder open to all, the log a link to the learner's file",
         [](const std::string& top) {
             folder(top + "/data", 0, 01777);
             folder(top + "/data/KeyWright", other, 0755);
             std::filesystem::create_symlink(top + "/mine/notes.txt",
                                             top + "/data/KeyWright/ktype.txt");
         },
         5, nullptr},
        {"a link planted by another user to a folder of the learner's",
         [](const std::string& top) {
             folder(top + "/data", 0, 01777);
             link(top + "/mine", top + "/data/KeyWright", other);
         },
         5, nullptr},
        {"the learner's own folder, which others may write",
         [](const std::string& top) {
             folder(top + "/data", learner, 0755);
             folder(top + "/data/KeyWright", learner, 0777);
         },
         5, nullptr},
        {"the learner's own folder in a folder that others may write and not only in turn",
         [](const std::string& top) { folder(top + "/data", 0, 0777); }, 5, nullptr},
        {"the learner's own folder in a folder of another user's",
         [](const std::string& top) { folder(top + "/data", other, 0755); }, 5, nullptr},
        {"a link the learner made in their own folder, to a folder of theirs",
         [](const std::string& top) {
             folder(top + "/data", learner, 0755);
             link(top + "/mine", top + "/data/KeyWright", learner);
         },
         0, "/mine/ktype.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        support::TempDir dir;
        const std::string top = dir.path();
        ASSERT_NO_FATAL_FAILURE(learnersFolder(top));
        c.arrange(top);

        const std::string dataHome = top + "/data";
        EXPECT_EQ(codeAsLearner([&] {
                      ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
                      logtest::append(scorelog::logPath());
                  }),
                  c.code);
        EXPECT_EQ(readBytes(top + "/mine/notes.txt"), notes);
        if (c.log) {
            EXPECT_EQ(readBytes(top + c.log), logtest::annsLine);
        }
    }
}

// Another user's link on the way to the data folder, swapped without end between a folder of
// the learner's and one of theirs whose log is a link to the learner's notes: each append opens
// the folder it checked, so that no line ever reaches the notes, and each one kept is in the
// learner's own log.
TEST(DataFolder, ALinkAnotherUserSwapsOnTheWayLeadsNoLineAstray) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to act as two users";
    support::TempDir dir;
    const std::string top = dir.path();
    ASSERT_NO_FATAL_FAILURE(learnersFolder(top));
    folder(top + "/mine/data", learner, 0755);
    folder(top + "/pub", other, 0755);
    folder(top + "/pub/trap/KeyWright", other, 0755);
    std::filesystem::create_symlink(top + "/mine/notes.txt", top + "/pub/trap/KeyWright/ktype.txt");
    link(top + "/mine/data", top + "/pub/link", other);

    // The other user swaps the link, each time at once, until told to stop.
    const pid_t swapper = ::fork();
    if (swapper == 0) {
        if (::setgid(other) != 0 || ::setuid(other) != 0)
            ::_exit(255);
        const std::string targets[] = {top + "/pub/trap", top + "/mine/data"};
        for (int swap = 0;; ++swap) {
            const std::string next = top + "/pub/next";
            if (::symlink(targets[swap % 2].c_str(), next.c_str()) != 0 ||
                ::rename(next.c_str(), (top + "/pub/link").c_str()) != 0)
                ::_exit(254);
        }
    }
    constexpr int appends = 3000;
    const std::string kept = top + "/mine/kept";
    const int code = codeAsLearner([&] {
        ::setenv("XDG_DATA_HOME", (top + "/pub/link").c_str(), 1);
        int accepted = 0;
        for (int i = 0; i < appends; ++i)
            accepted += logtest::codeOf([] { logtest::append(scorelog::logPath()); }) == 0;
        writeBytes(kept, std::to_string(accepted));
    });
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
    EXPECT_EQ(code, 0);
    const std::string held = readBytes(top + "/mine/notes.txt");
    EXPECT_TRUE(held == notes)
        << (held.size() - std::string(notes).size() + 1) / logtest::annsLine.size()
        << " lines went into the learner's notes";
    std::string log;
    if (std::filesystem::exists(top + "/mine/data/KeyWright/ktype.txt"))
        log = readBytes(top + "/mine/data/KeyWright/ktype.txt");
    const int accepted = std::stoi(readBytes(kept));
    EXPECT_EQ(log.size(), std::size_t(accepted) * logtest::annsLine.size());
    EXPECT_GT(accepted, 0) << "no append met the link where it led to the learner's folder";
}

} // namespace
