#pragma once

class QIcon;

namespace platform {

// The tutor's icon at every size that ships: the 32 x 32 picture and the drawing's renderings at
// 16 to 256 pixels, so that a desktop or a 2x screen never scales a small one up, nor a title
// bar a large one down.
QIcon windowIcon();

} // namespace platform
