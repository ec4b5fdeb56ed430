#include "platform/LineView.h"

#include "platform/Handler.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// Layouts are kept for the segments on screen and those lately there: so many of them, or so
// many characters laid out, at the most.
constexpr std::size_t layoutsKept = 256;
constexpr qsizetype charactersKept = 256 * 1024;

} // namespace

LineView::LineView(QWidget* parent) : QAbstractScrollArea(parent) {
    offerToScreenReaders();
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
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
    const qsizetype changed = lines_.appendPart(utf8, endsLine);
    if (const auto kept = layouts_.find(changed); kept != layouts_.end()) {
        charactersLaidOut_ -= kept->second->text().size();
        layouts_.erase(kept);
    }
    scheduleRefresh();
}

qreal LineView::textWidth() const {
    return std::max(1, viewport()->width() - 2 * margin);
}

qreal LineView::textHeight() const {
    return std::max(1, viewport()->height() - 2 * margin);
}

// The rows that show whole from the top, but one, which a page keeps in sight.
int LineView::pageRows() {
    if (lines_.segmentCount() == 0)
        return 1;
    int rows = 0;
    qreal filled = 0;
    for (Row row = top_;;) {
        filled += line(row).height();
        if (filled > textHeight())
            break;
        ++rows;
        const Row after = next(row);
        if (after == row)
            break;
        row = after;
    }
    return std::max(1, rows - 1);
}

// A segment laid out alone at the box's width. What it returns holds until the next call:
// laying one segment out may drop the others.
const QTextLayout& LineView::layout(qsizetype segment) {
    if (const auto kept = layouts_.find(segment); kept != layouts_.end())
        return *kept->second;
    if (layouts_.size() >= layoutsKept || charactersLaidOut_ > charactersKept) {
        layouts_.clear();
        charactersLaidOut_ = 0;
    }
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
    charactersLaidOut_ += made->text().size();
    return *(layouts_[segment] = std::move(made));
}

// The row that holds `position` of the segment's text (its last row past its end); each
// segment, an empty one too, has one row at least.
LineView::Row LineView::rowAt(qsizetype segment, int position) {
    const QTextLayout& rows = layout(segment);
    position = std::clamp(position, 0, int(rows.text().size()));
    return {segment, rows.lineForTextPosition(position).textStart()};
}

QTextLine LineView::line(Row row) {
    const QTextLayout& rows = layout(row.segment);
    return rows.lineForTextPosition(std::clamp(row.start, 0, int(rows.text().size())));
}

LineView::Row LineView::next(Row row) {
    const QTextLine at = line(row);
    const QTextLayout& rows = layout(row.segment);
    if (at.lineNumber() + 1 < rows.lineCount())
        return {row.segment, rows.lineAt(at.lineNumber() + 1).textStart()};
    return row.segment + 1 < lines_.segmentCount() ? Row{row.segment + 1, 0} : row;
}

LineView::Row LineView::previous(Row row) {
    const int number = line(row).lineNumber();
    if (number > 0)
        return {row.segment, layout(row.segment).lineAt(number - 1).textStart()};
    if (row.segment == 0)
        return row;
    const QTextLayout& before = layout(row.segment - 1);
    return {row.segment - 1, before.lineAt(before.lineCount() - 1).textStart()};
}

LineView::Row LineView::lastRow() {
    if (lines_.segmentCount() == 0)
        return {};
    const qsizetype last = lines_.segmentCount() - 1;
    const QTextLayout& rows = layout(last);
    return {last, rows.lineAt(rows.lineCount() - 1).textStart()};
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

// Lines arrive one by one, perhaps millions of them: where the view and the caret stand is
// worked out once they have, when the event loop next runs, or before the box is next painted.
void LineView::scheduleRefresh() {
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, &LineView::refresh, Qt::QueuedConnection);
    viewport()->update();
}

void LineView::refresh() {
    if (!refreshPending_)
        return;
    refreshPending_ = false;
    if (lines_.segmentCount() == 0)
        return scrollTo({});
    const Row caret = caret_;
    end_ = topShowingAtFoot(lastRow());
    // Laid out anew, at another width or with a segment grown, a row may begin elsewhere.
    caret_ = followEnd_ ? lastRow() : rowAt(caret_.segment, caret_.start);
    scrollTo(followEnd_ ? end_ : rowAt(top_.segment, top_.start));
    tellScreenReaders(caret_ != caret);
}

void LineView::forgetLayouts() {
    layouts_.clear();
    charactersLaidOut_ = 0;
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

// The view scrolls as far as it must to show the caret's row whole.
void LineView::moveCaret(Row to) {
    caret_ = to;
    const Row lowestTop = topShowingAtFoot(caret_);
    scrollTo(std::clamp(top_, lowestTop, caret_));
    followEnd_ = caret_ == lastRow();
    tellScreenReaders(true);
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

// The bar and the wheel move the view alone; the view stays with the last row as lines come
// only while the caret is there too.
void LineView::scrollContentsBy(int, int) {
    if (settingBar_)
        return;
    refresh();
    const qsizetype value = verticalScrollBar()->value();
    scrollTo(value >= verticalScrollBar()->maximum() ? end_ : Row{value, 0});
    followEnd_ = top_ == end_ && caret_ == lastRow();
}

void LineView::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0 || lines_.segmentCount() == 0)
        return QAbstractScrollArea::wheelEvent(event);
    refresh();
    scrollTo(stepped(top_, -notches * QApplication::wheelScrollLines()));
    followEnd_ = top_ == end_ && caret_ == lastRow();
    event->accept();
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
        scrollTo(stepped(top_, page));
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
    if (lines_.segmentCount() == 0)
        return;
    qreal y = margin;
    for (Row row = top_; y < viewport()->height();) {
        const QTextLine shown = line(row);
        shown.draw(&painter, {qreal(margin), y - shown.y()});
        if (row == caret_ && hasFocus())
            drawFocusMark(painter, QRectF(margin - 2, y, textWidth() + 4, shown.height()));
        y += shown.height();
        const Row after = next(row);
        if (after == row)
            break;
        row = after;
    }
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
