// Every frame and border of every control, as the screen shows it: at the scale the suite
// runs at (the build runs it again at each scale from 1.25 to 3 in steps of 0.25, and on an X
// server at Xft.dpi 120), each side of a framed control shows its line along its whole length,
// on the device pixels that the control's outermost pixel covers.
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/about.h"
#include "forms/scores.h"
#include "platform/system/Application.h"
#include "support/Printers.h"

#include <QAbstractButton>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Every window of the program, created as the program creates it, and hidden.
std::vector<platform::Form*> createEveryWindow() {
    auto* app = platform::Application::instance();
    app->createForm(Unit1::main);
    app->createForm(Unit2::doneform);
    app->createForm(scores::scoreform);
    app->createForm(about::aboutform1);
    const std::vector<platform::Form*> windows = {Unit1::main, Unit2::doneform, scores::scoreform,
                                                  about::aboutform1};
    for (platform::Form* window : windows)
        window->hide();
    return windows;
}

// How far apart two colours are: the largest difference of a channel.
int distance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

enum class Side { Top, Bottom, Left, Right };
const char* nameOf(Side side) {
    constexpr const char* names[] = {"top", "bottom", "left", "right"};
    return names[int(side)];
}

// The sides of `control` that are drawn as lines: all four of a framed box, a line edit or a
// button; of a scroll bar the one it turns to the text.
std::vector<Side> bordersOf(const QWidget* control) {
    const std::vector<Side> all = {Side::Top, Side::Bottom, Side::Left, Side::Right};
    if (auto* bar = qobject_cast<const QScrollBar*>(control))
        return {bar->orientation() == Qt::Vertical ? Side::Left : Side::Top};
    if (auto* frame = qobject_cast<const QFrame*>(control))
        return frame->frameShape() != QFrame::NoFrame && frame->frameWidth() > 0
                   ? all
                   : std::vector<Side>();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->hasFrame() ? all : std::vector<Side>();
    if (qobject_cast<const QAbstractButton*>(control))
        return all;
    return {};
}

// The control as a failure names it: its name and class, and those of the control it is a
// part of (a text box's scroll bar).
std::string describe(const QWidget* control) {
    QString name = QString::fromLatin1(control->metaObject()->className());
    for (const QWidget* part = control; part; part = part->parentWidget()) {
        if (!part->objectName().isEmpty() && !part->objectName().startsWith(u"qt_")) {
            name = part->objectName() + u' ' + name;
            break;
        }
    }
    return name.toStdString();
}

// What is wrong with side `side` of the control that covers `box` (device pixels) in `shot`,
// drawn on `outside`; empty where the side shows its line whole: on one of the device lines
// that the control's outermost pixel covers, every point (but near the corners) stands out
// from what lies outside the control and from what lies inside the line.
QString checkSide(const QImage& shot, QRectF box, qreal ratio, Side side, QColor outside) {
    const bool across = side == Side::Top || side == Side::Bottom; // the line runs across
    const bool far = side == Side::Bottom || side == Side::Right;
    const qreal edge = across ? (far ? box.bottom() - ratio : box.top())
                              : (far ? box.right() - ratio : box.left());
    const int first = int(std::floor(edge));
    const int last = int(std::ceil(edge + ratio)) - 1;
    // Rounded corners leave a few pixels at each end.
    const int corner = int(std::ceil(4 * ratio));
    const int from = int(std::ceil(across ? box.left() : box.top())) + corner;
    const int to = int(std::floor(across ? box.right() : box.bottom())) - corner;
    const int innerLine = far ? first - 1 : last + 1;
    const auto at = [&](int line, int along) {
        return shot.pixelColor(across ? QPoint(along, line) : QPoint(line, along));
    };
    const QColor inside = at(innerLine, (from + to) / 2);
    QString seen;
    for (int line = first; line <= last; ++line) {
        int along = from;
        while (along < to && distance(at(line, along), outside) >= 8 &&
               distance(at(line, along), inside) >= 8)
            ++along;
        if (along == to)
            return {};
        seen += QStringLiteral(" line %1 shows %2 at %3;")
                    .arg(line)
                    .arg(at(line, along).name())
                    .arg(along);
    }
    return QStringLiteral("outside %1, inside %2:%3").arg(outside.name(), inside.name(), seen);
}

// The pixels of `window`, shown alone, as the screen shows them; on the offscreen platform,
// which has no screen to read them from, as the window paints them.
QImage screenShot(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return {};
    if (QGuiApplication::platformName() == u"offscreen")
        return window->grab().toImage();
    return window->screen()->grabWindow(window->winId()).toImage();
}

TEST(Frames, EveryFrameAndBorderIsDrawnWhole) {
    for (platform::Form* window : createEveryWindow()) {
        SCOPED_TRACE(window->objectName().toStdString());
        const QImage shot = screenShot(window);
        const qreal ratio = window->devicePixelRatio();
        ASSERT_EQ(shot.size(), (QSizeF(window->size()) * ratio).toSize());
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible())
                continue;
            const QWidget* parent = control->parentWidget();
            const QColor outside = parent->palette().color(parent->backgroundRole());
            const QRectF box(QPointF(control->mapTo(window, QPoint(0, 0))) * ratio,
                             QSizeF(control->size()) * ratio);
            for (Side side : bordersOf(control)) {
                const QString wrong = checkSide(shot, box, ratio, side, outside);
                EXPECT_TRUE(wrong.isEmpty())
                    << describe(control) << ", " << nameOf(side) << ": " << wrong.toStdString();
            }
        }
        window->hide();
    }
    platform::Application::instance()->destroyForms();
}

} // namespace
