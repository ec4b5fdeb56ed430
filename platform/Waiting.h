#pragma once

#include <chrono>

namespace platform {

// Lets the time pass while the windows keep painting and the clock keeps ticking; input waits
// until it has passed. For a handler that must wait a moment on another program.
void waitPainting(std::chrono::milliseconds time);

} // namespace platform
