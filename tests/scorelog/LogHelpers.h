#pragma once

#include "runtime/errors.h"
#include "scorelog/ScoreLog.h"

#include <string>
#include <vector>

// What the score log suites of both systems share: an append of a fixed result, the lines read.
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
template <typename Step>
int codeOf(Step step) {
    try {
        step();
    } catch (const runtime::InOutError& error) {
        return error.code();
    }
    return 0;
}

} // namespace logtest
