#pragma once

#include "platform/viewer/LayoutCache.h"
#include "platform/viewer/LineStore.h"

#include <QAbstractScrollArea>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <string_view>

class QPainter;
class QTimer;

namespace platform {

class LineViewAccessible;

// A read-only box of text lines, for as many lines, and lines as long, as a file may hold, with a
// line caret as a read-only text box has. Only what is on screen is laid out, so that the cost of
// showing the lines does not grow with their number or length. Lines wrap at the box's width, as
// one layout of each line wraps it; a line longer than LineStore::segmentLength characters wraps
// as segments of that length, each laid out alone, so that a row of it may end early where a
// segment ends, as text editors wrap lines past their line-length limit.
//
// The caret stands at the start of a row and opens on the last one, the view scrolled to it.
// Up and Down move it a row, Page Up and Page Down a page, Home and End (with Ctrl too) to the
// first and the last row; the view scrolls as far as it must to keep the caret's row in view,
// and stays with the last row as lines come while the caret is there. The scroll bar and the
// wheel scroll the view alone. A screen reader is told of each move of the caret and reads the
// row it reaches.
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

    qsizetype lineCount() const { return lines_.lineCount(); }
    std::size_t bytesHeld() const { return lines_.bytesHeld(); }
    // Every line followed by a line break (carriage return, line feed), as a text box gives it.
    QString text() const { return lines_.text(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class LineViewAccessible;

    static constexpr int margin = 4; // a text box's, around its text

    // A row of the box: a segment, and where in its text the row begins.
    struct Row {
        qsizetype segment = 0;
        int start = 0;
        auto operator<=>(const Row&) const = default;
    };

    const QTextLayout& layout(qsizetype segment);
    int rowCount(qsizetype segment);
    QTextLine line(Row row);
    Row rowAt(qsizetype segment, int position);
    Row next(Row row);
    Row previous(Row row);
    Row lastRow();
    Row topShowingAtFoot(Row row);
    Row stepped(Row row, int rows);
    // Calls `visit` with each row that begins within the box, from the top, and where it stands
    // below the text's top, until `visit` returns false.
    void forRowsInView(const std::function<bool(Row, const QTextLine&, qreal)>& visit);
    qreal textWidth() const;
    qreal textHeight() const;
    int pageRows();

    void addSlice();
    void scheduleRefresh();
    void refresh();
    void forgetLayouts();
    void scrollTo(Row top);
    void scrollByUser(Row top);
    void moveCaret(Row to);
    void stepBar(int action);
    void keepBarWhereTheLinesFitOnlyBesideIt(bool overflow);
    void drawFocusMark(QPainter& painter, const QRectF& around);
    void tellScreenReaders(bool caretMoved);
    static void offerToScreenReaders();

    // The screen reader's side: offsets in the text with a line feed after each line.
    qint64 offsetOf(Row row) const;
    Row rowAtOffset(qint64 offset);

    LineStore lines_;
    LayoutCache layouts_;
    // Where the learner put the top and the caret, as a place in a segment's text: the rows
    // that hold those places, however the segments are laid out anew (another width, another
    // font), are the top row and the caret's.
    Row topPlace_;
    Row caretPlace_;
    Row top_;
    Row end_;               // the top at which the last row stands at the foot of the box
    Row caret_;             // at the last row while `followEnd_`
    bool followEnd_ = true; // caret and view go with the last row as lines come
    bool refreshPending_ = false;
    bool settingBar_ = false;
    int wheelTurned_ = 0;        // eighths of a degree not yet scrolled by
    QSize overflowedWithoutBar_; // the box's size where the lines overflowed it without the bar
    bool keepingBar_ = false;
    std::function<bool()> addSlice_;
    QTimer* filler_ = nullptr;
};

} // namespace platform
