#pragma once

#include "platform/SegmentStore.h"

#include <QAbstractScrollArea>
#include <QStringList>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class QTimer;

namespace platform {

// A read-only box of text lines, for as many lines, and lines as long, as a file may hold.
// The lines are kept as their UTF-8 bytes and only what is on screen is laid out at once (with,
// for a long line, at most 64 KB of it before), so that the cost of showing them does not grow
// with their number or length. Long lines wrap at the box's width, their rows ending where one
// layout of the whole line would end them (but for a row of over 8 K characters, which ends with
// a segment, and text whose shaping depends on what comes before its row): deeper into a long
// line, the rows before are worked out between events, and until they are, a segment of 2 KB may
// begin a row afresh. A vertical
// scroll bar appears when the lines do not fit; the box stays scrolled to its
// last line until the user scrolls. The arrow and page keys, Home, End and the wheel scroll it.
class LineView : public QAbstractScrollArea {
public:
    explicit LineView(QWidget* parent = nullptr);
    ~LineView() override;

    // Adds the next part of the last line, as UTF-8 (bytes that are no UTF-8 show as the
    // replacement character); `endsLine` closes the line, so that the next part begins another.
    void appendPart(std::string_view utf8, bool endsLine);
    void appendLine(std::string_view utf8) { appendPart(utf8, true); }

    // Fills the box between events, so that the window answers while lines come: the event
    // loop runs `addSlice` whenever it has nothing else to do, until it returns false. An error
    // that ends a slice ends the filling and is shown in the error display; the lines added
    // stay.
    void fillInSlices(std::function<bool()> addSlice);
    bool isFilling() const { return bool(addSlice_); }
    void stopFilling();
    // Whether the rows in view of the box on screen are still to be worked out: its width may
    // change yet, or rows in view wait for those before them in their line.
    bool isLayingOut();

    qsizetype lineCount() const;
    // The memory the lines take: their bytes and the indexes of their segments.
    std::size_t bytesHeld() const;
    // Every line followed by a line break (carriage return, line feed), as a text box gives it.
    QString text() const;

    // The first and last line at least partly in view.
    struct LineRange {
        qsizetype first;
        qsizetype last;
    };
    LineRange linesInView();
    // The text of each row in view, from the top: where the box wraps its lines.
    QStringList rowsInView();

    // The text as a screen reader reads it: the lines, each but the last ended by a line feed,
    // counted in UTF-16 code units. Its caret stands where the top row in view begins, and
    // moves as the box scrolls, so that each line scrolled to the top is read.
    int readerLength();
    QString readerText(int start, int end);
    int readerCaret();
    // The line that holds `offset`, with the line feed that ends it.
    QString readerLineAt(int offset, int* start, int* end);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // A line is kept as one or more segments of a bounded length. A place in the box: a segment
    // and a row of those it shows.
    struct Position {
        qsizetype segment = 0;
        int row = 0;
        auto operator<=>(const Position&) const = default;
    };

    qsizetype segmentCount() const { return qsizetype(store_.count()); }
    QString segmentText(qsizetype segment) const;
    qsizetype lineOf(qsizetype segment) const;
    bool isContinuation(qsizetype segment) const;
    // A segment's layout, and how many of its rows it shows: its last row, where the line goes
    // on, is left to the next segment, and the layout goes on with the next one's first
    // characters, which it does not show.
    struct Laid {
        QTextLayout layout;
        int rows = 0;      // none where all its text goes on a row begun before it
        qreal height = 0;  // of the rows shown
        int lead = 0;      // characters of the line before it, that begin its first row
        int handedOn = 0;  // characters at its end, that begin the next segment's first row
        bool exact = true; // false: begun afresh, the rows before it not yet worked out
    };
    static constexpr int unknownLead = -1;

    qsizetype lineStart(qsizetype segment) const;
    bool goesOn(qsizetype segment) const;
    std::size_t continuationIndex(qsizetype segment) const;
    int leadOf(qsizetype segment) const;
    qsizetype layoutsForLead(qsizetype segment) const;
    void workOutLeads(qsizetype segment, qsizetype budget);
    void settleLead(qsizetype segment, int lead);
    // What it returns holds until the next call: laying one segment out may drop others.
    const Laid& laid(qsizetype segment);
    void forgetKeptLayouts();
    std::unique_ptr<Laid> layOut(qsizetype segment, int lead, bool handsOn);
    QString textBefore(qsizetype segment, int count) const;
    QString textAfter(qsizetype segment) const;
    void layOutBetweenEvents();
    void layOutSlice();
    int rowCount(qsizetype segment);
    QTextLine row(Position at);
    qreal textWidth() const;
    qreal textHeight() const;

    void cutLongSegment();
    void addSlice();
    void scheduleRefresh();
    void refresh();
    void forgetLayouts();
    Position lastTop();
    Position shownFrom(Position at);
    void scrollTo(Position top);
    void scrollByRows(int rows);
    void keepBarWhereTheLinesFitOnlyBesideIt(bool overflow);
    static void offerToScreenReaders();
    qsizetype readerStart(qsizetype segment);
    qsizetype readerSegmentAt(qsizetype offset);
    qsizetype readerEnd(qsizetype segment);

    SegmentStore store_;                   // the lines' UTF-8 bytes, segment by segment
    std::vector<qsizetype> continuations_; // segments that go on the line before them, ascending
    // For each, how much of the line before it begins its first row, or unknownLead; those
    // known in a line run from its start.
    std::vector<int> leads_;
    bool lineOpen_ = false;

    Position top_;
    Position end_;          // the top at which the last row stands at the foot of the box
    bool followEnd_ = true; // stays at the end as lines come, until the user scrolls away
    bool refreshPending_ = false;
    bool settingBar_ = false;
    QSize overflowedWithoutBar_; // the box's size where the lines overflowed it without the bar
    bool keepingBar_ = false;
    std::unordered_map<qsizetype, std::unique_ptr<Laid>> layouts_;
    std::function<bool()> addSlice_;
    QTimer* filler_ = nullptr;
    QTimer* layingOut_ = nullptr;
    // Where each segment begins in the text a screen reader reads, worked out when first asked.
    std::vector<qsizetype> readerStarts_;
};

} // namespace platform
