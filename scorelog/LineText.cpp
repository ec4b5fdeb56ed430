#include "scorelog/LineText.h"

#include <cstdint>
#include <cstring>

namespace scorelog {

namespace {

// How many bytes the sequence that starts with `lead` has, with the range its second byte
// must lie in (which rules out overlong forms, surrogates and code points past U+10FFFF);
// 0 for a byte that starts none.
struct Sequence {
    int length;
    unsigned char low, high;
};

Sequence sequenceOf(unsigned char lead) {
    if (lead >= 0xc2 && lead <= 0xdf)
        return {2, 0x80, 0xbf};
    if (lead == 0xe0)
        return {3, 0xa0, 0xbf};
    if (lead == 0xed)
        return {3, 0x80, 0x9f};
    if (lead >= 0xe1 && lead <= 0xef)
        return {3, 0x80, 0xbf};
    if (lead == 0xf0)
        return {4, 0x90, 0xbf};
    if (lead >= 0xf1 && lead <= 0xf3)
        return {4, 0x80, 0xbf};
    if (lead == 0xf4)
        return {4, 0x80, 0x8f};
    return {0, 0, 0};
}

// Where the first byte of 0x80 and up lies in `bytes`, from `from` on, eight bytes at a time:
// the lines of a log are mostly ASCII.
std::size_t firstNonAscii(std::string_view bytes, std::size_t from) {
    for (; from + 8 <= bytes.size(); from += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + from, 8);
        if (word & 0x8080808080808080u)
            break;
    }
    while (from < bytes.size() && static_cast<unsigned char>(bytes[from]) < 0x80)
        ++from;
    return from;
}

} // namespace

bool isUtf8(std::string_view bytes, bool mayContinue) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = firstNonAscii(bytes, 0); i < bytes.size();) {
        if (byte(i) < 0x80) {
            i = firstNonAscii(bytes, i);
            continue;
        }
        const Sequence sequence = sequenceOf(byte(i));
        if (sequence.length == 0)
            return false;
        for (int k = 1; k < sequence.length; ++k) {
            if (i + k == bytes.size())
                return mayContinue;
            const unsigned char next = byte(i + k);
            const unsigned char low = k == 1 ? sequence.low : 0x80;
            const unsigned char high = k == 1 ? sequence.high : 0xbf;
            if (next < low || next > high)
                return false;
        }
        i += std::size_t(sequence.length);
    }
    return true;
}

void Utf8Lines::operator()(std::string_view part, bool endsLine) {
    if (reading_ != Reading::Undecided) {
        pass(part, endsLine);
    } else if (held_.empty() && endsLine) { // the usual line, read in one part
        if (isUtf8(part))
            deliver_(part, true);
        else
            deliver_(utf8FromAnsi(part), true);
    } else {
        held_ += part;
        if (!endsLine && held_.size() < judgedWhole)
            return;
        reading_ = isUtf8(held_, !endsLine) ? Reading::Utf8 : Reading::Ansi;
        const std::string start = std::move(held_);
        held_.clear();
        pass(start, endsLine);
    }
}

void Utf8Lines::pass(std::string_view part, bool endsLine) {
    if (reading_ == Reading::Ansi)
        deliver_(utf8FromAnsi(part), endsLine);
    else
        deliver_(part, endsLine);
    if (endsLine)
        reading_ = Reading::Undecided;
}

} // namespace scorelog
