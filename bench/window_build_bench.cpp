// What building the main window costs against the bare toolkit building the same controls:
// a menu bar with seven items, two multi-line boxes, a line edit and 56 push buttons in a
// frame. The ratio of the two is what our layer and layout tables add to start-up.
#include "GuiBench.h"

#include "forms/Unit1.h"
#include "platform/system/Application.h"

#include "BareMainWindow.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MainWindow(benchmark::State& state) {
    auto* app = platform::Application::instance();
    for (auto _ : state) {
        app->createForm(Unit1::main);
        app->destroyForms();
    }
}
BENCHMARK(BM_MainWindow)->Unit(benchmark::kMicrosecond);

void BM_BareWindow(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow window;
        bench::buildBareMainWindow(window);
        benchmark::DoNotOptimize(window.children().size());
    }
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithApplication(argc, argv, {{"BM_MainWindow", "BM_BareWindow", 1.5}});
}
