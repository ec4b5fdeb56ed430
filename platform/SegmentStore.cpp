#include "platform/SegmentStore.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#ifdef __linux__
#include <sys/mman.h>
#endif
#ifdef _WIN32
#include <malloc.h>
#endif

namespace platform {

namespace {

// A large block is one huge page where the system has them: taking memory a page at a time
// would cost more than copying the text into it. The first block of each kind is small, so
// that a short log holds little.
constexpr std::size_t blockSize = 2u << 20;
constexpr std::size_t firstBlockSize = 64u << 10;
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

void* takeBlock(std::size_t size) {
#ifdef _WIN32
    void* block = ::_aligned_malloc(size, size);
#else
    void* block = std::aligned_alloc(size, size);
#endif
    if (!block)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    if (size == blockSize)
        ::madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}

} // namespace

void SegmentStore::BlockDeleter::operator()(void* block) const {
#ifdef _WIN32
    ::_aligned_free(block);
#else
    std::free(block);
#endif
}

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

void SegmentStore::pushStart(std::uint64_t place) {
    const std::size_t capacity =
        starts_.empty() ? 0 : startsInFirstBlock + (starts_.size() - 1) * startsPerBlock;
    if (count_ == capacity) {
        const std::size_t size = starts_.empty() ? firstBlockSize : blockSize;
        starts_.emplace_back(static_cast<std::uint64_t*>(takeBlock(size)));
    }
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

void SegmentStore::startBlock() {
    blocks_.emplace_back(static_cast<char*>(takeBlock(sizeOfBlock(blocks_.size()))));
    filled_.push_back(0);
    used_ = 0;
}

void SegmentStore::startSegment() {
    // A full block has no place for one more start.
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
    if (length == lastSize())
        return startSegment(); // at the very end: where a new one starts anyway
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
