#include "platform/viewer/LineView.h"

#include "platform/desktop/Handler.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace platform {

LineView::LineView(QWidget* parent) : QAbstractScrollArea(parent) {
    offerToScreenReaders();
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &LineView::stepBar);
}

LineView::~LineView() = default;

void LineView::fillInSlices(std::function<bool()> addSlice) {
    addSlice_ = std::move(addSlice);
    if (!filler_) {
        filler_ = new QTimer(this);
        connect(filler_, &QTimer::timeout, this, &LineView::addSlice);
    }
    filler_->start(0);
}

void LineView::stopFilling() {
    if (filler_)
        filler_->stop();
    addSlice_ = nullptr;
}

// The filling ends before an error is shown: the error display waits for its answer while
// events, and so the timer, go on.
void LineView::addSlice() {
    if (!addSlice_)
        return;
    runHandler([this] {
        bool more = false;
        try {
            more = addSlice_();
        } catch (...) {
            stopFilling();
            throw;
        }
        if (!more)
            stopFilling();
    });
}

// Only the last segment that was there may change: the others are new.
void LineView::appendPart(std::string_view utf8, bool endsLine) {
    layouts_.forget(lines_.appendPart(utf8, endsLine));
    scheduleRefresh();
}

qreal LineView::textWidth() const {
    return std::max(1, viewport()->width() - 2 * margin);
}

qreal LineView::textHeight() const {
    return std::max(1, viewport()->height() - 2 * margin);
}

// A segment laid out alone at the box's width. What it returns holds until the next call:
// laying one segment out may drop those used least lately.
const QTextLayout& LineView::layout(qsizetype segment) {
    if (const QTextLayout* kept = layouts_.find(segment))
        return *kept;
    auto made = std::make_unique<QTextLayout>(lines_.segmentText(segment), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    made->setTextOption(option);
    made->setCacheEnabled(true);
    qreal y = 0;
    made->beginLayout();
    for (QTextLine row = made->createLine(); row.isValid(); row = made->createLine()) {
        row.setLineWidth(textWidth());
        row.setPosition({0, y});
        y += row.height();
    }
    made->endLayout();
    return layouts_.keep(segment, std::move(made));
}

// Each segment, an empty one too, shows one row at least. A segment that a line separator ends
// within a line shows no empty row after it: the line goes on in the next segment's first row.
int LineView::rowCount(qsizetype segment) {
    const QTextLayout& rows = layout(segment);
    const int count = rows.lineCount();
    const bool emptyLast = count > 1 && rows.lineAt(count - 1).textLength() == 0;
    return emptyLast && !lines_.endsLine(segment) ? count - 1 : count;
}

// The row that holds `position` of the segment's text (its last row past its end).
LineView::Row LineView::rowAt(qsizetype segment, int position) {
    const QTextLayout& rows = layout(segment);
    position = std::clamp(position, 0, int(rows.text().size()));
    const int number =
        std::min(rows.lineForTextPosition(position).lineNumber(), rowCount(segment) - 1);
    return {segment, layout(segment).lineAt(number).textStart()};
}

QTextLine LineView::line(Row row) {
    const Row at = rowAt(row.segment, row.start);
    return layout(at.segment).lineForTextPosition(at.start);
}

LineView::Row LineView::next(Row row) {
    const int number = line(row).lineNumber();
    if (number + 1 < rowCount(row.segment))
        return {row.segment, layout(row.segment).lineAt(number + 1).textStart()};
    return row.segment + 1 < lines_.segmentCount() ? Row{row.segment + 1, 0} : row;
}

LineView::Row LineView::previous(Row row) {
    const int number = line(row).lineNumber();
    if (number > 0)
        return {row.segment, layout(row.segment).lineAt(number - 1).textStart()};
    if (row.segment == 0)
        return row;
    const int last = rowCount(row.segment - 1) - 1;
    return {row.segment - 1, layout(row.segment - 1).lineAt(last).textStart()};
}

LineView::Row LineView::lastRow() {
    if (lines_.segmentCount() == 0)
        return {};
    const qsizetype last = lines_.segmentCount() - 1;
    return {last, layout(last).lineAt(rowCount(last) - 1).textStart()};
}

LineView::Row LineView::stepped(Row row, int rows) {
    for (; rows > 0; --rows)
        row = next(row);
    for (; rows < 0; ++rows)
        row = previous(row);
    return row;
}

// The top at which `row` stands at the foot of the box: back from it until the box is full.
LineView::Row LineView::topShowingAtFoot(Row row) {
    qreal filled = line(row).height();
    for (Row above = previous(row); above != row; above = previous(row)) {
        filled += line(above).height();
        if (filled > textHeight())
            break;
        row = above;
    }
    return row;
}

void LineView::forRowsInView(const std::function<bool(Row, const QTextLine&, qreal)>& visit) {
    if (lines_.segmentCount() == 0)
        return;
    qreal y = 0;
    for (Row row = top_; y < textHeight();) {
        const QTextLine shown = line(row);
        if (!visit(row, shown, y))
            return;
        y += shown.height();
        const Row after = next(row);
        if (after == row)
            return;
        row = after;
    }
}

// The rows that show whole from the top, but one, which a page keeps in sight.
int LineView::pageRows() {
    int rows = 0;
    forRowsInView([&](Row, const QTextLine& shown, qreal y) {
        if (y + shown.height() > textHeight())
            return false;
        ++rows;
        return true;
    });
    return std::max(1, rows - 1);
}

// Lines arrive one by one, perhaps millions of them: where the view and the caret stand is
// worked out once they have, when the event loop next runs, or before the box is next painted.
void LineView::scheduleRefresh() {
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, &LineView::refresh, Qt::QueuedConnection);
    viewport()->update();
}

// Laid out anew, at another width or with a segment grown, the rows that hold the places the
// learner chose are the top and the caret. Only the learner's moves are told to screen readers.
void LineView::refresh() {
    if (!refreshPending_)
        return;
    refreshPending_ = false;
    if (lines_.segmentCount() == 0)
        return scrollTo({});
    end_ = topShowingAtFoot(lastRow());
    if (followEnd_) {
        caretPlace_ = lastRow();
        topPlace_ = end_;
    }
    caret_ = rowAt(caretPlace_.segment, caretPlace_.start);
    scrollTo(followEnd_ ? end_ : rowAt(topPlace_.segment, topPlace_.start));
}

void LineView::forgetLayouts() {
    layouts_.clear();
    scheduleRefresh();
}

// The scroll bar counts segments; a last top inside a segment takes one step more.
void LineView::scrollTo(Row top) {
    top_ = std::min(top, end_);
    QScrollBar* bar = verticalScrollBar();
    const qsizetype maximum = std::min<qsizetype>(end_.segment + (end_.start > 0 ? 1 : 0), INT_MAX);
    keepBarWhereTheLinesFitOnlyBesideIt(maximum > 0);
    settingBar_ = true;
    bar->setRange(0, int(maximum));
    bar->setPageStep(pageRows());
    bar->setValue(int(top_ == end_ ? maximum : std::min<qsizetype>(top_.segment, maximum)));
    settingBar_ = false;
    viewport()->update();
}

// The view stays with the last row as lines come only while the caret is there too.
void LineView::scrollByUser(Row top) {
    scrollTo(top);
    topPlace_ = top_;
    followEnd_ = top_ == end_ && caret_ == lastRow();
    tellScreenReaders(false);
}

// The view scrolls as far as it must to show the caret's row whole.
void LineView::moveCaret(Row to) {
    const bool moved = to != caret_;
    caret_ = caretPlace_ = to;
    scrollTo(std::clamp(top_, topShowingAtFoot(caret_), caret_));
    topPlace_ = top_;
    followEnd_ = caret_ == lastRow();
    tellScreenReaders(moved);
}

// The bar's arrows and its trough step rows, as the arrow and page keys do, not segments.
void LineView::stepBar(int action) {
    if (lines_.segmentCount() == 0)
        return;
    refresh();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return scrollByUser(next(top_));
    case QAbstractSlider::SliderSingleStepSub:
        return scrollByUser(previous(top_));
    case QAbstractSlider::SliderPageStepAdd:
        return scrollByUser(stepped(top_, pageRows()));
    case QAbstractSlider::SliderPageStepSub:
        return scrollByUser(stepped(top_, -pageRows()));
    default:
        return;
    }
}

// Rows differ in height (one with a character of a fallback font may be taller), so lines that
// overflow the box at its full width may fit beside the scroll bar, which would then go, and come
// back, for ever. Where they overflowed without it at the box's size, the bar stays.
void LineView::keepBarWhereTheLinesFitOnlyBesideIt(bool overflow) {
    if (overflow && !verticalScrollBar()->isVisibleTo(this))
        overflowedWithoutBar_ = size();
    const bool keep = !overflow && overflowedWithoutBar_ == size();
    if (keep != keepingBar_) {
        keepingBar_ = keep;
        setVerticalScrollBarPolicy(keep ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    }
}

void LineView::tellScreenReaders(bool caretMoved) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent shown(this, QAccessible::VisibleDataChanged);
    QAccessible::updateAccessibility(&shown);
    if (caretMoved) {
        QAccessibleTextCursorEvent moved(this, int(std::min<qint64>(offsetOf(caret_), INT_MAX)));
        QAccessible::updateAccessibility(&moved);
    }
}

// Where the bar was dragged to, read before the view is brought up to date, which sets it.
void LineView::scrollContentsBy(int, int) {
    if (settingBar_)
        return;
    const qsizetype value = verticalScrollBar()->value();
    const bool atEnd = value >= verticalScrollBar()->maximum();
    refresh();
    scrollByUser(atEnd ? end_ : Row{std::min(value, lines_.segmentCount() - 1), 0});
}

// A wheel notch is 120 eighths of a degree; a touchpad turns it a few at a time.
void LineView::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (lines_.segmentCount() == 0)
        return;
    wheelTurned_ += event->angleDelta().y();
    const int rows = wheelTurned_ * QApplication::wheelScrollLines() / 120;
    if (rows == 0)
        return;
    wheelTurned_ -= rows * 120 / QApplication::wheelScrollLines();
    refresh();
    scrollByUser(stepped(top_, -rows));
}

// Page Up and Page Down move the view and the caret alike, so that the caret keeps its place
// in the box where it can.
void LineView::keyPressEvent(QKeyEvent* event) {
    if (lines_.segmentCount() == 0)
        return QAbstractScrollArea::keyPressEvent(event);
    refresh();
    switch (event->key()) {
    case Qt::Key_Up:
        return moveCaret(previous(caret_));
    case Qt::Key_Down:
        return moveCaret(next(caret_));
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int page = event->key() == Qt::Key_PageUp ? -pageRows() : pageRows();
        top_ = std::min(stepped(top_, page), end_); // the view follows as the caret moves
        return moveCaret(stepped(caret_, page));
    }
    case Qt::Key_Home:
        return moveCaret({});
    case Qt::Key_End:
        return moveCaret(lastRow());
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

// A dotted frame in the text's colour, as Windows draws the focus of a list's row: plain to see
// on any background.
void LineView::drawFocusMark(QPainter& painter, const QRectF& around) {
    painter.save();
    painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
    painter.drawRect(around.toAlignedRect().adjusted(0, 0, -1, -1));
    painter.restore();
}

// The rows from the top, and a focus mark on the caret's row while the box has the focus.
void LineView::paintEvent(QPaintEvent*) {
    refresh();
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    forRowsInView([&](Row row, const QTextLine& shown, qreal y) {
        shown.draw(&painter, {qreal(margin), margin + y - shown.y()});
        if (row == caret_ && hasFocus())
            drawFocusMark(painter, QRectF(margin - 2, margin + y, textWidth() + 4, shown.height()));
        return true;
    });
}

void LineView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    forgetLayouts();
}

void LineView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        overflowedWithoutBar_ = {};
        forgetLayouts();
    }
}

void LineView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void LineView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace platform
