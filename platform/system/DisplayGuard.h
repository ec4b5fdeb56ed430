#pragma once

namespace platform::detail {

// Turns the toolkit's abort, when no display can be opened, into a one-line message and a
// plain exit. Active only while the QApplication base is being constructed: Application
// derives from it ahead of QApplication and releases it once that base stands.
struct DisplayGuard {
    DisplayGuard();
    void release();
};

} // namespace platform::detail
