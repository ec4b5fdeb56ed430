#include "SegmentOracle.h"
#include "platform/viewer/LineStore.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::LineStore;
constexpr int limit = LineStore::segmentLength;

void appendInParts(LineStore& lines, const std::string& line, std::size_t partSize) {
    if (partSize == 0)
        return void(lines.appendPart(line, true));
    for (std::size_t at = 0; at < line.size(); at += partSize)
        lines.appendPart(std::string_view(line).substr(at, partSize), false);
    lines.appendPart({}, true);
}

QStringList segmentsIn(const LineStore& lines) {
    QStringList segments;
    for (qsizetype segment = 0; segment < lines.segmentCount(); ++segment)
        segments.append(lines.segmentText(segment));
    return segments;
}

// A line of up to the limit is one segment; a longer one is cut every `limit` characters, at the
// start of the character cluster a cut would fall in: a letter and its marks, a flag (two regional
// indicators), an emoji joined to the next. The same however its parts come.
TEST(LineStore, CutsALongLineEveryLimitOfCharactersWhereACharacterClusterBegins) {
    const std::string flag = "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa"; // two regional indicators
    const std::string mark = "\xcc\x81";                         // a combining acute accent
    const std::string joined = "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7"; // woman ZWJ girl
    const struct {
        const char* what;
        std::string line;
    } cases[] = {
        {"as long as the limit", std::string(limit, 'x')},
        {"a character longer", std::string(limit + 1, 'x')},
        {"letters without a space", std::string(3 * limit + 17, 'x')},
        {"words", repeated("word ", 5000)},
        {"three bytes a character", repeated("\xe5\xb1\xb1", 20000)},
        {"four bytes, two UTF-16 units", repeated("\xf0\x9f\x98\x80", 9000)},
        {"a mark on the letter after the limit", std::string(limit, 'x') + mark + "y"},
        {"marks running over the limit",
         std::string(limit - 3, 'x') + "e" + repeated(mark, 10) + "z"},
        {"flags over the limit", "a" + repeated(flag, 5000)},
        {"flags with a letter before each", repeated("a" + flag, 5000)},
        {"emoji joined across the limit", std::string(limit - 2, 'x') + joined + joined},
        {"a cluster longer than a segment", "e" + repeated(mark, limit + 500) + " tail"},
        {"CR LF inside the line", std::string(limit - 1, 'x') + "\r\n" + "y"},
        {"a cluster longer than a segment joined on past it",
         "\xf0\x9f\x91\xa9" + repeated(mark, limit + 100) + joined + repeated(mark, 9000)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const QStringList expected = segmentsOf(QString::fromStdString(each.line));
        for (const std::size_t partSize : {std::size_t(0), std::size_t(1), std::size_t(5),
                                           std::size_t(4096), std::size_t(1) << 20}) {
            SCOPED_TRACE(partSize);
            LineStore lines;
            appendInParts(lines, each.line, partSize);
            lines.appendPart("after", true);
            ASSERT_EQ(lines.lineCount(), 2);
            EXPECT_EQ(segmentsIn(lines), expected + QStringList{QStringLiteral("after")});
            for (qsizetype segment = 0; segment + 1 < expected.size(); ++segment)
                EXPECT_TRUE(lines.isContinuation(segment + 1));
        }
    }
}

// Bytes that are no UTF-8 begin no character: a run of them is still cut into segments of a
// bounded size, before a character that may follow, never into an empty one, and the text reads
// them as replacement characters.
TEST(LineStore, KeepsSegmentsBoundedWhereTheBytesAreNoUtf8) {
    constexpr std::size_t full = 4 * (limit + 1); // bytes of a segment at the most
    const struct {
        const char* what;
        std::string line;
        QString text;
    } cases[] = {
        {"a megabyte of them", "a" + std::string(1u << 20, '\x80'),
         u'a' + QString((1 << 20), QChar::ReplacementCharacter)},
        {"as many as a segment holds", std::string(full, '\x80'),
         QString(full, QChar::ReplacementCharacter)},
        {"a character after them, across the segment's end",
         std::string(full - 2, '\x80') + "\xe2\x82\xac", // the euro sign
         QString(full - 2, QChar::ReplacementCharacter) + QChar(0x20AC)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        for (const std::size_t partSize : {std::size_t(4096), std::size_t(1)}) {
            SCOPED_TRACE(partSize);
            LineStore lines;
            appendInParts(lines, each.line, partSize);
            EXPECT_EQ(lines.lineCount(), 1);
            for (qsizetype segment = 0; segment < lines.segmentCount(); ++segment) {
                const qsizetype size = lines.segmentText(segment).size();
                ASSERT_LE(size, qsizetype(full)) << "segment " << segment;
                ASSERT_GT(size, 0) << "segment " << segment;
            }
            EXPECT_TRUE(lines.text() == each.text + QStringLiteral("\r\n"));
        }
    }
}

// A screen reader's offsets: each line and a line feed, counted in UTF-16 code units, over lines
// of one segment and of several, ASCII or not, and bytes that are no UTF-8.
TEST(LineStore, CountsTheReadersOffsetsOverEverySegment) {
    LineStore lines;
    for (int i = 0; i < 300; ++i)
        lines.appendPart("line " + std::to_string(i), true);
    lines.appendPart(repeated("\xe5\xb1\xb1\xf0\x9f\x98\x80 ", 5000), true);
    lines.appendPart("", true);
    lines.appendPart("caf\xc3\xa9 \xff\xfe", true);
    for (int i = 0; i < 300; ++i)
        lines.appendPart(std::string(i * 50, 'z'), true);
    QString expected = lines.text();
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ASSERT_EQ(lines.textLength(), expected.size());
    qint64 offset = 0;
    for (qsizetype segment = 0; segment < lines.segmentCount(); ++segment) {
        SCOPED_TRACE(segment);
        ASSERT_EQ(lines.offsetOf(segment), offset);
        ASSERT_EQ(lines.segmentAt(offset), segment);
        const QString text = lines.segmentText(segment);
        ASSERT_EQ(expected.mid(offset, text.size()), text);
        offset += text.size() + (lines.endsLine(segment) ? 1 : 0);
        if (text.size() > 1) {
            ASSERT_EQ(lines.segmentAt(offset - 1), segment);
        }
    }
    EXPECT_EQ(lines.segmentAt(offset + 100), lines.segmentCount() - 1);
}

} // namespace
