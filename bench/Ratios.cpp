/*
 * Runs the registered benchmarks through a console reporter that also keeps their times by full
 * name, then looks up pairs of those names and prints one time over the other.
 */
#include "Ratios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace bench {

namespace {

// The console's report, keeping each benchmark's real time per iteration as it goes.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            // Aggregates such as means are left out, and a run with no iterations would divide by
            // zero; with repetitions, the last one's time stands.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

int runAndPrintRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& ratio : ratios) {
        const auto top = reporter.seconds.find(ratio.numerator);
        const auto bottom = reporter.seconds.find(ratio.denominator);
        // A benchmark that the command line filtered out has no time, so its ratio is skipped
        // silently.
        if (top == reporter.seconds.end() || bottom == reporter.seconds.end())
            continue;
        std::printf("ratio %s / %s = %.2f (within %.2f: %s)\n", ratio.numerator.c_str(),
                    ratio.denominator.c_str(), top->second / bottom->second, ratio.bound,
                    top->second / bottom->second <= ratio.bound ? "yes" : "no");
    }
    // A ratio beyond its bound prints "no" but does not change the exit code.
    return 0;
}

} // namespace bench
