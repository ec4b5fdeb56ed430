// The score log's rules, the same on every system the log is built for.
#include "scorelog/ScoreLog.h"

#include "scorelog/LogFile.h"
#include "scorelog/LogHelpers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

using logtest::append;
using logtest::linesOf;
using support::readBytes;
using support::writeBytes;

TEST(LogLine, IsLaidOutByteForByte) {
    const struct {
        const char* what;
        std::string name;
        std::string line;
    } cases[] = {
        {"a plain name", "Ann", "3/9/98    Ann    52.00 wpm\r\n"},
        {"an empty name", "", "3/9/98        52.00 wpm\r\n"},
        {"spaces and quotes kept", "A  \"B\"    'C'", "3/9/98    A  \"B\"    'C'    52.00 wpm\r\n"},
        {"UTF-8 kept", "Zo\xc3\xab \xe5\xb1\xb1",
         "3/9/98    Zo\xc3\xab \xe5\xb1\xb1    52.00 wpm\r\n"},
        {"line ends removed", "An\r\nn", "3/9/98    Ann    52.00 wpm\r\n"},
        {"byte 26 removed", "A\x1anne", "3/9/98    Anne    52.00 wpm\r\n"},
        {"other control characters removed", std::string("\tA\x01n\x7fn\0", 7),
         "3/9/98    Ann    52.00 wpm\r\n"},
        {"line and paragraph separators and C1 controls removed",
         "A\u2028n\u2029n\u0085e\u0080\u009f", "3/9/98    Anne    52.00 wpm\r\n"},
        {"their neighbours kept", "\u00a0\u2027\u202a\u00e9",
         "3/9/98    \u00a0\u2027\u202a\u00e9    52.00 wpm\r\n"},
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
    const std::string eot(1, '\x1a');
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
        {"byte 26 inside the last 128 bytes", true, older + eot + "rest\r\n", older + line},
        {"the first byte 26 of the tail counts", true, older + eot + "a" + eot + "b", older + line},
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

TEST(Append, IsRefusedWhereADirectoryStandsInTheLogsPlace) {
    support::TempDir dir;
    const std::string path = dir.file("ktype.txt");
    std::filesystem::create_directory(path);
    EXPECT_EQ(logtest::codeOf([&] { append(path); }), 5);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(Read, StopsAtTheSizeTheLogHadWhenItOpened) {
    support::TempDir dir;
    const std::string path = dir.file("ktype.txt");
    writeBytes(path, logtest::bobsLine + logtest::bobsLine);
    // Each line read makes the log a line longer, as another program appending fast would.
    std::vector<std::string> lines;
    scorelog::readLog(path, [&](std::string_view line) {
        lines.emplace_back(line);
        if (lines.size() < 100)
            append(path);
    });
    EXPECT_EQ(lines, std::vector<std::string>(2, "1/2/97    Bob    30.00 wpm"));
}

TEST(Append, IsRefusedWhileAnotherProgramHoldsTheLogPastThePatience) {
    support::TempDir dir;
    const std::string path = dir.file("ktype.txt");
    writeBytes(path, logtest::bobsLine);
    const scorelog::LogFile holder(path, scorelog::LogFile::Mode::Append);

    // Held all along: refused once the patience has run out, and the log is as it was.
    logtest::TestWait runsOut;
    runsOut.runsOut = true;
    EXPECT_EQ(logtest::codeOf([&] { logtest::append(path, runsOut); }), 32);
    EXPECT_EQ(runsOut.pauses, 1);
    EXPECT_STREQ(runtime::InOutError(32).what(), "File in use by another program");
    EXPECT_EQ(readBytes(path), logtest::bobsLine);

    // An append finds the log free without pausing.
    support::TempDir other;
    logtest::TestWait unused;
    logtest::append(other.file("ktype.txt"), unused);
    EXPECT_EQ(unused.pauses, 0);
}

TEST(Append, TriesAgainUntilAnAppendUnderWayEndsWhileReadersReadOn) {
    support::TempDir dir;
    const std::string path = dir.file("ktype.txt");
    writeBytes(path, logtest::bobsLine);
    auto underWay = std::make_unique<scorelog::LogFile>(path, scorelog::LogFile::Mode::Append);

    // While the append waits, the log reads as it was; then the other append ends.
    logtest::TestWait letGo;
    letGo.whileWaiting = [&] {
        EXPECT_EQ(linesOf(path), std::vector<std::string>{"1/2/97    Bob    30.00 wpm"});
        underWay.reset();
    };
    EXPECT_EQ(logtest::codeOf([&] { logtest::append(path, letGo); }), 0);
    EXPECT_EQ(letGo.pauses, 1);
    EXPECT_EQ(readBytes(path), logtest::bobsLine + logtest::annsLine);
}

TEST(Append, AnAppendThatGaveUpKeepsNoOtherOut) {
    support::TempDir dir;
    const std::string path = dir.file("ktype.txt");
    writeBytes(path, logtest::bobsLine);
    auto holder = std::make_unique<scorelog::LogFile>(path, scorelog::LogFile::Mode::Append);
    logtest::TestWait gaveUp;
    gaveUp.runsOut = true;
    EXPECT_EQ(logtest::codeOf([&] { logtest::append(path, gaveUp); }), 32);

    // Once the holder lets go, the next append gets the lock at its first try.
    holder.reset();
    logtest::TestWait next;
    logtest::append(path, next);
    EXPECT_EQ(next.pauses, 0);
    EXPECT_EQ(readBytes(path), logtest::bobsLine + logtest::annsLine);
}

} // namespace
