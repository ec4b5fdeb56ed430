#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace scorelog {

// The next part of a line of the log; `endsLine` on its last part (which may be empty).
using DeliverPart = std::function<void(std::string_view part, bool endsLine)>;

// Splits the bytes of the log into lines, by the reading rules: a line ends at a carriage
// return, and one line feed directly behind it is skipped; a lone line feed stays in the text;
// a byte 26 ends the text; a last line without its end is still a line. A line reaches the
// reader in parts, as the bytes arrive, so that a line of any length is never held whole.
class LineReader {
public:
    explicit LineReader(DeliverPart deliver) : deliver_(std::move(deliver)) {}

    // Takes the next bytes of the file. Returns false once the text has ended, after which
    // nothing more is to be fed.
    bool feed(std::string_view bytes);
    // The file has ended: ends a line that had begun.
    void finish();

private:
    DeliverPart deliver_;
    bool inLine_ = false; // a part of the current line has been delivered
    bool skipLineFeed_ = false;
    bool ended_ = false;
};

// Joins the parts of each line into the whole line, copying only a line that came in parts.
class WholeLines {
public:
    using Deliver = std::function<void(std::string_view line)>;

    explicit WholeLines(Deliver deliver) : deliver_(std::move(deliver)) {}
    void operator()(std::string_view part, bool endsLine);

private:
    Deliver deliver_;
    std::string line_;
};

} // namespace scorelog
