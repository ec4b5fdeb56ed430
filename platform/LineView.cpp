#include "platform/LineView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>

namespace platform {

namespace {

// A text box's margin around its text.
constexpr int margin = 4;
// A line longer than this is shown in segments of about this many bytes, each laid out on its
// own; a segment ends after a space where one stands near the limit, as wrapping would end a
// row there, and never inside a character.
constexpr std::size_t segmentLimit = 2048;
constexpr std::size_t spaceSearch = 256;
// Layouts kept for segments that are, or were lately, on screen.
constexpr std::size_t layoutsKept = 512;

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

namespace {

// What a screen reader reads of the box: all its lines, as read-only text, with a caret at the
// top row in view.
class LineViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LineViewAccessible(LineView* view)
        : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }

    QString text(int start, int end) const override { return view()->readerText(start, end); }
    int characterCount() const override { return view()->readerLength(); }
    int cursorPosition() const override { return view()->readerCaret(); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        if (boundary == QAccessible::LineBoundary)
            return view()->readerLineAt(offset, start, end);
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // No attributes, over the whole text: screen readers read a line in runs of the same ones.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    LineView* view() const { return static_cast<LineView*>(widget()); }
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<LineView*>(object))
        return new LineViewAccessible(view);
    return nullptr;
}

} // namespace

LineView::LineView(QWidget* parent) : QAbstractScrollArea(parent) {
    static const bool accessible = (QAccessible::installFactory(accessibleFor), true);
    (void)accessible;
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
}

LineView::~LineView() = default;

void LineView::appendPart(std::string_view utf8, bool endsLine) {
    if (!refreshPending_)
        scheduleRefresh();
    if (!lineOpen_) {
        store_.startSegment();
        lineOpen_ = true;
        if (endsLine && utf8.size() <= segmentLimit) { // a whole line of the usual kind
            store_.append(utf8);
            lineOpen_ = false;
            return;
        }
    }
    while (!utf8.empty()) {
        const std::size_t room = segmentLimit - store_.lastSize();
        if (room == 0) {
            cutLongSegment();
            continue;
        }
        const std::size_t taken = std::min(room, utf8.size());
        store_.append(utf8.substr(0, taken));
        utf8.remove_prefix(taken);
    }
    lineOpen_ = !endsLine;
}

// A full segment of a line that goes on ends after its last space near the end, or else
// before its last character, which may not be whole yet.
void LineView::cutLongSegment() {
    const std::string_view full = store_.last();
    std::size_t cut = full.size();
    while (cut > full.size() - spaceSearch && full[cut - 1] != ' ')
        --cut;
    if (cut == full.size() - spaceSearch) {
        cut = full.size() - 1;
        while (cut > 0 && isContinuationByte(full[cut]))
            --cut;
        if (cut == 0)
            cut = full.size();
    }
    store_.splitLast(cut);
    continuations_.push_back(segmentCount() - 1);
}

std::size_t LineView::bytesHeld() const {
    return store_.bytesHeld() + continuations_.capacity() * sizeof(qsizetype) +
           readerStarts_.capacity() * sizeof(qsizetype);
}

qsizetype LineView::lineCount() const {
    return segmentCount() - qsizetype(continuations_.size());
}

QString LineView::segmentText(qsizetype segment) const {
    const std::string_view bytes = store_.segment(std::size_t(segment));
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

qsizetype LineView::lineOf(qsizetype segment) const {
    const auto before = std::upper_bound(continuations_.begin(), continuations_.end(), segment);
    return segment - (before - continuations_.begin());
}

QString LineView::text() const {
    QString all;
    for (qsizetype segment = 0; segment < segmentCount(); ++segment) {
        all += segmentText(segment);
        if (!isContinuation(segment + 1))
            all += QStringLiteral("\r\n");
    }
    return all;
}

qreal LineView::textWidth() const {
    return std::max(1, viewport()->width() - 2 * margin);
}

qreal LineView::textHeight() const {
    return std::max(1, viewport()->height() - 2 * margin);
}

QTextLayout& LineView::layout(qsizetype segment) {
    auto& kept = layouts_[segment];
    if (kept)
        return *kept;
    if (layouts_.size() > layoutsKept) {
        layouts_.clear();
        return layout(segment);
    }
    kept = std::make_unique<QTextLayout>(segmentText(segment), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    kept->setTextOption(option);
    kept->setCacheEnabled(true);
    qreal y = 0;
    kept->beginLayout();
    for (QTextLine row = kept->createLine(); row.isValid(); row = kept->createLine()) {
        row.setLineWidth(textWidth());
        row.setPosition({0, y});
        y += row.height();
    }
    kept->endLayout();
    return *kept;
}

int LineView::rowCount(qsizetype segment) {
    return layout(segment).lineCount();
}

void LineView::forgetLayouts() {
    layouts_.clear();
    scheduleRefresh();
}

// Lines arrive one by one, perhaps millions of them: the scroll range is worked out once they
// have, when the event loop next runs, or before the box is next painted.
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
    // Laid out anew at another width, a line may have fewer rows than the top stood at.
    if (segmentCount() > 0)
        top_.row = std::min(top_.row, rowCount(top_.segment) - 1);
    end_ = lastTop();
    scrollTo(followEnd_ ? end_ : top_);
}

// Walks back from the last row until the box is full.
LineView::Position LineView::lastTop() {
    const qreal room = textHeight();
    qreal filled = 0;
    for (qsizetype segment = segmentCount() - 1; segment >= 0; --segment) {
        const QTextLayout& rows = layout(segment);
        for (int row = rows.lineCount() - 1; row >= 0; --row) {
            filled += rows.lineAt(row).height();
            if (filled <= room)
                continue;
            const bool lastRow = segment == segmentCount() - 1 && row == rows.lineCount() - 1;
            if (lastRow)
                return {segment, row};
            return row + 1 < rows.lineCount() ? Position{segment, row + 1}
                                              : Position{segment + 1, 0};
        }
    }
    return {};
}

// The scroll bar counts segments; a last top inside a segment takes one step more.
void LineView::scrollTo(Position top) {
    const Position before = top_;
    top_ = std::clamp(top, Position{}, end_);
    followEnd_ = top_ == end_;
    QScrollBar* bar = verticalScrollBar();
    const qsizetype maximum = end_.segment + (end_.row > 0 ? 1 : 0);
    settingBar_ = true;
    bar->setRange(0, int(maximum));
    bar->setPageStep(std::max(1, int(textHeight() / fontMetrics().height())));
    bar->setValue(int(top_ == end_ ? maximum : top_.segment));
    settingBar_ = false;
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent shown(this, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&shown);
        if (top_ != before) {
            QAccessibleTextCursorEvent moved(this, readerCaret());
            QAccessible::updateAccessibility(&moved);
        }
    }
}

void LineView::scrollContentsBy(int, int) {
    if (settingBar_)
        return;
    const qsizetype value = verticalScrollBar()->value();
    scrollTo(value >= verticalScrollBar()->maximum() ? end_ : Position{value, 0});
}

void LineView::scrollByRows(int rows) {
    refresh();
    Position at = top_;
    for (; rows > 0 && at < end_; --rows) {
        if (++at.row >= rowCount(at.segment))
            at = {at.segment + 1, 0};
    }
    for (; rows < 0 && at > Position{}; ++rows) {
        if (--at.row < 0) {
            --at.segment;
            at.row = rowCount(at.segment) - 1;
        }
    }
    scrollTo(at);
}

// Each segment's start follows from those before it, which are complete once it exists.
qsizetype LineView::readerStart(qsizetype segment) {
    while (qsizetype(readerStarts_.size()) <= segment) {
        const qsizetype next = qsizetype(readerStarts_.size());
        readerStarts_.push_back(next == 0 ? 0
                                          : readerEnd(next - 1) + (isContinuation(next) ? 0 : 1));
    }
    return readerStarts_[std::size_t(segment)];
}

qsizetype LineView::readerEnd(qsizetype segment) {
    return readerStart(segment) + segmentText(segment).size();
}

qsizetype LineView::readerSegmentAt(qsizetype offset) {
    if (segmentCount() == 0)
        return -1;
    readerStart(segmentCount() - 1);
    const auto after = std::upper_bound(readerStarts_.begin(), readerStarts_.end(), offset);
    return std::max<qsizetype>(0, after - readerStarts_.begin() - 1);
}

int LineView::readerLength() {
    return segmentCount() == 0 ? 0 : int(readerEnd(segmentCount() - 1));
}

QString LineView::readerText(int start, int end) {
    const int length = readerLength();
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, start, length);
    const qsizetype first = readerSegmentAt(start);
    QString text;
    for (qsizetype segment = first;
         segment >= 0 && segment < segmentCount() && readerStart(segment) < end; ++segment) {
        if (segment > first && !isContinuation(segment))
            text += u'\n';
        text += segmentText(segment);
    }
    if (first >= 0 && text.size() < end - readerStart(first))
        text += u'\n'; // the line feed after the range's last line
    return text.mid(start - (first < 0 ? 0 : readerStart(first)), end - start);
}

int LineView::readerCaret() {
    refresh();
    if (segmentCount() == 0)
        return 0;
    return int(readerStart(top_.segment) + layout(top_.segment).lineAt(top_.row).textStart());
}

QString LineView::readerLineAt(int offset, int* start, int* end) {
    qsizetype first = readerSegmentAt(offset);
    if (first < 0) {
        *start = *end = 0;
        return {};
    }
    while (isContinuation(first))
        --first;
    qsizetype last = first;
    while (last + 1 < segmentCount() && isContinuation(last + 1))
        ++last;
    *start = int(readerStart(first));
    *end = int(readerEnd(last)) + (last + 1 < segmentCount() ? 1 : 0); // with its line feed
    return readerText(*start, *end);
}

bool LineView::isContinuation(qsizetype segment) const {
    return std::binary_search(continuations_.begin(), continuations_.end(), segment);
}

LineView::LineRange LineView::linesInView() {
    refresh();
    if (segmentCount() == 0)
        return {0, -1};
    qreal y = -layout(top_.segment).lineAt(top_.row).y();
    qsizetype segment = top_.segment;
    while (segment + 1 < segmentCount() &&
           y + layout(segment).boundingRect().height() < textHeight())
        y += layout(segment++).boundingRect().height();
    return {lineOf(top_.segment), lineOf(segment)};
}

void LineView::paintEvent(QPaintEvent*) {
    refresh();
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    if (segmentCount() == 0)
        return;
    qreal y = margin - layout(top_.segment).lineAt(top_.row).y();
    for (qsizetype segment = top_.segment; segment < segmentCount() && y < viewport()->height();
         ++segment) {
        QTextLayout& rows = layout(segment);
        rows.draw(&painter, {qreal(margin), y});
        y += rows.boundingRect().height();
    }
}

void LineView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    forgetLayouts();
}

void LineView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        forgetLayouts();
}

void LineView::keyPressEvent(QKeyEvent* event) {
    const int page = std::max(1, int(textHeight() / fontMetrics().height()) - 1);
    switch (event->key()) {
    case Qt::Key_Up:
        return scrollByRows(-1);
    case Qt::Key_Down:
        return scrollByRows(1);
    case Qt::Key_PageUp:
        return scrollByRows(-page);
    case Qt::Key_PageDown:
        return scrollByRows(page);
    case Qt::Key_Home:
        refresh();
        return scrollTo({});
    case Qt::Key_End:
        refresh();
        return scrollTo(end_);
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void LineView::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0)
        return QAbstractScrollArea::wheelEvent(event);
    scrollByRows(-notches * QApplication::wheelScrollLines());
    event->accept();
}

} // namespace platform
