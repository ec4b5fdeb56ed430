#pragma once

#include <QIcon>

namespace platform {

// The picture of a close button: an open door, 18 x 18 pixels. Qt derives the greyed form
// for the disabled state.
QIcon closeGlyph();

} // namespace platform
