#include "scorelog/LineReader.h"

namespace scorelog {

namespace {
constexpr char endOfText = 26;
} // namespace

bool LineReader::feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size() && !ended_; ++i) {
        const char byte = bytes[i];
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (byte == '\n')
                continue;
        }
        if (byte == endOfText) {
            ended_ = true;
        } else if (byte == '\r') {
            deliver_(line_);
            line_.clear();
            inLine_ = false;
            skipLineFeed_ = true;
        } else {
            line_ += byte;
            inLine_ = true;
        }
    }
    return !ended_;
}

void LineReader::finish() {
    if (inLine_)
        deliver_(line_);
    line_.clear();
    inLine_ = false;
}

} // namespace scorelog
