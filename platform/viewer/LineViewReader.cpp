#include "platform/viewer/LineView.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>
#include <climits>
#include <optional>

namespace platform {

namespace {

// One segment's text, with the line feed after it where it ends its line: Qt's own answers about
// characters, words and sentences read the whole of the text they are given, which is this.
class SegmentText final : public QAccessibleTextInterface {
public:
    explicit SegmentText(QString text) : text_(std::move(text)) {}

    QString text(int start, int end) const override { return text_.mid(start, end - start); }
    int characterCount() const override { return int(text_.size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QString text_;
};

int addressable(qint64 offset) {
    return int(std::clamp<qint64>(offset, 0, INT_MAX));
}

} // namespace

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
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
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
    using Answer = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*,
                                                         int*) const;

    using Step = LineView::Row (LineView::*)(LineView::Row);

    LineView* view() const { return static_cast<LineView*>(widget()); }
    QString find(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end,
                 Answer answer, Step step) const;
    QString rowText(LineView::Row row, int* start, int* end) const;
    QString inSegment(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end,
                      Answer answer) const;
    // Where a row stands in view: its line and its top below the text's top; none out of view.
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
QString LineViewAccessible::rowText(LineView::Row row, int* start, int* end) const {
    LineView* box = view();
    const QTextLine line = box->line(row);
    qint64 after = box->offsetOf(row) + line.textLength();
    if (line.lineNumber() + 1 == box->rowCount(row.segment) && box->lines_.endsLine(row.segment))
        ++after;
    *start = addressable(box->offsetOf(row));
    *end = addressable(after);
    return text(*start, *end);
}

// Characters, words and sentences as Qt finds them, in the segment that holds `offset`.
QString LineViewAccessible::inSegment(int offset, QAccessible::TextBoundaryType boundary,
                                      int* start, int* end, Answer answer) const {
    const LineStore& lines = view()->lines_;
    const qsizetype segment = lines.segmentAt(offset);
    const qint64 base = lines.offsetOf(segment);
    const SegmentText local(lines.segmentText(segment) +
                            (lines.endsLine(segment) ? QStringLiteral("\n") : QString()));
    const int at = int(std::clamp<qint64>(offset - base, 0, local.characterCount()));
    const QString found = (local.*answer)(at, boundary, start, end);
    *start = addressable(base + *start);
    *end = addressable(base + *end);
    return found;
}

// The row at `offset`, or `step` from it (none past the first or the last); a character, a
// word or a sentence as `answer` finds it in the segment there.
QString LineViewAccessible::find(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                 int* end, Answer answer, Step step) const {
    *start = *end = 0;
    if (view()->lines_.segmentCount() == 0)
        return {};
    if (boundary != QAccessible::LineBoundary)
        return inSegment(offset, boundary, start, end, answer);
    view()->refresh();
    const LineView::Row row = view()->rowAtOffset(offset);
    const LineView::Row found = step ? (view()->*step)(row) : row;
    return step && found == row ? QString() : rowText(found, start, end);
}

QString LineViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                         int* start, int* end) const {
    return find(offset, boundary, start, end, &QAccessibleTextInterface::textAtOffset, nullptr);
}

QString LineViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                             int* start, int* end) const {
    return find(offset, boundary, start, end, &QAccessibleTextInterface::textBeforeOffset,
                &LineView::previous);
}

QString LineViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                            int* start, int* end) const {
    return find(offset, boundary, start, end, &QAccessibleTextInterface::textAfterOffset,
                &LineView::next);
}

std::optional<std::pair<QTextLine, qreal>> LineViewAccessible::shown(LineView::Row row) const {
    std::optional<std::pair<QTextLine, qreal>> found;
    view()->refresh();
    view()->forRowsInView([&](LineView::Row at, const QTextLine& line, qreal y) {
        if (at == row)
            found = std::pair{line, y};
        return !found && at < row;
    });
    return found;
}

QRect LineViewAccessible::characterRect(int offset) const {
    LineView* box = view();
    if (offset < 0 || offset >= characterCount())
        return {};
    const LineView::Row row = box->rowAtOffset(offset);
    const auto place = shown(row);
    if (!place)
        return {};
    const auto& [line, y] = *place;
    const qint64 inRow = std::clamp<qint64>(offset - box->offsetOf(row), 0, line.textLength());
    const int position = row.start + int(inRow);
    const qreal left = line.cursorToX(position);
    const qreal right = std::max(line.cursorToX(position + 1), left + 1);
    const QPoint origin = box->viewport()->mapToGlobal(QPoint(LineView::margin, LineView::margin));
    return QRectF(origin.x() + left, origin.y() + y, right - left, line.height()).toAlignedRect();
}

// Within the row at that height, never past its last character.
int LineViewAccessible::offsetAtPoint(const QPoint& point) const {
    LineView* box = view();
    box->refresh();
    const QPoint at =
        box->viewport()->mapFromGlobal(point) - QPoint(LineView::margin, LineView::margin);
    int found = -1;
    box->forRowsInView([&](LineView::Row row, const QTextLine& line, qreal y) {
        if (at.y() < y || at.y() >= y + line.height())
            return at.y() >= y;
        const int last = line.textStart() + std::max(0, line.textLength() - 1);
        const int position = std::clamp(line.xToCursor(at.x()), line.textStart(), last);
        found = addressable(box->lines_.offsetOf(row.segment) + position);
        return false;
    });
    return found;
}

// Brings the row that holds `start` into view; the caret stays.
void LineViewAccessible::scrollToSubstring(int start, int) {
    LineView* box = view();
    box->refresh();
    if (box->lines_.segmentCount() == 0)
        return;
    const LineView::Row row = box->rowAtOffset(start);
    box->scrollByUser(std::clamp(box->top_, box->topShowingAtFoot(row), row));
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
