#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench {

// A ratio to print once the benchmarks have run: the time of one benchmark over another's.
struct Ratio {
    std::string numerator;
    std::string denominator;
    double bound; // what the ratio should stay within
};

// Runs the registered benchmarks with the console's report, then prints each ratio.
int runAndPrintRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

} // namespace bench
