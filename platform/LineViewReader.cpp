#include "platform/LineView.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>
#include <climits>
#include <optional>

namespace platform {

// What a screen reader reads of the box: all its lines, each followed by a line feed, as
// read-only text, with the caret at the start of its row; a "line" is a row, as in a text box.
// Its offsets are those of an int, so a text past 2^31 - 1 UTF-16 code units (a log of gigabytes)
// is read as far as that and no further: the caret beyond it stands at that end.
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

    int characterCount() const override { return addressable(view()->lines_.textLength()); }
    QString text(int start, int end) const override;
    int cursorPosition() const override {
        view()->refresh();
        return addressable(view()->offsetOf(view()->caret_));
    }
    void setCursorPosition(int position) override {
        view()->refresh();
        if (view()->lines_.segmentCount() > 0)
            view()->moveCaret(view()->rowAtOffset(position));
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int start, int) override;
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // No attributes, over the whole text: screen readers read a line in runs of the same ones.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    LineView* view() const { return static_cast<LineView*>(widget()); }
    static int addressable(qint64 offset) { return int(std::clamp<qint64>(offset, 0, INT_MAX)); }
    // Where a row shows on screen, its line and its top; none where it is out of view.
    std::optional<std::pair<QTextLine, qreal>> shown(LineView::Row row) const;
};

QString LineViewAccessible::text(int start, int end) const {
    const LineStore& lines = view()->lines_;
    const int length = characterCount();
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, start, length);
    if (start == end)
        return {};
    qsizetype segment = lines.segmentAt(start);
    const qint64 first = lines.offsetOf(segment);
    QString text;
    for (; segment < lines.segmentCount() && first + text.size() < end; ++segment) {
        text += lines.segmentText(segment);
        if (lines.endsLine(segment))
            text += u'\n';
    }
    return text.mid(qsizetype(start - first), end - start);
}

// A row, from its start to the next row's, with the line feed that ends its line.
QString LineViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                         int* start, int* end) const {
    if (boundary != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    *start = *end = 0;
    if (view()->lines_.segmentCount() == 0)
        return {};
    const LineView::Row row = view()->rowAtOffset(offset);
    const QTextLine line = view()->line(row);
    qint64 after = view()->offsetOf(row) + line.textLength();
    if (line.lineNumber() + 1 == view()->layout(row.segment).lineCount() &&
        view()->lines_.endsLine(row.segment))
        ++after;
    *start = addressable(view()->offsetOf(row));
    *end = addressable(after);
    return text(*start, *end);
}

std::optional<std::pair<QTextLine, qreal>> LineViewAccessible::shown(LineView::Row row) const {
    LineView* box = view();
    box->refresh();
    if (box->lines_.segmentCount() == 0 || row < box->top_)
        return {};
    qreal y = 0;
    for (LineView::Row at = box->top_; y < box->textHeight();) {
        if (at == row)
            return std::pair{box->line(at), y};
        y += box->line(at).height();
        const LineView::Row after = box->next(at);
        if (after == at)
            break;
        at = after;
    }
    return {};
}

QRect LineViewAccessible::characterRect(int offset) const {
    LineView* box = view();
    if (box->lines_.segmentCount() == 0)
        return {};
    const LineView::Row row = box->rowAtOffset(offset);
    const auto place = shown(row);
    if (!place)
        return {};
    const auto& [line, y] = *place;
    const int position = row.start + int(offset - box->offsetOf(row));
    const qreal left = line.cursorToX(position);
    const qreal right = std::max(line.cursorToX(position + 1), left + 1);
    const QPoint origin = box->viewport()->mapToGlobal(QPoint(LineView::margin, LineView::margin));
    return QRectF(origin.x() + left, origin.y() + y, right - left, line.height()).toAlignedRect();
}

int LineViewAccessible::offsetAtPoint(const QPoint& point) const {
    LineView* box = view();
    box->refresh();
    if (box->lines_.segmentCount() == 0)
        return -1;
    const QPoint at =
        box->viewport()->mapFromGlobal(point) - QPoint(LineView::margin, LineView::margin);
    qreal y = 0;
    for (LineView::Row row = box->top_; at.y() >= 0 && y < box->textHeight();) {
        const QTextLine line = box->line(row);
        if (at.y() < y + line.height())
            return addressable(box->lines_.offsetOf(row.segment) + line.xToCursor(at.x()));
        y += line.height();
        const LineView::Row after = box->next(row);
        if (after == row)
            break;
        row = after;
    }
    return -1;
}

// Brings the row that holds `start` into view; the caret stays.
void LineViewAccessible::scrollToSubstring(int start, int) {
    LineView* box = view();
    box->refresh();
    if (box->lines_.segmentCount() == 0)
        return;
    const LineView::Row row = box->rowAtOffset(start);
    box->scrollTo(std::clamp(box->top_, box->topShowingAtFoot(row), row));
}

namespace {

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

qint64 LineView::offsetOf(Row row) const {
    return lines_.offsetOf(row.segment) + row.start;
}

LineView::Row LineView::rowAtOffset(qint64 offset) {
    const qsizetype segment = lines_.segmentAt(offset);
    return rowAt(segment, int(std::min<qint64>(offset - lines_.offsetOf(segment), INT_MAX)));
}

} // namespace platform
