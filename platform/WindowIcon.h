#pragma once

class QIcon;

namespace platform {

// The tutor's icon at every size that ships: the 32 x 32 picture and its renderings at 48 to
// 256 pixels, so that a desktop or a 2x screen never scales a small one up.
QIcon windowIcon();

} // namespace platform
