#pragma once

#include <QProxyStyle>

namespace platform {

// The desktop's style, drawing the frames of text boxes and the borders of scroll bars on the
// device pixels of their controls' edges at any scale.
//
// Qt 6.4 (seen in 6.4.2) paints a control standing between device pixels (at 1.25 or 1.75,
// most of its positions) at its exact offset, but clips it and each child to its rectangle
// rounded to whole device pixels. The styles draw a one-pixel line with a pen, which lands on
// the device pixel the line's position falls in, not on the one the rounding gives: a frame's
// top or left line falls outside the control's clip, its bottom or right line under a child
// (the text box's viewport) that the rounding reaches over it, and the line is not drawn.
class WholePixelFrames : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

} // namespace platform
