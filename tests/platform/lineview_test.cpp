#include "SegmentOracle.h"
#include "platform/viewer/LineView.h"
#include "support/LineViewReading.h"
#include "support/ModalBox.h"
#include "support/Patience.h"
#include "support/Printers.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using support::lineAtCaret;
using support::linesInView;
using support::rowAtCaret;
using support::rowsInView;

class LineViewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(show(view, {425, 273})); }

    static void show(platform::LineView& box, QSize size) {
        box.resize(size);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, support::patienceMs));
    }

    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    platform::LineView view;
};

void appendLines(platform::LineView& view, int count, const char* prefix = "line ") {
    for (int i = 0; i < count; ++i)
        view.appendLine(prefix + std::to_string(i));
}

// Adds `line`, in parts of 4 KB.
void appendInParts(platform::LineView& view, const std::string& line) {
    for (std::size_t at = 0; at < line.size(); at += 4096)
        view.appendPart(std::string_view(line).substr(at, 4096), false);
    view.appendPart({}, true);
}

// However long a line, and however it arrives, it is kept whole.
TEST_F(LineViewTest, KeepsEveryLineWholeHoweverLongAndInWhateverPartsItCame) {
    const std::vector<std::string> lines = {
        "",
        "3/9/98    Ann    52.00 wpm",
        std::string(8192, 'a'),
        std::string(8193, 'b'),
        std::string(100000, 'c'),
        repeated("word ", 3000),
        repeated("\xc3\xa9", 9000),          // two bytes a character
        repeated("\xe5\xb1\xb1", 9000),      // three
        repeated("x\xf0\x9f\x98\x80", 5000), // four, out of step with the parts' length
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

// The caret opens on the newest line, where the view is scrolled to; each key moves it as in a
// read-only text box, the view scrolling only as far as it must to show the caret's line, on a
// log that fits the box and on one that does not.
TEST_F(LineViewTest, TheCaretOpensOnTheLastLineAndTheKeysMoveItAsInAReadOnlyTextBox) {
    for (const int count : {4, 40}) {
        SCOPED_TRACE(count);
        platform::LineView fresh;
        appendLines(fresh, count);
        ASSERT_NO_FATAL_FAILURE(show(fresh, {425, 273}));
        settle();
        const auto opened = linesInView(fresh);
        EXPECT_EQ(lineAtCaret(fresh), count - 1);
        EXPECT_EQ(rowAtCaret(fresh), QStringLiteral("line %1").arg(count - 1));
        EXPECT_EQ(opened.last, count - 1);
        const qsizetype shown = opened.last - opened.first + 1;   // lines the box shows whole
        const qsizetype page = std::max<qsizetype>(1, shown - 1); // a row of the last stays

        qsizetype caret = count - 1;
        qsizetype first = opened.first;
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } steps[] = {
            {Qt::Key_Up, {}},
            {Qt::Key_Up, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_Home, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_PageDown, {}},
            {Qt::Key_PageDown, {}},
            {Qt::Key_PageUp, {}},
            {Qt::Key_End, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_Home, Qt::ControlModifier},
            {Qt::Key_Up, {}},
            {Qt::Key_End, Qt::ControlModifier},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(std::unique_ptr<char[]>(QTest::toString(step.key)).get());
            switch (step.key) {
            case Qt::Key_Up:
                caret = std::max<qsizetype>(0, caret - 1);
                break;
            case Qt::Key_Down:
                caret = std::min<qsizetype>(count - 1, caret + 1);
                break;
            case Qt::Key_PageUp:
                caret = std::max<qsizetype>(0, caret - page);
                first = std::max<qsizetype>(0, first - page);
                break;
            case Qt::Key_PageDown:
                caret = std::min<qsizetype>(count - 1, caret + page);
                first = std::min<qsizetype>(opened.first, first + page);
                break;
            case Qt::Key_Home:
                caret = 0;
                break;
            default:
                caret = count - 1;
            }
            first = std::clamp(first, caret - shown + 1, caret); // as far as it must
            QTest::keyClick(&fresh, step.key, step.modifiers);
            EXPECT_EQ(lineAtCaret(fresh), caret);
            EXPECT_EQ(rowAtCaret(fresh), QStringLiteral("line %1").arg(caret));
            EXPECT_EQ(linesInView(fresh).first, first);
        }
    }
}

// A sighted learner sees where the caret is: a focus mark frames its row while the box has the
// focus, and no other row.
TEST_F(LineViewTest, AFocusMarkFramesTheCaretsRow) {
    appendLines(view, 40);
    view.setFocus();
    settle();
    QTest::keyClick(&view, Qt::Key_Up);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    const QRect caret = text->characterRect(text->cursorPosition())
                            .translated(-view.viewport()->mapToGlobal(QPoint(0, 0)));
    ASSERT_FALSE(caret.isEmpty());
    const auto markedRows = [&] { // the rows of pixels where the mark's left edge is drawn
        const QImage shown = view.viewport()->grab().toImage();
        std::vector<int> marked;
        for (int y = 0; y < shown.height(); ++y) {
            if (qGray(shown.pixel(2, y)) < 128)
                marked.push_back(y);
        }
        return marked;
    };
    const std::vector<int> marked = markedRows();
    ASSERT_FALSE(marked.empty());
    EXPECT_GE(marked.front(), caret.top());
    EXPECT_LE(marked.back(), caret.bottom());
    view.clearFocus();
    EXPECT_TRUE(markedRows().empty());
}

// The scroll bar and the wheel move the view, not the caret; a key brings the caret's line back
// into view.
TEST_F(LineViewTest, TheScrollBarAndTheWheelScrollWithoutMovingTheCaret) {
    appendLines(view, 200);
    settle();
    QScrollBar* bar = view.verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setValue(50); // dragged: the bar counts lines
    EXPECT_EQ(linesInView(view).first, 50);
    EXPECT_EQ(lineAtCaret(view), 199);
    QWheelEvent wheel(QPointF(10, 10), view.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_EQ(linesInView(view).first, 50 - QApplication::wheelScrollLines());
    EXPECT_EQ(lineAtCaret(view), 199);
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(lineAtCaret(view), 198);
    EXPECT_EQ(linesInView(view).last, 199); // back where the caret is, and only so far
}

// The bar's arrows and its trough, and a touchpad turning the wheel a little at a time, scroll
// rows as the keys and a wheel notch do, also through a line of many rows; a drag while lines
// still come is kept.
TEST_F(LineViewTest, TheBarsStepsAndATouchpadScrollRowsAndADragIsKept) {
    view.appendLine(repeated("word ", 20000)); // rows of its own segments
    appendLines(view, 200);
    settle();
    QTest::keyClick(&view, Qt::Key_Home);
    const QStringList fromTheTop = rowsInView(view);
    const qsizetype page = fromTheTop.size() - 2; // those whole, but one
    QScrollBar* bar = view.verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(rowsInView(view).front(), fromTheTop[1]);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(rowsInView(view).front(), fromTheTop[0]);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(rowsInView(view).front(), fromTheTop[page]);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(rowsInView(view).front(), fromTheTop[0]);

    for (int eighth = 0; eighth < 8; ++eighth) { // a notch, turned down in eight steps
        QWheelEvent wheel(QPointF(10, 10), view.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, -15), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &wheel);
    }
    EXPECT_EQ(rowsInView(view).front(), fromTheTop[QApplication::wheelScrollLines()]);

    platform::LineView fresh;
    ASSERT_NO_FATAL_FAILURE(show(fresh, {425, 273}));
    appendLines(fresh, 200);
    settle();
    fresh.appendLine("line 200"); // the view would follow it
    fresh.verticalScrollBar()->setValue(50);
    EXPECT_EQ(linesInView(fresh).first, 50);
    settle();
    EXPECT_EQ(linesInView(fresh).first, 50);
}

// While the caret stands on the last line, new lines take it and the view along; moved away, the
// caret and the view stay where they are, until End takes them back.
TEST_F(LineViewTest, NewLinesTakeTheCaretAlongOnlyWhileItIsOnTheLastLine) {
    appendLines(view, 200);
    settle();
    view.appendLine("line 200");
    settle();
    EXPECT_EQ(lineAtCaret(view), 200);
    EXPECT_EQ(linesInView(view).last, 200);
    QTest::keyClick(&view, Qt::Key_Home);
    view.appendLine("line 201");
    settle();
    EXPECT_EQ(lineAtCaret(view), 0);
    EXPECT_EQ(linesInView(view).first, 0);
    QTest::keyClick(&view, Qt::Key_End);
    view.appendLine("line 202");
    settle();
    EXPECT_EQ(lineAtCaret(view), 202);
    EXPECT_EQ(linesInView(view).last, 202);
}

// A box made wider shows a long line in fewer rows: the caret stays on the row that holds the
// same text, and in view.
TEST_F(LineViewTest, AWidthThatTakesRowsAwayKeepsTheCaretOnItsLine) {
    view.resize(200, 273);
    view.appendLine(repeated("word ", 300));
    view.appendLine("after");
    settle();
    QTest::keyClick(&view, Qt::Key_Home);
    for (int row = 0; row < 8; ++row)
        QTest::keyClick(&view, Qt::Key_Down);
    const QString atCaret = rowAtCaret(view);
    view.resize(2000, 273); // the long line now takes two rows
    settle();
    EXPECT_EQ(lineAtCaret(view), 0);
    EXPECT_TRUE(rowAtCaret(view).contains(atCaret.trimmed()));
    EXPECT_EQ(linesInView(view).first, 0);
    EXPECT_EQ(linesInView(view).last, 1);
}

// Laid out at another width and back, the caret and the top come back to the rows they held.
TEST_F(LineViewTest, TheCaretComesBackToItsRowWhenTheWidthComesBack) {
    view.appendLine(repeated("word ", 3000));
    view.appendLine("after");
    settle();
    QTest::keyClick(&view, Qt::Key_Home);
    for (int row = 0; row < 12; ++row)
        QTest::keyClick(&view, Qt::Key_Down);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    const int caret = text->cursorPosition();
    const QStringList shown = rowsInView(view);
    for (const int width : {333, 501, 287, 425}) {
        view.resize(width, 273);
        settle();
        rowsInView(view);
    }
    EXPECT_EQ(text->cursorPosition(), caret);
    EXPECT_EQ(rowsInView(view), shown);
}

// The reader's text holds each line and a line feed, as a text box's does; a screen reader's line
// is a row, the caret at its start, the line feed with the last row of a line.
TEST_F(LineViewTest, AScreenReaderReadsEachLineWithItsLineFeedAndEachRowAsALine) {
    view.appendLine("L1");
    const std::string longLine = repeated("word ", 200);
    view.appendLine(longLine);
    settle();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_TRUE(accessible->state().multiLine);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    const QString all = QStringLiteral("L1\n") + QString::fromStdString(longLine) + u'\n';
    EXPECT_EQ(text->characterCount(), all.size());
    EXPECT_EQ(text->text(0, text->characterCount()), all);
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(1, QAccessible::LineBoundary, &start, &end), u"L1\n");
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);

    QTest::keyClick(&view, Qt::Key_Home);
    QStringList rows;
    for (int offset = 0; offset < text->characterCount(); offset = end) {
        rows.append(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end));
        ASSERT_EQ(start, offset);
        ASSERT_GT(end, start);
    }
    EXPECT_EQ(rows.join(QString()), all);
    EXPECT_GT(rows.size(), 3);
    for (qsizetype row = 1; row < rows.size(); ++row) {
        QTest::keyClick(&view, Qt::Key_Down);
        const QString lineFeed = row + 1 == rows.size() ? QStringLiteral("\n") : QString();
        ASSERT_EQ(rowAtCaret(view) + lineFeed, rows[row]);
    }
}

// What a screen reader asks of the box besides the row at an offset: the rows before and after
// it, a character, a word, where a character stands and which one stands at a point, each
// within the text and its rows.
TEST_F(LineViewTest, AScreenReaderIsToldOfCharactersWordsRowsAndPlacesWithinTheText) {
    view.appendLine("first line");
    view.appendLine(repeated("word ", 200));
    view.appendLine("last line");
    settle();
    QTest::keyClick(&view, Qt::Key_Home);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    int start = -1;
    int end = -1;
    const QString second = text->textAtOffset(12, QAccessible::LineBoundary, &start, &end);
    ASSERT_EQ(start, 11);
    EXPECT_EQ(text->textBeforeOffset(12, QAccessible::LineBoundary, &start, &end), u"first line\n");
    EXPECT_EQ(start, 0);
    const QString third = text->textAfterOffset(12, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, 11 + second.size());
    EXPECT_EQ(third, text->text(start, end));
    EXPECT_TRUE(third.startsWith(u"word ") && !third.endsWith(u'\n')); // a row, not the line
    EXPECT_EQ(text->textAtOffset(13, QAccessible::CharBoundary, &start, &end), u"r");
    EXPECT_EQ(start, 13);
    EXPECT_EQ(text->textAtOffset(18, QAccessible::WordBoundary, &start, &end), u"word");
    EXPECT_EQ(start, 16);
    const int count = text->characterCount();
    EXPECT_EQ(text->textAtOffset(count - 3, QAccessible::WordBoundary, &start, &end), u"line");

    for (const int outside : {-1, count, INT_MAX})
        EXPECT_TRUE(text->characterRect(outside).isEmpty()) << outside;
    const QRect first = text->characterRect(11);
    ASSERT_FALSE(first.isEmpty());
    const QPoint farRight(view.viewport()->mapToGlobal(QPoint(view.viewport()->width() - 2, 0)).x(),
                          first.center().y());
    const int atRight = text->offsetAtPoint(farRight);
    EXPECT_GE(atRight, 11);
    EXPECT_LT(atRight, 11 + second.size()); // in that row, not the next
}

// A line separator that ends a segment within a line leaves no empty row: the line goes on with
// the next segment's row, and the caret goes from row to row with each key.
TEST_F(LineViewTest, ALineSeparatorWhereASegmentEndsLeavesNoEmptyRow) {
    const std::string separator = "\xe2\x80\xa8";
    platform::LineView wide; // a few rows for the segment
    ASSERT_NO_FATAL_FAILURE(show(wide, {30000, 273}));
    wide.appendLine(std::string(8191, 'x') + separator + "tail");
    settle();
    QTest::keyClick(&wide, Qt::Key_Home);
    const QStringList rows = rowsInView(wide);
    EXPECT_EQ(rows.back(), u"tail");
    for (const QString& row : rows)
        EXPECT_FALSE(row.isEmpty());
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&wide)->textInterface();
    std::vector<int> carets{text->cursorPosition()};
    for (qsizetype row = 1; row < rows.size(); ++row) {
        QTest::keyClick(&wide, Qt::Key_Down);
        ASSERT_GT(text->cursorPosition(), carets.back()) << "row " << row;
        carets.push_back(text->cursorPosition());
    }
    EXPECT_EQ(rowAtCaret(wide), u"tail");
    QTest::keyClick(&wide, Qt::Key_End);
    QTest::keyClick(&wide, Qt::Key_Up); // from the last row, to the one before it
    EXPECT_EQ(text->cursorPosition(), carets[carets.size() - 2]);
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
    EXPECT_EQ(linesInView(view).first, 0);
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
    EXPECT_EQ(linesInView(view).last, added - 1);

    // A filling that ends by itself shows no box.
    int slices = 0;
    view.fillInSlices([&] { return ++slices < 3; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isFilling(); }, support::patienceMs));
    EXPECT_EQ(slices, 3);
}

// The rows of one layout of `text` at `width`.
QStringList rowsOfOneLayout(const QString& text, const QFont& font, qreal width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList rows;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(width);
        rows.append(text.mid(row.textStart(), row.textLength()));
    }
    layout.endLayout();
    return rows;
}

// The rows `line` must show in: those of one layout of each of its segments.
QStringList rowsOfSegments(const QString& line, const QFont& font, qreal width) {
    QStringList rows;
    for (const QString& segment : segmentsOf(line))
        rows += rowsOfOneLayout(segment, font, width);
    return rows;
}

// A line of up to the limit wraps as one layout of it; a longer one as one layout of each of its
// segments, so that a row may end early where a segment ends, and only there.
TEST_F(LineViewTest, ALineWrapsAsOneLayoutOfItOrPastTheLimitOfEachOfItsSegments) {
    const std::string mark = "\xcc\x81";
    const std::string flag = "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa";
    const std::vector<std::string> lines = {
        std::string(8192, 'x'),
        repeated("\xe5\xb1\xb1", 8000),
        repeated("word ", 1600),
        std::string(20000, 'x'),
        repeated("\xe5\xb1\xb1", 20000), // CJK: a break may come after every character
        repeated("word ", 4000),
        repeated("abcdefghijklmnopqrstuvwxyz0123456789 ", 600),
        std::string(8191, 'x') + "e" + repeated(mark, 20) + " and on",
        repeated("a" + flag, 4000),
        "a" + std::string(9000, ' ') + "b c", // spaces hang at a row's end
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.substr(0, 12));
        platform::LineView fresh;
        ASSERT_NO_FATAL_FAILURE(show(fresh, {425, 16000})); // tall enough for every row
        fresh.appendLine("before");
        appendInParts(fresh, line);
        fresh.appendLine("after");
        QTest::keyClick(&fresh, Qt::Key_Home);
        const QString text = QString::fromStdString(line);
        const qreal width = fresh.viewport()->width() - 8; // less its margins of 4
        const QStringList expected = QStringList{QStringLiteral("before")} +
                                     rowsOfSegments(text, fresh.font(), width) +
                                     QStringList{QStringLiteral("after")};
        const QStringList shown = rowsInView(fresh);
        ASSERT_EQ(shown.size(), expected.size());
        for (qsizetype row = 0; row < shown.size(); ++row)
            ASSERT_EQ(shown[row], expected[row]) << "row " << row;
        if (text.size() <= platform::LineStore::segmentLength) {
            EXPECT_EQ(shown.mid(1, shown.size() - 2), rowsOfOneLayout(text, fresh.font(), width));
        }
    }
}

// Where one layout of the whole line would go on past a segment's end, the row ends there.
TEST_F(LineViewTest, ARowEndsWhereASegmentEnds) {
    const std::string line = std::string(8192 - 5, 'x') + repeated("y", 300);
    platform::LineView fresh;
    ASSERT_NO_FATAL_FAILURE(show(fresh, {425, 16000}));
    fresh.appendLine(line);
    QTest::keyClick(&fresh, Qt::Key_Home);
    const QStringList rows = rowsInView(fresh);
    const auto end = std::find_if(rows.begin(), rows.end(),
                                  [](const QString& row) { return row.endsWith(u"xxxxxyyyyy"); });
    ASSERT_NE(end, rows.end());
    ASSERT_NE(end + 1, rows.end());
    EXPECT_TRUE((end + 1)->startsWith(u'y'));
    EXPECT_FALSE((end + 1)->contains(u'x'));
    EXPECT_EQ(rows.join(QString()), QString::fromStdString(line));
}

// Rows once painted stay until the width, the font or the text changes: where the bar is dragged
// into a line of 4 MB, while the events go on and while further lines come.
TEST_F(LineViewTest, RowsOnceShownStayWhileEventsGoOnAndLinesCome) {
    appendInParts(view, repeated("abcdefghijklmnopqrstuvwxyz0123456789", 4 << 20 >> 5));
    settle();
    QScrollBar* bar = view.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const QStringList shown = rowsInView(view);
    ASSERT_GT(shown.size(), 8);
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents();
        ASSERT_EQ(rowsInView(view), shown) << "turn " << turn;
    }
    appendLines(view, 100, "after ");
    settle();
    EXPECT_EQ(rowsInView(view), shown);
}

// A byte order mark is a character like any other, also where a segment of a long line begins.
TEST_F(LineViewTest, AByteOrderMarkWhereASegmentBeginsIsKept) {
    const std::string line = std::string(8192, 'a') + "\xef\xbb\xbf" + "b";
    view.appendLine(line);
    settle();
    const QString expected = QString(8192, u'a') + QChar(0xFEFF) + u'b';
    EXPECT_EQ(view.text(), expected + QStringLiteral("\r\n"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), expected + u'\n');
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
    ASSERT_NO_FATAL_FAILURE(show(fresh, {425, 273}));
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
    QScrollBar* bar = fresh.verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, support::patienceMs));
    for (int turn = 0; turn < 10; ++turn) {
        QCoreApplication::processEvents();
        ASSERT_TRUE(bar->isVisible()) << "turn " << turn;
    }
    QTest::keyClick(&fresh, Qt::Key_Home);
    EXPECT_EQ(rowsInView(fresh), rowsOfOneLayout(line, fresh.font(), besideTheBar - 8));
}

// A log past 2^31 UTF-16 code units (gigabytes) is read as far as an int's offsets reach: no
// negative length, no range past the end, the caret within it.
TEST_F(LineViewTest, AScreenReaderReadsALogPastTwoToTheThirtyFirstAsFarAsItsOffsetsReach) {
    const std::string line(8000, 'a');
    const qint64 lines = (qint64(INT_MAX) / 8001) + 2;
    platform::LineView huge;
    for (qint64 i = 0; i < lines; ++i)
        huge.appendLine(line);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&huge)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), INT_MAX);
    EXPECT_EQ(text->cursorPosition(), INT_MAX); // the last line lies beyond
    EXPECT_EQ(text->text(INT_MAX - 3, INT_MAX), QStringLiteral("aaa"));
    EXPECT_EQ(text->text(INT_MAX - 3, -1), QStringLiteral("aaa"));
    int start = -1;
    int end = -1;
    const QString row = text->textAtOffset(INT_MAX - 1, QAccessible::LineBoundary, &start, &end);
    EXPECT_GE(start, 0);
    EXPECT_EQ(end, INT_MAX);
    EXPECT_EQ(row.size(), end - start);
}

} // namespace
