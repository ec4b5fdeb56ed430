#include "platform/LineView.h"

#include "platform/Handler.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// A text box's margin around its text.
constexpr int margin = 4;
// A line longer than this is kept in segments of about this many bytes, never cut inside a
// character, and after a space where one stands near the limit.
constexpr std::size_t segmentLimit = 2048;
constexpr std::size_t spaceSearch = 256;
// The rows of a long line are worked out segment by segment from the line's start, each
// segment's layout beginning with the row that the one before it left unfinished, so that rows
// end where they would in one layout of the whole line. Where a row is wanted, at most so many
// segments are laid out for it at once; further into a line, a segment is shown beginning a row
// of its own until the rows before it have been worked out, between events, so many at a turn.
constexpr qsizetype layoutsAtOnce = 32;
constexpr qsizetype layoutsInATurn = 16;
// A row goes on from segment to segment while it is at most so many characters long, so that
// no layout grows past a few segments; a longer row ends at a segment's end.
constexpr int longestRow = 4 * int(segmentLimit);
// How a segment's last rows end may hang on the text after it: its last letter kerned with the
// next, joined to it, or making a ligature. Its layout goes on with so many characters (from so
// many bytes) of the next segment, which it does not show.
constexpr qsizetype contextAfter = 8;
constexpr std::size_t contextBytes = 32;
// Layouts kept for segments that are, or were lately, on screen.
constexpr std::size_t layoutsKept = 512;

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The one place where the lines' bytes become text: UTF-8, bytes that are none as the
// replacement character, and a byte order mark kept as the character it is, wherever it stands.
QString decode(std::string_view bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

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

// The scroll bar comes and goes a turn of the event loop after its range changes, and the width
// of the rows with it.
bool LineView::isLayingOut() {
    refresh();
    const QScrollBar* bar = verticalScrollBar();
    const bool barWanted =
        bar->maximum() > bar->minimum() || verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    if (bar->isVisibleTo(this) != barWanted)
        return true;
    if (segmentCount() == 0)
        return false;
    qreal y = -row(top_).y();
    for (qsizetype segment = top_.segment; segment < segmentCount() && y < textHeight();
         ++segment) {
        const Laid& rows = laid(segment);
        if (!rows.exact)
            return true;
        y += rows.height;
    }
    return refreshPending_; // rows laid out just now may have changed what was counted before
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

void LineView::appendPart(std::string_view utf8, bool endsLine) {
    if (!refreshPending_)
        scheduleRefresh();
    if (lineOpen_) {
        const qsizetype last = segmentCount() - 1;
        layouts_.erase(last); // it grows
        if (isContinuation(last) && store_.lastSize() < contextBytes) {
            layouts_.erase(last - 1);    // laid out with the beginning of this one, and the
            leads_.back() = unknownLead; // row it hands on with it
        }
    } else {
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
    leads_.push_back(unknownLead);
    layouts_.erase(segmentCount() - 2); // its last row may now go on in the new segment
}

std::size_t LineView::bytesHeld() const {
    return store_.bytesHeld() + continuations_.capacity() * sizeof(qsizetype) +
           leads_.capacity() * sizeof(int) + readerStarts_.capacity() * sizeof(qsizetype);
}

qsizetype LineView::lineCount() const {
    return segmentCount() - qsizetype(continuations_.size());
}

QString LineView::segmentText(qsizetype segment) const {
    return decode(store_.segment(std::size_t(segment)));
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

// The first segment of the line that `segment` is part of: its continuations run back, one by
// one, to the segment before the first of them.
qsizetype LineView::lineStart(qsizetype segment) const {
    const auto at = std::lower_bound(continuations_.begin(), continuations_.end(), segment);
    if (at == continuations_.end() || *at != segment)
        return segment;
    const qsizetype last = at - continuations_.begin();
    qsizetype low = 0;
    qsizetype high = last;
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (continuations_[std::size_t(middle)] == segment - (last - middle))
            high = middle;
        else
            low = middle + 1;
    }
    return continuations_[std::size_t(low)] - 1;
}

bool LineView::goesOn(qsizetype segment) const {
    return segment + 1 < segmentCount() && isContinuation(segment + 1);
}

// Where a continuation stands among them, and so among the leads.
std::size_t LineView::continuationIndex(qsizetype segment) const {
    return std::size_t(std::lower_bound(continuations_.begin(), continuations_.end(), segment) -
                       continuations_.begin());
}

// How many characters of the line before the segment begin its first row, where the
// rows of its line have been worked out as far as it; else unknownLead.
int LineView::leadOf(qsizetype segment) const {
    return isContinuation(segment) ? leads_[continuationIndex(segment)] : 0;
}

// How many layouts working out the lead of `segment` takes: the leads known in a line run from
// its start without a gap, and each lead follows from the layout of the segment before.
qsizetype LineView::layoutsForLead(qsizetype segment) const {
    if (leadOf(segment) != unknownLead)
        return 0;
    const auto index = qsizetype(continuationIndex(segment));
    const auto first = leads_.begin() + (index - (segment - lineStart(segment) - 1));
    const auto unknown = std::partition_point(first, leads_.begin() + index,
                                              [](int lead) { return lead != unknownLead; });
    return leads_.begin() + index - unknown + 1;
}

// Works out the leads of `segment`'s line towards it, laying out at most `budget` segments.
void LineView::workOutLeads(qsizetype segment, qsizetype budget) {
    const qsizetype first = segment - layoutsForLead(segment) + 1;
    for (qsizetype at = first; at <= segment && at < first + budget; ++at) {
        const auto kept = layouts_.find(at - 1);
        const bool laidAlready = kept != layouts_.end() && kept->second->exact;
        settleLead(at,
                   (laidAlready ? *kept->second : *layOut(at - 1, leadOf(at - 1), true)).handedOn);
    }
}

// A lead worked out: a layout made before, with a row begun afresh, no longer holds.
void LineView::settleLead(qsizetype segment, int lead) {
    leads_[continuationIndex(segment)] = lead;
    if (const auto kept = layouts_.find(segment); kept != layouts_.end() && !kept->second->exact) {
        layouts_.erase(kept);
        scheduleRefresh();
    }
}

// A segment laid out at the box's width: the row the segment before left unfinished, then the
// segment's own text. Its last row, where the line goes on, is left to the next segment, which
// knows how it ends. Where that row is the only one (a run of spaces, which hang at a row's end,
// or of combining marks), the segment shows no row of its own.
const LineView::Laid& LineView::laid(qsizetype segment) {
    if (const auto kept = layouts_.find(segment); kept != layouts_.end())
        return *kept->second;
    if (layoutsForLead(segment) <= layoutsAtOnce)
        workOutLeads(segment, layoutsAtOnce);
    const int lead = leadOf(segment);
    const bool exact = lead != unknownLead;
    if (layouts_.size() > layoutsKept)
        forgetKeptLayouts();
    auto made = layOut(segment, exact ? lead : 0, exact && goesOn(segment));
    made->exact = exact;
    const Laid& kept = *(layouts_[segment] = std::move(made));
    if (!exact)
        layOutBetweenEvents();
    else if (goesOn(segment) && leadOf(segment + 1) == unknownLead)
        settleLead(segment + 1, kept.handedOn);
    return kept;
}

// Drops the layouts kept but those begun afresh: the box's rows were counted in those, and
// laid out anew with their lead known they may show other rows (working out a lead drops its
// segment's layout itself, and counts the rows anew). Where those alone grow too many, they go
// too, and the rows are counted anew.
void LineView::forgetKeptLayouts() {
    std::erase_if(layouts_, [](const auto& kept) { return kept.second->exact; });
    if (layouts_.size() > layoutsKept / 2) {
        layouts_.clear();
        scheduleRefresh();
    }
}

std::unique_ptr<LineView::Laid> LineView::layOut(qsizetype segment, int lead, bool handsOn) {
    QString text = segmentText(segment);
    if (lead > 0)
        text.prepend(textBefore(segment, lead));
    const int end = int(text.size());
    if (handsOn)
        text += textAfter(segment);
    auto made = std::make_unique<Laid>();
    made->lead = lead;
    QTextLayout& rows = made->layout;
    rows.setText(text);
    rows.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    rows.setTextOption(option);
    rows.setCacheEnabled(true);
    qreal y = 0;
    rows.beginLayout();
    for (QTextLine row = rows.createLine(); row.isValid(); row = rows.createLine()) {
        row.setLineWidth(textWidth());
        row.setPosition({0, y});
        y += row.height();
    }
    rows.endLayout();
    if (handsOn) {
        int last = rows.lineCount() - 1; // the last row begun before the next segment's text
        while (last > 0 && rows.lineAt(last).textStart() >= end)
            --last;
        const int lastStart = rows.lineAt(last).textStart();
        if ((lastStart < lead && lastStart > 0) || end - lastStart > longestRow)
            return layOut(segment, lead, false); // shown whole, without what comes after
        made->rows = last;
        made->handedOn = end - lastStart;
    } else {
        made->rows = rows.lineCount();
    }
    if (made->rows > 0) {
        const QTextLine lastShown = rows.lineAt(made->rows - 1);
        made->height = lastShown.y() + lastShown.height();
    }
    return made;
}

// The first characters of the segment after `segment`, and never half a pair of surrogates.
QString LineView::textAfter(qsizetype segment) const {
    const std::string_view next = store_.segment(std::size_t(segment + 1));
    QString after = decode(next.substr(0, contextBytes)).left(contextAfter);
    if (!after.isEmpty() && after.back().isHighSurrogate())
        after.chop(1);
    return after;
}

// The last `count` characters of the line before `segment`: a row that goes on from there.
QString LineView::textBefore(qsizetype segment, int count) const {
    QString before;
    for (qsizetype at = segment - 1; before.size() < count && at >= 0; --at)
        before.prepend(segmentText(at));
    return before.right(count);
}

void LineView::layOutBetweenEvents() {
    if (!layingOut_) {
        layingOut_ = new QTimer(this);
        connect(layingOut_, &QTimer::timeout, this, &LineView::layOutSlice);
    }
    if (!layingOut_->isActive())
        layingOut_->start(0);
}

// Works on towards the first segment kept laid out with a row begun afresh, until none is.
void LineView::layOutSlice() {
    qsizetype wanted = -1;
    for (const auto& [segment, rows] : layouts_) {
        if (!rows->exact && (wanted < 0 || segment < wanted))
            wanted = segment;
    }
    if (wanted < 0)
        layingOut_->stop();
    else
        workOutLeads(wanted, layoutsInATurn);
}

int LineView::rowCount(qsizetype segment) {
    return laid(segment).rows;
}

QTextLine LineView::row(Position at) {
    return laid(at.segment).layout.lineAt(at.row);
}

QStringList LineView::rowsInView() {
    refresh();
    QStringList shown;
    qreal y = 0;
    for (Position at = top_; at.segment < segmentCount() && y < textHeight();) {
        const QTextLine line = row(at);
        shown.append(laid(at.segment).layout.text().mid(line.textStart(), line.textLength()));
        y += line.height();
        at = shownFrom({at.segment, at.row + 1});
    }
    return shown;
}

void LineView::forgetLayouts() {
    layouts_.clear();
    std::fill(leads_.begin(), leads_.end(), unknownLead);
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
    end_ = lastTop();
    // Laid out anew, at another width or with the rows before it worked out (finding the last
    // top may work them out), the top's segment may show fewer rows than the top stood at.
    if (segmentCount() > 0)
        top_.row = std::max(0, std::min(top_.row, rowCount(top_.segment) - 1));
    scrollTo(followEnd_ ? end_ : top_);
}

// Walks back from the last row until the box is full.
LineView::Position LineView::lastTop() {
    const qreal room = textHeight();
    qreal filled = 0;
    for (qsizetype segment = segmentCount() - 1; segment >= 0; --segment) {
        const Laid& rows = laid(segment);
        for (int row = rows.rows - 1; row >= 0; --row) {
            filled += rows.layout.lineAt(row).height();
            if (filled <= room)
                continue;
            const bool lastRow = segment == segmentCount() - 1 && row == rows.rows - 1;
            return lastRow ? Position{segment, row} : shownFrom({segment, row + 1});
        }
    }
    return shownFrom({});
}

// The first row at or after `at` that a segment shows: past the segments whose text all goes on
// a row begun before them. Past the last row, the place after the last segment.
LineView::Position LineView::shownFrom(Position at) {
    while (at.segment < segmentCount() && at.row >= rowCount(at.segment))
        at = {at.segment + 1, 0};
    return at;
}

// The scroll bar counts segments; a last top inside a segment takes one step more.
void LineView::scrollTo(Position top) {
    const Position before = top_;
    top_ = std::min(shownFrom(std::max(top, Position{})), end_);
    followEnd_ = top_ == end_;
    QScrollBar* bar = verticalScrollBar();
    const qsizetype maximum = end_.segment + (end_.row > 0 ? 1 : 0);
    keepBarWhereTheLinesFitOnlyBesideIt(maximum > 0);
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

void LineView::scrollContentsBy(int, int) {
    if (settingBar_)
        return;
    const qsizetype value = verticalScrollBar()->value();
    scrollTo(value >= verticalScrollBar()->maximum() ? end_ : Position{value, 0});
}

void LineView::scrollByRows(int rows) {
    refresh();
    Position at = top_;
    for (; rows > 0 && at < end_; --rows)
        at = shownFrom({at.segment, at.row + 1});
    for (const Position first = shownFrom({}); rows < 0 && at > first; ++rows) {
        while (--at.row < 0) // back past segments that show no row
            at = {at.segment - 1, rowCount(at.segment - 1)};
    }
    scrollTo(at);
}

bool LineView::isContinuation(qsizetype segment) const {
    return std::binary_search(continuations_.begin(), continuations_.end(), segment);
}

LineView::LineRange LineView::linesInView() {
    refresh();
    if (segmentCount() == 0)
        return {0, -1};
    qreal y = -row(top_).y();
    qsizetype segment = top_.segment;
    while (segment + 1 < segmentCount() && y + laid(segment).height < textHeight())
        y += laid(segment++).height;
    return {lineOf(top_.segment), lineOf(segment)};
}

void LineView::paintEvent(QPaintEvent*) {
    refresh();
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    if (segmentCount() == 0)
        return;
    qreal y = margin - row(top_).y();
    for (qsizetype segment = top_.segment; segment < segmentCount() && y < viewport()->height();
         ++segment) {
        const Laid& rows = laid(segment);
        for (int shown = 0; shown < rows.rows; ++shown)
            rows.layout.lineAt(shown).draw(&painter, {qreal(margin), y});
        y += rows.height;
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
