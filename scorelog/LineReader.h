#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace scorelog {

// Splits the bytes of the log into lines, by the reading rules: a line ends at a carriage
// return, and one line feed directly behind it is skipped; a lone line feed stays in the text;
// a byte 26 ends the text; a last line without its end is still a line.
class LineReader {
public:
    using Deliver = std::function<void(std::string_view line)>;

    explicit LineReader(Deliver deliver) : deliver_(std::move(deliver)) {}

    // Takes the next bytes of the file. Returns false once the text has ended, after which
    // nothing more is to be fed.
    bool feed(std::string_view bytes);
    // The file has ended: delivers a line that had begun.
    void finish();

private:
    Deliver deliver_;
    std::string line_;
    bool inLine_ = false;
    bool skipLineFeed_ = false;
    bool ended_ = false;
};

} // namespace scorelog
