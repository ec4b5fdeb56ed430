#pragma once

#include "platform/viewer/SegmentStore.h"

#include <QString>

#include <string_view>
#include <vector>

namespace platform {

// Text lines, as many and as long as a file may hold, kept as their UTF-8 bytes. A line of up to
// `segmentLength` characters is one segment; a longer one is cut into segments of
// `segmentLength` characters, each cut moved back to where a character cluster (a letter and its
// marks, a flag, an emoji sequence) begins in the segment's own text. A cluster as long as a
// segment is cut where the segment is full; so is a run of bytes that are no UTF-8, as long in
// bytes as the most that a segment's characters take.
class LineStore {
public:
    static constexpr int segmentLength = 8192;

    // Adds the next part of the last line, as UTF-8 (bytes that are no UTF-8 read as the
    // replacement character); `endsLine` closes the line, so that the next part begins another.
    // Returns the first segment whose text is new or changed.
    qsizetype appendPart(std::string_view utf8, bool endsLine);

    qsizetype segmentCount() const { return qsizetype(segments_.count()); }
    qsizetype lineCount() const { return segmentCount() - qsizetype(continuations_.size()); }
    QString segmentText(qsizetype segment) const;
    // Whether the segment goes on the line of the one before it.
    bool isContinuation(qsizetype segment) const;
    bool endsLine(qsizetype segment) const { return !isContinuation(segment + 1); }
    // Every line followed by a line break (carriage return, line feed), as a text box gives it.
    QString text() const;
    // The memory the lines take: their bytes and the indexes of their segments.
    std::size_t bytesHeld() const;

    // The same text with a line feed after each line, in UTF-16 code units, as a screen reader
    // reads it: its length, where a segment begins in it, and the segment that holds an offset
    // (the last one for an offset past the end).
    qint64 textLength() const;
    qint64 offsetOf(qsizetype segment) const;
    qsizetype segmentAt(qint64 offset) const;

private:
    void cutOpenSegment();
    void splitOpenSegment(std::size_t length);
    qint64 lengthInText(qsizetype segment) const;
    void countOffsetsTo(qsizetype block) const;
    const std::vector<qint64>& startsIn(qsizetype block) const;

    SegmentStore segments_;
    std::vector<qsizetype> continuations_; // the segments that go on a line, ascending
    bool lineOpen_ = false;
    std::size_t openCharacters_ = 0; // those begun in the last segment of an open line
    // Where every `offsetBlock`-th segment begins in the reader's text, worked out when first
    // asked: those of a block follow from segments that no longer change.
    static constexpr qsizetype offsetBlock = 64;
    mutable std::vector<qint64> blockOffsets_;
    mutable qsizetype cachedBlock_ = -1;
    mutable std::vector<qint64> cachedStarts_;
    mutable qint64 textLength_ = -1; // kept with the cached block: a reader asks for both at once
};

} // namespace platform
