#pragma once

#include <QColor>

class QWidget;

namespace platform {

// The Windows system colours our windows keep whatever the desktop's colour scheme.
inline constexpr QRgb grayText = 0xff6d6d6d;   // disabled text, about 5:1 on the button face
inline constexpr QRgb buttonFace = 0xfff0f0f0; // the face of controls and dialogs

// Disabled text in the gray-text colour on the button face, in place of the toolkit's pale
// grey on whatever the scheme gives, so that the lesson box can be read.
void applyDisabledColours(QWidget* widget);

// A colour the layout fixes (black) on the background it was drawn for, so that the pair
// keeps its contrast under a dark scheme too.
void fixTextColour(QWidget* widget, QColor text);

} // namespace platform
