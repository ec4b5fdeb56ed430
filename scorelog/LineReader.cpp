/*
 * Cuts a byte stream into lines while keeping its state between feeds, so that a line may span
 * many of them, and rejoins the parts where whole lines are wanted; finish must follow the last
 * feed, or an unterminated line never gets its end.
 */
#include "scorelog/LineReader.h"

#include <cstring>

namespace scorelog {

namespace {

constexpr char endOfText = 26;

// Where `c` first stands in `bytes`, or its size.
std::size_t find(std::string_view bytes, char c) {
    const void* found = std::memchr(bytes.data(), c, bytes.size());
    return found ? std::size_t(static_cast<const char*>(found) - bytes.data()) : bytes.size();
}

} // namespace

bool LineReader::feed(std::string_view bytes) {
    if (ended_)
        return false;
    // Only the text before a byte 26 counts; what follows it is never looked at.
    const std::size_t textEnd = find(bytes, endOfText);
    std::string_view text = bytes.substr(0, textEnd);
    while (!text.empty()) {
        // The flag outlives the call, because a carriage return may be the last byte of one feed
        // and its line feed the first of the next.
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (text.front() == '\n') {
                text.remove_prefix(1);
                continue;
            }
        }
        const std::size_t lineEnd = find(text, '\r');
        if (lineEnd == text.size()) {
            deliver_(text, false);
            inLine_ = true;
            break;
        }
        deliver_(text.substr(0, lineEnd), true);
        inLine_ = false;
        skipLineFeed_ = true;
        text.remove_prefix(lineEnd + 1);
    }
    if (textEnd < bytes.size()) {
        // Closes an open line first: "ab" before the byte 26 has gone out as an unfinished part,
        // and an empty part now ends it.
        finish();
        ended_ = true;
    }
    return !ended_;
}

void LineReader::finish() {
    if (inLine_)
        deliver_({}, true);
    inLine_ = false;
}

void WholeLines::operator()(std::string_view part, bool endsLine) {
    if (endsLine && line_.empty())
        return deliver_(part);
    line_ += part;
    if (endsLine) {
        deliver_(line_);
        line_.clear();
    }
}

} // namespace scorelog
