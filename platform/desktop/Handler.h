#pragma once

#include <functional>

namespace platform {

// Runs a handler as the event loop does: an error that ends it is shown in the error display
// and the program goes on. Returns whether the handler ran to its end. Every handler is
// entered through here, so that no error unwinds through the toolkit's own code.
bool runHandler(const std::function<void()>& handler);

} // namespace platform
