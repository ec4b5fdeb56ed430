#include "platform/desktop/WholePixelFrames.h"

#include <QFrame>
#include <QPainter>
#include <QStyleOption>

#include <array>
#include <cmath>
#include <functional>

namespace platform {

namespace {

// One stretch of a control across one axis: the device pixels it covers as the toolkit clips
// it, from its start and end rounded to whole pixels, and how far the drawing moves to put the
// stretch's start on the first of them (less than half a device pixel).
struct Stretch {
    qreal from, to, shift;
};

Stretch stretch(qreal start, qreal end) {
    return {std::round(start), std::round(end), std::round(start) - start};
}

// The three stretches of an axis from `start` to `end` (exact device coordinates) with a line
// `line` device pixels wide at each end.
std::array<Stretch, 3> stretchesOf(qreal start, qreal end, qreal line) {
    return {stretch(start, start + line), stretch(start + line, end - line),
            stretch(end - line, end)};
}

// Draws `draw`, which paints a frame filling `rect`, so that each of its lines lands on the
// device pixels that the toolkit gives the control's edge: the frame is drawn once per side,
// corner and inside, each clipped to its own pixels and moved by less than a pixel onto them,
// as a line drawn on whole pixels lands on the pixels its position begins. Where the frame
// stands on whole device pixels it is drawn once, as it is.
void drawOnWholePixels(QPainter* painter, const QRect& rect, int lineWidth,
                       const std::function<void()>& draw) {
    const QTransform device = painter->deviceTransform();
    const QRectF box = device.mapRect(QRectF(rect));
    const auto whole = [](qreal v) { return std::abs(v - std::round(v)) < 1e-6; };
    if (device.type() > QTransform::TxScale ||
        (whole(box.left()) && whole(box.top()) && whole(box.right()) && whole(box.bottom()))) {
        draw();
        return;
    }
    const QTransform logical = device.inverted();
    const auto columns = stretchesOf(box.left(), box.right(), lineWidth * device.m11());
    const auto rows = stretchesOf(box.top(), box.bottom(), lineWidth * device.m22());
    for (const Stretch& column : columns) {
        for (const Stretch& row : rows) {
            if (column.to <= column.from || row.to <= row.from)
                continue;
            painter->save();
            painter->setClipRect(
                logical.mapRect(
                    QRectF(column.from, row.from, column.to - column.from, row.to - row.from)),
                Qt::IntersectClip);
            painter->translate(column.shift / device.m11(), row.shift / device.m22());
            draw();
            painter->restore();
        }
    }
}

} // namespace

void WholePixelFrames::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (element != PE_Frame || !painter)
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    // The frame's lines are as wide as the frame the control keeps its contents inside.
    const auto* frame = qobject_cast<const QFrame*>(widget);
    const int lineWidth = frame ? std::max(frame->frameWidth(), 1) : 1;
    drawOnWholePixels(painter, option->rect, lineWidth,
                      [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
}

void WholePixelFrames::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const {
    if (control != CC_ScrollBar || !painter)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    drawOnWholePixels(painter, option->rect, 1,
                      [&] { QProxyStyle::drawComplexControl(control, option, painter, widget); });
}

} // namespace platform
