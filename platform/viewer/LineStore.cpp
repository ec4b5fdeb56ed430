#include "platform/viewer/LineStore.h"

#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace platform {

namespace {

// Continuation bytes that follow no character's first byte are no UTF-8 and begin no character:
// a segment of them is cut once it has grown to so many bytes, the most that the characters a
// segment is cut after take (`segmentLength` and the one after them).
constexpr std::size_t longestSegmentBytes = 4 * (std::size_t(LineStore::segmentLength) + 1);

bool beginsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

std::size_t charactersIn(std::string_view bytes) {
    return std::size_t(std::count_if(bytes.begin(), bytes.end(), beginsCharacter));
}

bool isAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

// The one place where the lines' bytes become text: UTF-8, bytes that are none as the
// replacement character, and a byte order mark kept as the character it is, wherever it stands.
QString decode(std::string_view bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// Where the last character begins, or the end where none begins after the first byte.
std::size_t lastCharacterStart(std::string_view bytes) {
    for (std::size_t at = bytes.size(); at-- > 1;) {
        if (beginsCharacter(bytes[at]))
            return at;
    }
    return bytes.size();
}

// The byte where the character after the first `count` begins; the end where there are fewer.
std::size_t byteAfterCharacters(std::string_view bytes, std::size_t count) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (beginsCharacter(bytes[at]) && count-- == 0)
            return at;
    }
    return bytes.size();
}

// Where the character cluster that holds the character at byte `at` begins, found in the text
// from `bytes`' start, which begins one. Two ASCII characters but CR LF are never one cluster.
// Where the cluster began at the start, `at`: a cluster longer than a segment is cut.
std::size_t clusterStart(std::string_view bytes, std::size_t at) {
    if (at == 0 || at == bytes.size())
        return at;
    if (isAscii(bytes[at - 1]) && isAscii(bytes[at]) &&
        !(bytes[at - 1] == '\r' && bytes[at] == '\n'))
        return at;
    std::size_t next = at + 1;
    while (next < bytes.size() && !beginsCharacter(bytes[next]))
        ++next;
    const QString text = decode(bytes.substr(0, next));
    qsizetype position = text.size() - decode(bytes.substr(at, next - at)).size();
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    clusters.setPosition(position);
    if (clusters.isAtBoundary())
        return at;
    const qsizetype start = clusters.toPreviousBoundary();
    if (start <= 0)
        return at;
    std::size_t byte = at;
    while (position > start) { // back a character at a time to the cluster's first byte
        std::size_t before = byte - 1;
        while (before > 0 && !beginsCharacter(bytes[before]))
            --before;
        position -= decode(bytes.substr(before, byte - before)).size();
        byte = before;
    }
    return byte > 0 ? byte : at;
}

} // namespace

qsizetype LineStore::appendPart(std::string_view utf8, bool endsLine) {
    const qsizetype changed = lineOpen_ ? segmentCount() - 1 : segmentCount();
    cachedBlock_ = -1;
    textLength_ = -1;
    if (!lineOpen_) {
        segments_.startSegment();
        if (endsLine && utf8.size() <= std::size_t(segmentLength)) { // the usual line, whole
            segments_.append(utf8);
            return changed;
        }
        lineOpen_ = true;
        openCharacters_ = 0;
    }
    while (!utf8.empty()) {
        // A segment full of bytes is cut as more come, before its last character begins.
        if (segments_.lastSize() == longestSegmentBytes)
            splitOpenSegment(lastCharacterStart(segments_.last()));
        const std::size_t taken = std::min(utf8.size(), longestSegmentBytes - segments_.lastSize());
        segments_.append(utf8.substr(0, taken));
        openCharacters_ += charactersIn(utf8.substr(0, taken));
        utf8.remove_prefix(taken);
        // Where the segment is cut hangs on the character after the last one it keeps: that
        // one is whole once another has begun.
        while (openCharacters_ > std::size_t(segmentLength) + 1)
            cutOpenSegment();
    }
    if (endsLine) {
        if (openCharacters_ > std::size_t(segmentLength))
            cutOpenSegment();
        lineOpen_ = false;
    }
    return changed;
}

// The open segment keeps its first `segmentLength` characters, or fewer where that would end
// it inside a character cluster; the rest begins the next segment.
void LineStore::cutOpenSegment() {
    const std::string_view open = segments_.last();
    splitOpenSegment(clusterStart(open, byteAfterCharacters(open, segmentLength)));
}

void LineStore::splitOpenSegment(std::size_t length) {
    segments_.splitLast(length);
    continuations_.push_back(segmentCount() - 1);
    openCharacters_ = charactersIn(segments_.last());
    cachedBlock_ = -1;
    textLength_ = -1;
}

QString LineStore::segmentText(qsizetype segment) const {
    return decode(segments_.segment(std::size_t(segment)));
}

bool LineStore::isContinuation(qsizetype segment) const {
    return std::binary_search(continuations_.begin(), continuations_.end(), segment);
}

QString LineStore::text() const {
    QString all;
    for (qsizetype segment = 0; segment < segmentCount(); ++segment) {
        all += segmentText(segment);
        if (endsLine(segment))
            all += QStringLiteral("\r\n");
    }
    return all;
}

std::size_t LineStore::bytesHeld() const {
    return segments_.bytesHeld() + continuations_.capacity() * sizeof(qsizetype) +
           blockOffsets_.capacity() * sizeof(qint64);
}

// Mostly ASCII, whose length is its bytes'.
qint64 LineStore::lengthInText(qsizetype segment) const {
    const std::string_view bytes = segments_.segment(std::size_t(segment));
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), isAscii);
    return (ascii ? qint64(bytes.size()) : decode(bytes).size()) + (endsLine(segment) ? 1 : 0);
}

void LineStore::countOffsetsTo(qsizetype block) const {
    while (qsizetype(blockOffsets_.size()) <= block) {
        const qsizetype next = qsizetype(blockOffsets_.size());
        qint64 offset = next == 0 ? 0 : blockOffsets_.back();
        for (qsizetype segment = (next - 1) * offsetBlock; next > 0 && segment < next * offsetBlock;
             ++segment)
            offset += lengthInText(segment);
        blockOffsets_.push_back(offset);
    }
}

// Where each segment of `block` begins, kept for the block asked for last: a screen reader asks
// about the same few rows again and again, and their segments may be long.
const std::vector<qint64>& LineStore::startsIn(qsizetype block) const {
    if (cachedBlock_ != block) {
        countOffsetsTo(block);
        cachedStarts_.assign(1, blockOffsets_[std::size_t(block)]);
        const qsizetype end = std::min(segmentCount(), (block + 1) * offsetBlock);
        for (qsizetype segment = block * offsetBlock; segment + 1 < end; ++segment)
            cachedStarts_.push_back(cachedStarts_.back() + lengthInText(segment));
        cachedBlock_ = block;
    }
    return cachedStarts_;
}

qint64 LineStore::offsetOf(qsizetype segment) const {
    return startsIn(segment / offsetBlock)[std::size_t(segment % offsetBlock)];
}

qint64 LineStore::textLength() const {
    if (segmentCount() == 0)
        return 0;
    if (textLength_ < 0)
        textLength_ = offsetOf(segmentCount() - 1) + lengthInText(segmentCount() - 1);
    return textLength_;
}

qsizetype LineStore::segmentAt(qint64 offset) const {
    if (segmentCount() == 0)
        return -1;
    countOffsetsTo((segmentCount() - 1) / offsetBlock);
    const auto after = std::upper_bound(blockOffsets_.begin(), blockOffsets_.end(), offset);
    const qsizetype block = std::max<qsizetype>(0, after - blockOffsets_.begin() - 1);
    const std::vector<qint64>& starts = startsIn(block);
    const auto within = std::upper_bound(starts.begin(), starts.end(), offset);
    return block * offsetBlock + std::max<qsizetype>(0, within - starts.begin() - 1);
}

} // namespace platform
