#pragma once

#include <QIcon>

namespace platform {

// The picture of a close button: an open door, 18 x 18 pixels, with a picture of 36 x 36 for
// a 2x screen. Qt derives the greyed form for the disabled state.
QIcon closeGlyph();

} // namespace platform
