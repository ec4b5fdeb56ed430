#pragma once

#include "Ratios.h"

namespace bench {

// Runs the registered benchmarks inside the tutor's application object, on Qt's headless
// platform unless the caller chose another (on Windows, on the system's), then prints the
// ratios.
int runWithApplication(int argc, char** argv, const std::vector<Ratio>& ratios);

} // namespace bench
