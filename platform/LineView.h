#pragma once

#include "platform/SegmentStore.h"

#include <QAbstractScrollArea>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class QTextLayout;

namespace platform {

// A read-only box of text lines, for as many lines, and lines as long, as a file may hold.
// The lines are kept as their UTF-8 bytes and only what is on screen is laid out, so that the
// cost of showing them does not grow with their number or length. Long lines wrap at the box's
// width; a vertical scroll bar appears when the lines do not fit; the box stays scrolled to its
// last line until the user scrolls. The arrow and page keys, Home, End and the wheel scroll it.
class LineView : public QAbstractScrollArea {
public:
    explicit LineView(QWidget* parent = nullptr);
    ~LineView() override;

    // Adds the next part of the last line, as UTF-8 (bytes that are no UTF-8 show as the
    // replacement character); `endsLine` closes the line, so that the next part begins another.
    void appendPart(std::string_view utf8, bool endsLine);
    void appendLine(std::string_view utf8) { appendPart(utf8, true); }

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
    // A line is shown as one or more segments of a bounded length, each laid out on its own.
    // A place in the box: a segment and a row of its layout.
    struct Position {
        qsizetype segment = 0;
        int row = 0;
        auto operator<=>(const Position&) const = default;
    };

    qsizetype segmentCount() const { return qsizetype(store_.count()); }
    QString segmentText(qsizetype segment) const;
    qsizetype lineOf(qsizetype segment) const;
    bool isContinuation(qsizetype segment) const;
    QTextLayout& layout(qsizetype segment);
    int rowCount(qsizetype segment);
    qreal textWidth() const;
    qreal textHeight() const;

    void cutLongSegment();
    void scheduleRefresh();
    void refresh();
    void forgetLayouts();
    Position lastTop();
    void scrollTo(Position top);
    void scrollByRows(int rows);
    qsizetype readerStart(qsizetype segment);
    qsizetype readerSegmentAt(qsizetype offset);
    qsizetype readerEnd(qsizetype segment);

    SegmentStore store_;                   // the lines' UTF-8 bytes, segment by segment
    std::vector<qsizetype> continuations_; // segments that go on the line before them, ascending
    bool lineOpen_ = false;

    Position top_;
    Position end_;          // the top at which the last row stands at the foot of the box
    bool followEnd_ = true; // stays at the end as lines come, until the user scrolls away
    bool refreshPending_ = false;
    bool settingBar_ = false;
    std::unordered_map<qsizetype, std::unique_ptr<QTextLayout>> layouts_;
    // Where each segment begins in the text a screen reader reads, worked out when first asked.
    std::vector<qsizetype> readerStarts_;
};

} // namespace platform
