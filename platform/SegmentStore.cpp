#include "platform/SegmentStore.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

namespace {

// A block is one huge page where the system has them: taking memory a page at a time would
// cost more than copying the text into it.
constexpr std::size_t blockSize = 2u << 20;
constexpr int offsetBits = 21;
static_assert(std::size_t(1) << offsetBits == blockSize);
constexpr std::size_t startsPerBlock = blockSize / sizeof(std::uint64_t);

std::uint64_t place(std::size_t block, std::size_t offset) {
    return (std::uint64_t(block) << offsetBits) | offset;
}

std::size_t blockOf(std::uint64_t place) {
    return std::size_t(place >> offsetBits);
}

void* takeBlock() {
    void* block = std::aligned_alloc(blockSize, blockSize);
    if (!block)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(block, blockSize, MADV_HUGEPAGE);
#endif
    return block;
}

} // namespace

void SegmentStore::BlockDeleter::operator()(void* block) const {
    std::free(block);
}

std::size_t SegmentStore::offsetOf(std::uint64_t place) {
    return std::size_t(place & (blockSize - 1));
}

std::uint64_t SegmentStore::start(std::size_t index) const {
    return starts_[index / startsPerBlock][index % startsPerBlock];
}

std::uint64_t& SegmentStore::start(std::size_t index) {
    return starts_[index / startsPerBlock][index % startsPerBlock];
}

void SegmentStore::pushStart(std::uint64_t place) {
    if (count_ == starts_.size() * startsPerBlock)
        starts_.emplace_back(static_cast<std::uint64_t*>(takeBlock()));
    start(count_++) = place;
}

SegmentStore::SegmentStore() = default;
SegmentStore::~SegmentStore() = default;

void SegmentStore::startBlock() {
    blocks_.emplace_back(static_cast<char*>(takeBlock()));
    filled_.push_back(0);
    used_ = 0;
}

void SegmentStore::startSegment() {
    if (blocks_.empty() || used_ == blockSize) // a full block has no place for one more start
        startBlock();
    pushStart(place(blocks_.size() - 1, used_));
}

void SegmentStore::append(std::string_view bytes) {
    if (bytes.empty())
        return; // an empty view may hold no address at all
    if (used_ + bytes.size() > blockSize) {
        // The last segment moves to a fresh block, so that it stays in one piece.
        const std::string_view moving = last();
        if (moving.size() + bytes.size() > blockSize)
            throw std::length_error("segment longer than a block");
        const char* from = moving.data();
        filled_.back() = used_ - moving.size();
        startBlock();
        std::memcpy(blocks_.back().get(), from, moving.size());
        used_ = moving.size();
        start(count_ - 1) = place(blocks_.size() - 1, 0);
    }
    std::memcpy(blocks_.back().get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    filled_.back() = used_;
}

void SegmentStore::splitLast(std::size_t length) {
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
