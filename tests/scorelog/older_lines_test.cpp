// Logs that older Windows copies wrote in their ANSI code page read as the names they hold.
#include "scorelog/LineText.h"
#include "scorelog/LogHelpers.h"
#include "scorelog/ScoreLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using logtest::linesOf;
using support::readBytes;
using support::writeBytes;

// The code page the older lines are read in: the system's on Windows, Windows-1252 elsewhere.
unsigned codePage() {
#ifdef _WIN32
    return ::GetACP();
#else
    return 1252;
#endif
}

struct OlderLine {
    unsigned codePage;
    std::string bytes;
    std::string utf8;
};

const OlderLine olderLines[] = {
    {1252, "3/9/98    Jos\xe9    52.00 wpm", "3/9/98    Jos\u00e9    52.00 wpm"},
    {1252, "M\xfcller", "M\u00fcller"},
    {1252,
     "\x80uro \xc6r\xf8sk\xf8"
     "bing \x9cuvre",
     "\u20acuro \u00c6r\u00f8sk\u00f8"
     "bing \u0153uvre"},
    // A byte that Windows-1252 leaves undefined reads as the C1 control of its number.
    {1252, "\x81\x8d\x8f\x90\x9d", "\u0081\u008d\u008f\u0090\u009d"},
    {1251, "\xcc\xe8\xf0    \x80    \xb9", "\u041c\u0438\u0440    \u0402    \u2116"},
};

TEST(OlderLines, ANonUtf8LineIsReadInTheAnsiCodePageAndTheFileStaysAsItWas) {
    std::string log;
    std::vector<std::string> expected;
    for (const OlderLine& line : olderLines) {
        if (line.codePage != codePage())
            continue;
        log += line.bytes + "\r\n";
        expected.push_back(line.utf8);
    }
    if (expected.empty())
        GTEST_SKIP() << "no older lines of code page " << codePage() << " in the table";
    // Lines in UTF-8 beside them stay as they are, a byte of 0x80 and up included.
    log += "3/9/98    Zo\xc3\xab    52.00 wpm\r\n";
    expected.push_back("3/9/98    Zo\u00eb    52.00 wpm");

    support::TempDir dir;
    const std::string path = dir.file("ktype.txt");
    writeBytes(path, log);
    EXPECT_EQ(linesOf(path), expected);

    // New lines are appended in UTF-8 after the older ones, which are not rewritten.
    logtest::append(path, "Zo\xc3\xab");
    EXPECT_EQ(readBytes(path), log + "3/9/98    Zo\xc3\xab    52.00 wpm\r\n");
}

TEST(OlderLines, ALineIsJudgedWholeAcrossItsParts) {
    std::vector<std::string> got;
    scorelog::Utf8Lines lines([&](std::string_view part, bool endsLine) {
        got.emplace_back(part);
        if (endsLine)
            got.back() += '|';
    });
    // A UTF-8 sequence across two parts, then a line whose last part alone is no UTF-8.
    lines("Zo\xc3", false);
    lines("\xab", true);
    lines("Jos", false);
    lines("\xe9", true);
    // A long line is judged by its start, and passed on as it comes from then on.
    const std::string start(scorelog::Utf8Lines::judgedWhole, 'x');
    lines(start, false);
    lines("\xc3\xab", true);
    EXPECT_EQ(got,
              (std::vector<std::string>{"Zo\xc3\xab|", "Jos" + scorelog::utf8FromAnsi("\xe9") + "|",
                                        start, "\xc3\xab|"}));
}

TEST(OlderLines, Utf8IsTheStrictForm) {
    const struct {
        const char* bytes;
        bool valid;
        bool mayContinue; // valid where more bytes may follow
    } cases[] = {
        {"plain", true, true},
        {"Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x98\x80", true, true},
        {"\xef\xbb\xbf", true, true},       // a byte order mark
        {"\xc0\xaf", false, false},         // an overlong "/"
        {"\xe0\x80\xaf", false, false},     // an overlong "/" in three bytes
        {"\xed\xa0\x80", false, false},     // a surrogate
        {"\xf4\x90\x80\x80", false, false}, // past U+10FFFF
        {"Jos\xe9 ", false, false},         // Windows-1252's "é"
        {"Jos\xc3", false, true},           // a sequence cut short
        {"\xf0\x9f\x98", false, true},
        {"\xc3\x28", false, false}, // a lead byte without its follower
        {"\x80", false, false},     // a follower without its lead
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(scorelog::isUtf8(c.bytes), c.valid);
        EXPECT_EQ(scorelog::isUtf8(c.bytes, true), c.mayContinue);
    }
}

} // namespace
