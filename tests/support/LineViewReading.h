#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class LineView;
}

// The score viewer's box as a screen reader reads it, through its accessible text: what the
// suites see of it, as a blind learner would.
namespace support {

// The text of each row in view, from the top (the line feed that ends a line left off).
QStringList rowsInView(platform::LineView& view);
// The row at the caret, and the number of the line it is part of (from 0).
QString rowAtCaret(platform::LineView& view);
qsizetype lineAtCaret(platform::LineView& view);
// The numbers of the first and last line with a row in view.
struct LinesInView {
    qsizetype first;
    qsizetype last;
};
LinesInView linesInView(platform::LineView& view);

} // namespace support
