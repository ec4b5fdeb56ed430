#pragma once

#include "scorelog/LineReader.h"

#include <string>
#include <string_view>

// The text of the log's lines. The log stores UTF-8, but older Windows copies of the tutor wrote
// names in the ANSI code page of their system: a line that is not valid UTF-8 is one of those,
// and is read in that code page (the system's own on Windows, Windows-1252 elsewhere, the code
// page those copies ran on). The file itself is never rewritten.
namespace scorelog {

// Whether `bytes` are valid UTF-8; with `mayContinue`, a sequence cut short at the very end
// counts as valid, as its next bytes may still come.
bool isUtf8(std::string_view bytes, bool mayContinue = false);

// Bytes in the ANSI code page as UTF-8.
std::string utf8FromAnsi(std::string_view bytes);

// Passes the parts of each line on as UTF-8. A line is judged whole where it is no longer than
// `judgedWhole`, which every line the tutor writes is; a longer one is judged by its first
// `judgedWhole` bytes, so that no line of any length is held.
class Utf8Lines {
public:
    static constexpr std::size_t judgedWhole = 64 * 1024;

    explicit Utf8Lines(DeliverPart deliver) : deliver_(std::move(deliver)) {}
    void operator()(std::string_view part, bool endsLine);

private:
    enum class Reading { Undecided, Utf8, Ansi };
    void pass(std::string_view part, bool endsLine);

    DeliverPart deliver_;
    std::string held_; // the start of a line not yet judged
    Reading reading_ = Reading::Undecided;
};

} // namespace scorelog
