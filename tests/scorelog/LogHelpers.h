#pragma once

#include "runtime/errors.h"
#include "scorelog/LogFile.h"
#include "scorelog/ScoreLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// What the score log suites of both systems share: an append of a fixed result, the lines read,
// the code of a refusal, a lock wait on the test's clock and the check of a system's error
// numbers.
namespace logtest {

inline const std::string annsLine = "3/9/98    Ann    52.00 wpm\r\n";
inline const std::string bobsLine = "1/2/97    Bob    30.00 wpm\r\n";

inline void append(const std::string& path, const std::string& name = "Ann",
                   const std::string& speed = "52.00") {
    scorelog::appendResult(path, name, speed, [] { return std::string("3/9/98"); });
}

inline std::vector<std::string> linesOf(const std::string& path) {
    std::vector<std::string> lines;
    scorelog::readLog(path, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// The code of the input/output error that `step` raises, or 0 when it raises none.
template <typename Step> int codeOf(Step step) {
    try {
        step();
    } catch (const runtime::InOutError& error) {
        return error.code();
    }
    return 0;
}

// Waits for another program's lock on the test's own count of pauses instead of the time:
// `whileWaiting` runs at the first pause; then the patience runs out (`runsOut`), or lasts for
// a great many pauses, so that a lock never let go fails the test instead of hanging it.
struct TestWait final : scorelog::LockWait {
    std::function<void()> whileWaiting;
    bool runsOut = false;
    int pauses = 0;

    bool pause() override {
        if (++pauses == 1 && whileWaiting)
            whileWaiting();
        return !runsOut && pauses < 100000;
    }
};

inline void append(const std::string& path, scorelog::LockWait& wait) {
    scorelog::appendResult(
        path, "Ann", "52.00", [] { return std::string("3/9/98"); }, &wait);
}

// A system's error number and the code and message of the input/output error it becomes.
struct SystemError {
    int error;
    int code;
    const char* message;
};

inline void expectErrors(std::initializer_list<SystemError> cases) {
    for (const SystemError& c : cases) {
        SCOPED_TRACE(c.error);
        const runtime::InOutError error = scorelog::inOutError(c.error);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_STREQ(error.what(), c.message);
    }
}

} // namespace logtest
