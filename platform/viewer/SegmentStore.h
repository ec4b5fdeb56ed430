#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// The bytes of a sequence of text segments, each short, kept in large blocks that never move:
// adding a segment copies nothing that came before it, and what is held stays close to the
// size of the text itself, however many segments there are. A step that runs out of memory
// raises std::bad_alloc and leaves the segments as they were.
class SegmentStore {
public:
    // The text's blocks: the first one small, so that a short text holds little. A segment
    // never spans two blocks: one that would is moved to the next, whole.
    static constexpr std::size_t firstBlockBytes = 64u << 10;
    static constexpr std::size_t blockBytes = 2u << 20;

    SegmentStore();
    ~SegmentStore();
    SegmentStore(const SegmentStore&) = delete;
    SegmentStore& operator=(const SegmentStore&) = delete;

    // Begins a new, empty segment at the end.
    void startSegment();
    // Adds bytes to the last segment. A segment must stay far shorter than a block.
    void append(std::string_view bytes);
    // Ends the last segment at `length` of its bytes; the rest (perhaps nothing) begins a new
    // segment.
    void splitLast(std::size_t length);

    std::size_t count() const { return count_; }
    std::string_view segment(std::size_t index) const;
    std::string_view last() const { return segment(count_ - 1); }
    std::size_t lastSize() const { return used_ - offsetOf(start(count_ - 1)); }
    // The memory the store has taken for the text and its index.
    std::size_t bytesHeld() const;

private:
    using Block = std::unique_ptr<char[]>;
    using Starts = std::unique_ptr<std::uint64_t[]>;

    // Where each segment begins: its block (high bits) and its offset there.
    std::uint64_t& start(std::size_t index) const;
    void reserveStart();
    void pushStart(std::uint64_t place);
    static std::size_t offsetOf(std::uint64_t place);
    void startBlock();

    std::vector<Block> blocks_;
    std::vector<std::size_t> filled_; // how much of each block holds segments
    std::size_t used_ = 0;            // bytes written to the last block
    std::vector<Starts> starts_;      // the segments' starts, a block of them at a time
    std::size_t count_ = 0;
};

} // namespace platform
