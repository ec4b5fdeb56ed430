#include "platform/viewer/SegmentStore.h"

#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

// Large blocks keep the index of blocks short; the first block of each kind is small, so that
// a short log holds little. A place in the store is a block's number and an offset below
// blockSize.
constexpr std::size_t blockSize = SegmentStore::blockBytes;
constexpr std::size_t firstBlockSize = SegmentStore::firstBlockBytes;
constexpr int offsetBits = 21;
static_assert(std::size_t(1) << offsetBits == blockSize);
constexpr std::size_t startsPerBlock = blockSize / sizeof(std::uint64_t);
constexpr std::size_t startsInFirstBlock = firstBlockSize / sizeof(std::uint64_t);

std::size_t sizeOfBlock(std::size_t block) {
    return block == 0 ? firstBlockSize : blockSize;
}

std::uint64_t place(std::size_t block, std::size_t offset) {
    return (std::uint64_t(block) << offsetBits) | offset;
}

std::size_t blockOf(std::uint64_t place) {
    return std::size_t(place >> offsetBits);
}

} // namespace

std::size_t SegmentStore::offsetOf(std::uint64_t place) {
    return std::size_t(place & (blockSize - 1));
}

// The first block of starts holds fewer than the others.
std::uint64_t& SegmentStore::start(std::size_t index) const {
    if (index < startsInFirstBlock)
        return starts_[0][index];
    index -= startsInFirstBlock;
    return starts_[1 + index / startsPerBlock][index % startsPerBlock];
}

// Room for one more start, taken before the start is needed.
void SegmentStore::reserveStart() {
    const std::size_t capacity =
        starts_.empty() ? 0 : startsInFirstBlock + (starts_.size() - 1) * startsPerBlock;
    if (count_ < capacity)
        return;
    const std::size_t size = starts_.empty() ? startsInFirstBlock : startsPerBlock;
    auto starts = std::make_unique_for_overwrite<std::uint64_t[]>(size);
    starts_.push_back(std::move(starts));
}

// Into the room reserveStart took, so that it cannot fail.
void SegmentStore::pushStart(std::uint64_t place) {
    start(count_++) = place;
}

std::size_t SegmentStore::bytesHeld() const {
    std::size_t held = 0;
    for (std::size_t block = 0; block < blocks_.size(); ++block)
        held += sizeOfBlock(block);
    for (std::size_t block = 0; block < starts_.size(); ++block)
        held += sizeOfBlock(block);
    return held;
}

SegmentStore::SegmentStore() = default;
SegmentStore::~SegmentStore() = default;

// Taken before anything changes, so that a store out of memory stays as it was.
void SegmentStore::startBlock() {
    auto block = std::make_unique_for_overwrite<char[]>(sizeOfBlock(blocks_.size()));
    filled_.reserve(blocks_.size() + 1);
    blocks_.push_back(std::move(block));
    filled_.push_back(0);
    used_ = 0;
}

void SegmentStore::startSegment() {
    reserveStart();
    // A segment begun at a full block's end would have no room to grow there (and, in a large
    // block, an offset that a place cannot hold): it begins in a fresh block.
    if (blocks_.empty() || used_ == sizeOfBlock(blocks_.size() - 1))
        startBlock();
    pushStart(place(blocks_.size() - 1, used_));
}

void SegmentStore::append(std::string_view bytes) {
    if (bytes.empty())
        return; // an empty view may hold no address at all
    if (used_ + bytes.size() > sizeOfBlock(blocks_.size() - 1)) {
        // The last segment moves to a fresh block, so that it stays in one piece.
        const std::string_view moving = last();
        if (moving.size() + bytes.size() > blockSize)
            throw std::length_error("segment longer than a block");
        const char* from = moving.data();
        const std::size_t kept = used_ - moving.size();
        startBlock();
        filled_[filled_.size() - 2] = kept;
        std::memcpy(blocks_.back().get(), from, moving.size());
        used_ = moving.size();
        start(count_ - 1) = place(blocks_.size() - 1, 0);
    }
    std::memcpy(blocks_.back().get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    filled_.back() = used_;
}

void SegmentStore::splitLast(std::size_t length) {
    if (length == lastSize())
        return startSegment(); // at the very end: where a new one starts anyway
    reserveStart();
    pushStart(start(count_ - 1) + length);
}

std::string_view SegmentStore::segment(std::size_t index) const {
    const std::uint64_t begin = start(index);
    const std::size_t block = blockOf(begin);
    const std::size_t offset = offsetOf(begin);
    std::size_t end = block + 1 == blocks_.size() ? used_ : filled_[block];
    if (index + 1 < count_ && blockOf(start(index + 1)) == block)
        end = offsetOf(start(index + 1));
    return {blocks_[block].get() + offset, end - offset};
}

} // namespace platform
