#include "support/LineViewReading.h"

#include "platform/viewer/LineView.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace support {

namespace {

QAccessibleTextInterface* readerOf(platform::LineView& view) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    EXPECT_NE(accessible, nullptr);
    return accessible ? accessible->textInterface() : nullptr;
}

struct Span {
    int start;
    int end;
};

// The rows in view, as offsets of the reader's text: from the row at the viewport's top left,
// each next row while its first character shows within the viewport.
std::vector<Span> rowSpansInView(platform::LineView& view) {
    QAccessibleTextInterface* text = readerOf(view);
    std::vector<Span> rows;
    if (!text)
        return rows;
    const QRect shown(view.viewport()->mapToGlobal(QPoint(0, 0)), view.viewport()->size());
    int start = text->offsetAtPoint(shown.topLeft() + QPoint(5, 5));
    while (start >= 0 && start < text->characterCount()) {
        const QRect first = text->characterRect(start);
        if (first.isEmpty() || !shown.contains(first.topLeft()))
            break;
        Span row{0, 0};
        text->textAtOffset(start, QAccessible::LineBoundary, &row.start, &row.end);
        rows.push_back(row);
        if (row.end <= start)
            break;
        start = row.end;
    }
    return rows;
}

qsizetype lineOfOffset(QAccessibleTextInterface* text, int offset) {
    return text->text(0, offset).count(u'\n');
}

} // namespace

QStringList rowsInView(platform::LineView& view) {
    QAccessibleTextInterface* text = readerOf(view);
    QStringList rows;
    for (const Span& row : rowSpansInView(view)) {
        QString shown = text->text(row.start, row.end);
        if (shown.endsWith(u'\n'))
            shown.chop(1);
        rows.append(shown);
    }
    return rows;
}

QString rowAtCaret(platform::LineView& view) {
    QAccessibleTextInterface* text = readerOf(view);
    int start = 0;
    int end = 0;
    QString row =
        text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    if (row.endsWith(u'\n'))
        row.chop(1);
    return row;
}

qsizetype lineAtCaret(platform::LineView& view) {
    QAccessibleTextInterface* text = readerOf(view);
    return lineOfOffset(text, text->cursorPosition());
}

LinesInView linesInView(platform::LineView& view) {
    const std::vector<Span> rows = rowSpansInView(view);
    if (rows.empty())
        return {0, -1};
    QAccessibleTextInterface* text = readerOf(view);
    return {lineOfOffset(text, rows.front().start), lineOfOffset(text, rows.back().start)};
}

} // namespace support
