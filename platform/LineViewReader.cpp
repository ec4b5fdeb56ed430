#include "platform/LineView.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace platform {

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

void LineView::offerToScreenReaders() {
    static const bool offered = (QAccessible::installFactory(accessibleFor), true);
    (void)offered;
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
    // The top row's layout begins with what the segment before left of its last row.
    return int(readerStart(top_.segment) - laid(top_.segment).lead + row(top_).textStart());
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

} // namespace platform
