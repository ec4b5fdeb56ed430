#include "platform/LineView.h"
#include "support/ModalBox.h"
#include "support/Patience.h"
#include "support/Printers.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

class LineViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(425, 273);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, support::patienceMs));
    }

    void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    platform::LineView view;
};

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// However long a line, and however it arrives, it is kept whole: no character is split where a
// long line is laid out in parts.
TEST_F(LineViewTest, KeepsEveryLineWholeHoweverLongAndInWhateverPartsItCame) {
    const std::vector<std::string> lines = {
        "",
        "3/9/98    Ann    52.00 wpm",
        std::string(2048, 'a'),
        std::string(2049, 'b'),
        std::string(100000, 'c'),
        repeated("word ", 3000),
        repeated("\xc3\xa9", 3000),         // two bytes a character
        repeated("\xe5\xb1\xb1", 2000),     // three
        repeated("x\xf0\x9f\x98\x80", 900), // four, out of step with the parts' length
    };
    QString expected;
    for (const auto& line : lines)
        expected += QString::fromStdString(line) + QStringLiteral("\r\n");

    for (const std::size_t partSize :
         {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(4096)}) {
        SCOPED_TRACE(partSize);
        platform::LineView fresh;
        for (const auto& line : lines) {
            if (partSize == 0) {
                fresh.appendLine(line);
                continue;
            }
            for (std::size_t at = 0; at < line.size(); at += partSize)
                fresh.appendPart(std::string_view(line).substr(at, partSize), false);
            fresh.appendPart({}, true);
        }
        EXPECT_EQ(fresh.lineCount(), qsizetype(lines.size()));
        EXPECT_TRUE(fresh.text() == expected);
    }
}

TEST_F(LineViewTest, StaysAtItsLastLineUntilScrolledAndScrollsByRowsAndPages) {
    for (int i = 0; i < 200; ++i)
        view.appendLine("line " + std::to_string(i));
    settle();
    QScrollBar* bar = view.verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(view.linesInView().last, 199);

    // New lines keep it at the end; scrolled away, it stays where it was.
    view.appendLine("line 200");
    settle();
    EXPECT_EQ(view.linesInView().last, 200);
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.linesInView().first, 0);
    EXPECT_EQ(bar->value(), 0);
    view.appendLine("line 201");
    settle();
    EXPECT_EQ(view.linesInView().first, 0);

    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.linesInView().first, 1);
    const auto before = view.linesInView();
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_GT(view.linesInView().first, before.first + 5);
    EXPECT_LE(view.linesInView().first, before.last); // a page keeps a line in sight
    const qsizetype afterPage = view.linesInView().first;
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(view.linesInView().first, afterPage - 1);
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.linesInView().last, 201);
    QTest::keyClick(&view, Qt::Key_Down); // nothing lies beyond the end
    EXPECT_EQ(view.linesInView().last, 201);
    bar->setValue(50); // dragged: the bar counts lines
    EXPECT_EQ(view.linesInView().first, 50);
}

// Lines longer than the store's blocks, whose parts fill a block to its last byte.
TEST_F(LineViewTest, KeepsLinesLongerThanTheStoresBlocksWhole) {
    for (const char filler : {' ', 'd'}) {
        SCOPED_TRACE(filler);
        const std::string line(5u << 20, filler);
        platform::LineView fresh;
        for (std::size_t at = 0; at < line.size(); at += 64 * 1024)
            fresh.appendPart(std::string_view(line).substr(at, 64 * 1024), false);
        fresh.appendPart({}, true);
        fresh.appendLine("after");
        EXPECT_EQ(fresh.lineCount(), 2);
        EXPECT_TRUE(fresh.text() == QString::fromStdString(line) + QStringLiteral("\r\nafter\r\n"));
    }
}

TEST_F(LineViewTest, AWidthThatTakesRowsAwayKeepsTheViewOnItsLine) {
    view.resize(200, 273);
    view.appendLine(repeated("word ", 300));
    view.appendLine("after");
    settle();
    QTest::keyClick(&view, Qt::Key_Home);
    for (int row = 0; row < 8; ++row)
        QTest::keyClick(&view, Qt::Key_Down);
    view.resize(2000, 273); // the long line now takes two rows
    settle();
    EXPECT_EQ(view.linesInView().first, 0);
    EXPECT_EQ(view.linesInView().last, 1);
}

// A screen reader reads the line at the caret, which stands at the top row in view: each key
// that scrolls moves it to the line now at the top, whose text it then reads.
TEST_F(LineViewTest, AScreenReadersCaretFollowsTheTopLineInView) {
    for (int i = 0; i < 200; ++i)
        view.appendLine("line " + std::to_string(i));
    settle();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().readOnly);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    const QString all = text->text(0, text->characterCount());
    EXPECT_TRUE(all.startsWith(QStringLiteral("line 0\nline 1\n")));
    EXPECT_TRUE(all.endsWith(QStringLiteral("line 198\nline 199"))) << all.toStdString();

    const auto lineAtCaret = [&] {
        int start = 0;
        int end = 0;
        return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
            .trimmed();
    };
    const auto topLine = [&] { return QStringLiteral("line %1").arg(view.linesInView().first); };
    EXPECT_EQ(lineAtCaret(), topLine()); // at the end, where the box opens
    const struct {
        Qt::Key key;
        const char* line; // at the top, and so at the caret
    } steps[] = {
        {Qt::Key_Home, "line 0"}, {Qt::Key_Down, "line 1"},    {Qt::Key_Down, "line 2"},
        {Qt::Key_Up, "line 1"},   {Qt::Key_PageDown, nullptr}, {Qt::Key_PageUp, "line 1"},
        {Qt::Key_End, nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::unique_ptr<char[]>(QTest::toString(step.key)).get());
        const int before = text->cursorPosition();
        QTest::keyClick(&view, step.key);
        EXPECT_NE(text->cursorPosition(), before);
        EXPECT_EQ(lineAtCaret(), step.line ? QString::fromLatin1(step.line) : topLine());
        EXPECT_EQ(text->text(text->cursorPosition(), text->cursorPosition() + 5),
                  QStringLiteral("line "));
    }
}

// Within a line that wraps over many rows and is kept in several segments, the caret goes row
// by row, and the line at the caret is the whole line.
TEST_F(LineViewTest, AScreenReadersCaretGoesRowByRowThroughALongLine) {
    const std::string longLine = repeated("word ", 1000); // past one segment
    view.appendLine(longLine);
    view.appendLine("short");
    settle();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(text->cursorPosition(), 0);
    int previous = 0;
    for (int row = 1; row <= 3; ++row) {
        QTest::keyClick(&view, Qt::Key_Down);
        EXPECT_GT(text->cursorPosition(), previous);
        previous = text->cursorPosition();
        int start = -1;
        int end = -1;
        const QString line = text->textAtOffset(previous, QAccessible::LineBoundary, &start, &end);
        EXPECT_EQ(line, QString::fromStdString(longLine) + u'\n');
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, int(longLine.size()) + 1);
    }
    EXPECT_EQ(text->text(int(longLine.size()) + 1, text->characterCount()),
              QStringLiteral("short"));
}

// A line too long for one row wraps at the box's width, over as many rows as it takes.
TEST_F(LineViewTest, WrapsALongLineAtTheBoxsWidth) {
    view.appendLine(repeated("word ", 600));
    for (int i = 0; i < 5; ++i)
        view.appendLine("short");
    settle();
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.linesInView().first, 0);
    EXPECT_EQ(view.linesInView().last, 0); // the one line fills the box
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.linesInView().last, 5);
    EXPECT_EQ(view.linesInView().first, 0); // its last rows are in view above the short lines
}

// Filled between events, the box takes keys while lines come; a slice that runs out of memory
// ends the filling in the system's words, and the lines added stay, the last one in view.
TEST_F(LineViewTest, FillsBetweenEventsUntilTheLinesEndOrMemoryRunsOut) {
    qsizetype added = 0;
    bool runOut = false;
    view.fillInSlices([&] {
        for (int i = 0; i < 100; ++i)
            view.appendLine("line " + std::to_string(added++));
        if (runOut)
            throw std::bad_alloc();
        return true;
    });
    EXPECT_TRUE(view.isFilling());
    EXPECT_EQ(view.lineCount(), 0);
    QCoreApplication::processEvents();
    EXPECT_GE(view.lineCount(), 100);
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.linesInView().first, 0);
    QTest::keyClick(&view, Qt::Key_End);

    runOut = true;
    const auto seen = support::meetModalBox(
        [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isFilling(); }, support::patienceMs));
        },
        support::pressKey(Qt::Key_Return));
    EXPECT_EQ(seen.text, QStringLiteral("Out of memory."));
    EXPECT_EQ(view.lineCount(), added);
    settle();
    EXPECT_EQ(view.linesInView().last, added - 1);

    // A filling that ends by itself shows no box.
    int slices = 0;
    view.fillInSlices([&] { return ++slices < 3; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isFilling(); }, support::patienceMs));
    EXPECT_EQ(slices, 3);
}

// The rows of one layout of the whole line at `width`: what the box's rows must be.
QStringList rowsOfOneLayout(const QString& line, const QFont& font, qreal width) {
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList rows;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(width);
        rows.append(line.mid(row.textStart(), row.textLength()));
    }
    layout.endLayout();
    return rows;
}

// Shows the box at `size` with the line "before" and `line`, which comes in parts of 4 KB.
void showAfterALine(platform::LineView& view, QSize size, const std::string& line) {
    view.resize(size);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, support::patienceMs));
    view.appendLine("before");
    for (std::size_t at = 0; at < line.size(); at += 4096)
        view.appendPart(std::string_view(line).substr(at, 4096), false);
    view.appendPart({}, true);
}

// A long line is kept in segments; its rows still end only where they would in one layout of
// the whole line, where spaces stand near the segments' ends and where none do.
TEST_F(LineViewTest, ALongLinesRowsEndWhereOneLayoutOfTheWholeLineEndsThem) {
    const std::vector<std::string> lines = {
        std::string(20000, 'x'),
        repeated("\xe5\xb1\xb1", 7000), // CJK: a break may come after every character
        repeated("word ", 4000),
        repeated("abcdefghijklmnopqrstuvwxyz0123456789 ", 600),
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.substr(0, 12));
        platform::LineView fresh;
        // Tall enough for every row at once.
        ASSERT_NO_FATAL_FAILURE(showAfterALine(fresh, {425, 16000}, line));
        fresh.appendLine("after");
        QTest::keyClick(&fresh, Qt::Key_Home);
        // The text's width: the box's less its margins of 4.
        const qreal width = fresh.viewport()->width() - 8;
        const QStringList expected =
            QStringList{QStringLiteral("before")} +
            rowsOfOneLayout(QString::fromStdString(line), fresh.font(), width) +
            QStringList{QStringLiteral("after")};
        const QStringList shown = fresh.rowsInView();
        ASSERT_EQ(shown.size(), expected.size());
        for (qsizetype row = 0; row < shown.size(); ++row)
            ASSERT_EQ(shown[row], expected[row]) << "row " << row;
    }
}

// Where a segment ends, its last letter is drawn kerned with the first of the next ("Y" before
// "A" a little narrower): whether it still fits on its row is decided as in one layout of the
// whole line, at every width.
TEST_F(LineViewTest, ALetterWhereASegmentEndsFitsOnItsRowAsInOneLayoutOfTheLine) {
    std::string line = repeated("WAVY", 1000);
    line[2046] = 'Y'; // no space to cut after: the first segment ends with its 2,047th letter
    line[2047] = 'A';
    for (int width = 150; width < 250; ++width) {
        SCOPED_TRACE(width);
        platform::LineView fresh;
        ASSERT_NO_FATAL_FAILURE(showAfterALine(fresh, {width, 16000}, line));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fresh.isLayingOut(); }, support::patienceMs));
        QTest::keyClick(&fresh, Qt::Key_Home);
        const QStringList expected = QStringList{QStringLiteral("before")} +
                                     rowsOfOneLayout(QString::fromStdString(line), fresh.font(),
                                                     fresh.viewport()->width() - 8);
        ASSERT_EQ(fresh.rowsInView(), expected);
    }
}

// The height of one layout of `line` at `width`.
qreal heightOfOneLayout(const QString& line, const QFont& font, qreal width) {
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(width);
        height += row.height();
    }
    layout.endLayout();
    return height;
}

// A row with a character of a fallback font (a CJK one) may be taller than one without, so a line
// may be taller at the box's full width than beside the scroll bar, where its characters fall
// into other rows. In a box of the height between, the bar comes and stays: the box is laid out
// once and for all, and shows the line whole.
TEST_F(LineViewTest, AScrollBarBesideWhichTheLinesFitStays) {
    platform::LineView fresh;
    fresh.resize(425, 273);
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh, support::patienceMs));
    const int fullWidth = fresh.viewport()->width();
    fresh.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int besideTheBar = fresh.viewport()->width();
    fresh.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ASSERT_LT(besideTheBar, fullWidth);
    QString line;
    qreal fits = 0;
    // CJK, Devanagari, an emoji: characters that the box's own font may lack.
    for (const QString& tall :
         {QStringLiteral("\u5c71"), QStringLiteral("\u0915"), QStringLiteral("\U0001F600")}) {
        for (int before = 1; before < 40 && fits == 0; ++before) {
            for (int between = 0; between < 8 && fits == 0; ++between) {
                line = QStringLiteral("word ").repeated(before) + tall + u' ' +
                       QStringLiteral("word ").repeated(between) + tall + u' ' +
                       QStringLiteral("word ").repeated(20);
                const qreal full = heightOfOneLayout(line, fresh.font(), fullWidth - 8);
                const qreal beside = heightOfOneLayout(line, fresh.font(), besideTheBar - 8);
                if (full > beside)
                    fits = beside;
            }
        }
    }
    if (fits == 0)
        GTEST_SKIP() << "every row here is as tall as the next: no fallback font of other height";
    fresh.resize(425, fresh.height() - fresh.viewport()->height() + int(fits) + 8);
    fresh.appendLine(line.toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fresh.isLayingOut(); }, support::patienceMs));
    EXPECT_TRUE(fresh.verticalScrollBar()->isVisible());
    EXPECT_EQ(fresh.rowsInView(), rowsOfOneLayout(line, fresh.font(), besideTheBar - 8));
}

// A row may take in whole segments: a run of spaces (they hang at a row's end), a letter with
// combining marks (one character cluster, of no width), letters in a box wider than a segment.
// It goes on into the segments after it as one layout of the line would have it; from the line's
// top, and from a row pressed down to, where the segments in between show no row of their own.
TEST_F(LineViewTest, ARowThatTakesInWholeSegmentsEndsWhereOneLayoutOfTheLineEndsIt) {
    const struct {
        const char* what;
        std::string line;
        int width;
    } cases[] = {
        {"spaces over three segments", "a" + std::string(6000, ' ') + "b c", 425},
        {"spaces over two segments", "a" + std::string(3000, ' ') + "b", 425},
        {"combining marks", "e" + repeated("\xcc\x81", 3000) + " word", 425},
        {"a box wider than a segment", repeated("abcdefghij", 1000), 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::LineView fresh;
        ASSERT_NO_FATAL_FAILURE(showAfterALine(fresh, {c.width, 273}, c.line));
        QStringList after;
        for (int i = 0; i < 40; ++i) { // more than the box shows
            after.append(QStringLiteral("after %1").arg(i));
            fresh.appendLine(after.last().toStdString());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fresh.isLayingOut(); }, support::patienceMs));
        QTest::keyClick(&fresh, Qt::Key_Home);
        const QStringList expected = QStringList{QStringLiteral("before")} +
                                     rowsOfOneLayout(QString::fromStdString(c.line), fresh.font(),
                                                     fresh.viewport()->width() - 8) +
                                     after;
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(&fresh)->textInterface();
        const auto rowsFrom = [&](qsizetype row) { // and a screen reader's caret at the top row
            const QStringList shown = fresh.rowsInView();
            EXPECT_EQ(shown, expected.mid(row, shown.size())) << "from row " << row;
            const int caret = text->cursorPosition();
            EXPECT_EQ(text->text(caret, caret + int(shown[0].size())), shown[0]) << "row " << row;
        };
        rowsFrom(0);
        for (qsizetype row = 1; row < 8; ++row) {
            QTest::keyClick(&fresh, Qt::Key_Down);
            rowsFrom(row);
        }
        for (qsizetype row = 6; row >= 0; --row) {
            QTest::keyClick(&fresh, Qt::Key_Up);
            rowsFrom(row);
        }
    }
}

// Rows of a layout, each with where the reader's text of it begins.
using RowStarts = std::vector<std::pair<int, QString>>;

// The rows of one layout of `line` after a line "before": where the reader's text of each
// begins (the caret stands there when the row is at the top), with its text.
RowStarts rowStartsOfOneLayout(const QString& line, const QFont& font, qreal width) {
    RowStarts rows;
    int start = int(QStringLiteral("before\n").size());
    for (const QString& row : rowsOfOneLayout(line, font, width)) {
        rows.emplace_back(start, row);
        start += int(row.size());
    }
    return rows;
}

// The rows of one layout from the reader's caret on, as many as `count`: what the box must show
// from its top row.
QStringList rowsAtTheCaret(platform::LineView& view, const RowStarts& rows, qsizetype count) {
    const int caret =
        QAccessible::queryAccessibleInterface(&view)->textInterface()->cursorPosition();
    auto at =
        std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first == caret; });
    QStringList from;
    for (; at != rows.end() && from.size() < count; ++at)
        from.append(at->second);
    return from;
}

// Far into a line of many segments, the rows before a place are worked out between events; once
// they are, the rows shown there are those of one layout of the whole line: at its end, where
// the box opens, and wherever the bar is dragged to in a box just opened.
TEST_F(LineViewTest, DeepInAHugeLineTheRowsEndWhereOneLayoutOfTheWholeLineEndsThem) {
    const std::vector<std::string> lines = {
        repeated("abcdefghijklmnopqrstuvwxyz0123456789", 4200), // no space: rows end anywhere
        repeated("a few words ", 15000),
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.substr(0, 12));
        RowStarts expected;
        for (const int dragged : {-1, 40, 55, 70}) { // the end, or the segment dragged to
            SCOPED_TRACE(dragged);
            platform::LineView fresh;
            ASSERT_NO_FATAL_FAILURE(showAfterALine(fresh, {425, 273}, line));
            if (dragged >= 0) {
                fresh.linesInView(); // the bar's range
                fresh.verticalScrollBar()->setValue(dragged);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !fresh.isLayingOut(); }, support::patienceMs));
            if (expected.empty()) // at the width the scroll bar leaves
                expected = rowStartsOfOneLayout(QString::fromStdString(line), fresh.font(),
                                                fresh.viewport()->width() - 8);
            const QStringList shown = fresh.rowsInView();
            const QStringList wanted = rowsAtTheCaret(fresh, expected, shown.size());
            ASSERT_GE(shown.size(), 8);
            ASSERT_FALSE(wanted.empty()) << "the top row begins where one layout begins none";
            if (dragged < 0) {
                ASSERT_EQ(wanted.size(), shown.size()); // the line's last rows
            }
            for (qsizetype row = 0; row < 8; ++row)
                ASSERT_EQ(shown[row], wanted[row]) << "row " << row;
        }
    }
}

// Once the box is laid out, its top 8 rows are those of `rows`, one layout of the line, from the
// reader's caret on: the top row begins where a row of one layout begins.
void expectTopRowsOfOneLayout(platform::LineView& view, const RowStarts& rows) {
    constexpr qsizetype count = 8;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isLayingOut(); }, support::patienceMs));
    const QStringList shown = view.rowsInView();
    const QStringList wanted = rowsAtTheCaret(view, rows, count);
    ASSERT_EQ(wanted.size(), count) << "the top row begins where one layout begins none";
    for (qsizetype row = 0; row < count; ++row)
        ASSERT_EQ(shown[row], wanted[row]) << "row " << row;
}

constexpr int segmentLength = 2047;

// The first segment from `first` on of `line` (after a line "before"; segments of 2047 letters,
// where no space stands to cut after) that laid out alone takes more rows than begin in it in
// `rows`, one layout of the line; with how many it takes. {0, 0} where none does.
std::pair<int, qsizetype> segmentShowingMoreRowsAlone(const std::string& line,
                                                      const RowStarts& rows, int first,
                                                      const QFont& font, qreal width) {
    const auto rowsBefore = [&](int offset) { // that begin at or before `offset` of the line
        return std::partition_point(rows.begin(), rows.end(),
                                    [&](const auto& row) { return row.first - 7 <= offset; }) -
               rows.begin();
    };
    for (int segment = first; segment * segmentLength < int(line.size()); ++segment) {
        const int begin = (segment - 1) * segmentLength;
        const qsizetype rowsAlone =
            rowsOfOneLayout(QString::fromStdString(line.substr(begin, segmentLength)), font, width)
                .size();
        if (rowsBefore(begin + segmentLength - 1) - rowsBefore(begin - 1) < rowsAlone)
            return {segment, rowsAlone};
    }
    return {0, 0};
}

// Laid out anew once the rows before it are worked out, a segment may show a row fewer than it
// did begun afresh: the top row stays a row of the line, also where more segments are laid out
// than are kept (a box so tall that its last top is found hundreds of short lines up).
TEST_F(LineViewTest, ATopRowBegunAfreshStaysARowOfTheLineOnceTheRowsBeforeAreWorkedOut) {
    const std::string line = repeated("abcdefghijklmnopqrstuvwxyz0123456789", 6000);
    platform::LineView fresh;
    ASSERT_NO_FATAL_FAILURE(showAfterALine(fresh, {425, 12000}, line));
    for (int i = 0; i < 2000; ++i)
        fresh.appendLine("after " + std::to_string(i));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fresh.isLayingOut(); }, support::patienceMs));
    const qreal width = fresh.viewport()->width() - 8;
    const auto expected = rowStartsOfOneLayout(QString::fromStdString(line), fresh.font(), width);
    const auto [segment, rowsAlone] =
        segmentShowingMoreRowsAlone(line, expected, 40, fresh.font(), width);
    ASSERT_GT(segment, 0);
    fresh.verticalScrollBar()->setValue(segment);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&fresh)->textInterface();
    ASSERT_EQ(text->cursorPosition(), 7 + (segment - 1) * segmentLength); // begun afresh
    for (qsizetype row = 1; row < rowsAlone; ++row)
        QTest::keyClick(&fresh, Qt::Key_Down); // to its last row
    // Lines keep coming: each time, the box's last top is found anew.
    for (int more = 0; more < 1000 && fresh.isLayingOut(); ++more) {
        fresh.appendLine("more");
        QCoreApplication::processEvents();
    }
    ASSERT_NO_FATAL_FAILURE(expectTopRowsOfOneLayout(fresh, expected));
}

// A last line that grows is laid out anew, and with it, finding the box's last top may work out
// the rows before a top that was begun afresh: at whatever point the work between events stands,
// the top row stays a row of the line.
TEST_F(LineViewTest, TheTopRowStaysARowOfTheLineWhileTheLastLineGrows) {
    const std::string line = repeated("abcdefghijklmnopqrstuvwxyz0123456789", 2350); // 42 segments
    for (int turns = 0; turns < 4; ++turns) { // of the event loop before the line grows
        SCOPED_TRACE(turns);
        platform::LineView fresh;
        fresh.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // the width stays as it is
        fresh.resize(425, 273);
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh, support::patienceMs));
        fresh.appendLine("before");
        for (std::size_t at = 0; at < line.size(); at += 4096)
            fresh.appendPart(std::string_view(line).substr(at, 4096), false); // it goes on
        fresh.rowsInView();
        const qreal width = fresh.viewport()->width() - 8;
        const auto expected =
            rowStartsOfOneLayout(QString::fromStdString(line + "x"), fresh.font(), width);
        const auto [segment, rowsAlone] =
            segmentShowingMoreRowsAlone(line, expected, 36, fresh.font(), width);
        ASSERT_GT(segment, 0);
        fresh.verticalScrollBar()->setValue(segment);
        for (qsizetype row = 1; row < rowsAlone; ++row)
            QTest::keyClick(&fresh, Qt::Key_Down); // to its last row
        for (int turn = 0; turn < turns; ++turn)
            QCoreApplication::processEvents();
        fresh.appendPart("x", false);
        const QStringList shown = fresh.rowsInView();
        EXPECT_EQ(fresh.rowsInView(), shown) << "the rows shown changed without a cause";
        ASSERT_NO_FATAL_FAILURE(expectTopRowsOfOneLayout(fresh, expected));
    }
}

// A byte order mark is a character like any other, also where a segment of a long line begins.
TEST_F(LineViewTest, AByteOrderMarkWhereASegmentBeginsIsKept) {
    const std::string line = std::string(2047, 'a') + "\xef\xbb\xbf" + "b";
    view.appendLine(line);
    settle();
    const QString expected = QString(2047, u'a') + QChar(0xFEFF) + u'b';
    EXPECT_EQ(view.text().right(4), expected.right(2) + QStringLiteral("\r\n"));
    EXPECT_EQ(view.text().size(), expected.size() + 2);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text(0, text->characterCount()).endsWith(QChar(0xFEFF) + u'b'));
}

} // namespace
