#include "platform/viewer/SegmentStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::SegmentStore;

constexpr std::size_t firstBlock = SegmentStore::firstBlockBytes;
constexpr std::size_t block = SegmentStore::blockBytes;

// A segment's bytes, told apart from its neighbours' by its number.
std::string bytesOf(std::size_t number, std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char('a' + (number + i) % 26);
    return bytes;
}

void expectSegments(const SegmentStore& store, const std::vector<std::string>& expected) {
    ASSERT_EQ(store.count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(store.segment(i), expected[i]);
    }
}

// Segments whose ends fall at, before and beyond the ends of the first block and of the next,
// each added in parts of the given size.
TEST(SegmentStore, KeepsEachSegmentWholeWhereverItMeetsABlocksEnd) {
    const struct {
        const char* what;
        std::vector<std::size_t> sizes;
        std::size_t part;
    } cases[] = {
        {"the first block filled exactly", {firstBlock / 2, firstBlock / 2, 10}, 4096},
        {"filled exactly by the last of many parts", {firstBlock - 1, 1, 3}, 1},
        {"one byte beyond it: the segment moves", {firstBlock - 100, 101, 5}, 7},
        {"a segment as large as a block", {10, block, 10}, 65536},
        {"the second block filled exactly", {firstBlock, block, 1, block - 1, 2}, 65536},
        {"one byte beyond the second", {firstBlock, block - 2000, 2001, 1}, 2048},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        SegmentStore store;
        std::vector<std::string> expected;
        for (const std::size_t size : each.sizes) {
            expected.push_back(bytesOf(expected.size(), size));
            store.startSegment();
            const std::string_view bytes = expected.back();
            for (std::size_t at = 0; at < size; at += each.part)
                store.append(bytes.substr(at, each.part));
            EXPECT_EQ(store.lastSize(), size);
        }
        expectSegments(store, expected);
    }
}

// The store keeps bytes, not characters: a UTF-8 sequence that arrives in two parts stays one
// sequence, across a cut between segments or a block's end alike.
TEST(SegmentStore, KeepsAUtf8SequenceThatArrivesInPartsAcrossABlocksEnd) {
    const std::string snowman = "\xe2\x98\x83";
    for (const std::size_t before : {firstBlock - 1, firstBlock - 2, firstBlock - 3}) {
        SCOPED_TRACE(before);
        SegmentStore store;
        store.startSegment();
        const std::string filler = bytesOf(0, before - 10);
        store.append(filler);
        store.startSegment();
        store.append("0123456789");
        store.append(snowman.substr(0, 1));
        store.append(snowman.substr(1));
        store.append("tail");
        store.splitLast(10);
        expectSegments(store, {filler, "0123456789", snowman + "tail"});
    }
}

TEST(SegmentStore, EmptyPartsAndSegmentsAndCutsAtEitherEnd) {
    SegmentStore store;
    store.startSegment(); // an empty segment first
    store.startSegment();
    store.append({}); // a view with no address
    store.append("");
    store.append("abc");
    store.splitLast(0); // all of it goes to the next segment
    store.splitLast(3); // nothing goes: a new, empty one starts
    store.append("def");
    expectSegments(store, {"", "", "abc", "def"});
    EXPECT_EQ(store.last(), "def");
}

// A segment cut at the very last byte of a full block: the next segment must start in a new
// block and the cut one keep its end.
TEST(SegmentStore, ACutAtTheEndOfAFullBlockStartsTheNextSegmentInANewBlock) {
    for (const std::size_t size : {firstBlock, block}) {
        SCOPED_TRACE(size);
        SegmentStore store;
        store.startSegment();
        const std::string first = bytesOf(0, firstBlock);
        store.append(first);
        const std::string full = bytesOf(1, size);
        store.startSegment();
        store.append(full); // the second block's first 64 KiB, or the whole of it
        store.splitLast(full.size());
        store.append("next");
        store.splitLast(2);
        expectSegments(store, {first, full, "ne", "xt"});
    }
}

// The index of starts is kept in blocks too, the first of them small: every segment is found
// again across their ends.
TEST(SegmentStore, FindsEverySegmentAcrossTheIndexsBlocks) {
    const std::size_t startsInFirst = firstBlock / sizeof(std::uint64_t);
    const std::size_t startsInNext = block / sizeof(std::uint64_t);
    const std::size_t count = startsInFirst + startsInNext + 10;
    SegmentStore store;
    for (std::size_t i = 0; i < count; ++i) {
        store.startSegment();
        store.append(std::to_string(i));
    }
    ASSERT_EQ(store.count(), count);
    for (const std::size_t i :
         {std::size_t(0), startsInFirst - 1, startsInFirst, startsInFirst + startsInNext - 1,
          startsInFirst + startsInNext, count - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store.segment(i), std::to_string(i));
    }
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(store.segment(i), std::to_string(i));
}

// A short text holds little; a long one its own size and the index of its segments, with at
// most a block of each kind not yet filled.
TEST(SegmentStore, HoldsLittleForAShortTextAndCloseToItsSizeForALongOne) {
    SegmentStore store;
    store.startSegment();
    store.append("3/9/98    Ann    52.00 wpm");
    EXPECT_LE(store.bytesHeld(), 2 * firstBlock);

    const std::size_t segments = 20000;
    const std::string line = bytesOf(0, 1000);
    for (std::size_t i = 0; i < segments; ++i) {
        store.startSegment();
        store.append(line);
    }
    const double text = double(segments * line.size());
    const double index = double(segments * sizeof(std::uint64_t));
    EXPECT_LT(double(store.bytesHeld()), text * 1.001 + index + 2.0 * block + 2.0 * firstBlock);
}

} // namespace
