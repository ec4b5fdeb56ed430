// What keeping a result and opening the viewer cost. Appending reads only the log's tail, so
// a log of a million lines costs about what an empty one does; the viewer lays out only what
// is on screen, so it costs a small part of what reading the file and setting its whole text
// into a bare text box costs.
#include "BenchDirectory.h"
#include "GuiBench.h"

#include "forms/Unit1.h"
#include "forms/scores.h"
#include "platform/system/Application.h"
#include "scorelog/ScoreLog.h"

#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

const std::string line = "12/22/26    Ann    52.00 wpm\r\n";
const auto dateText = [] { return std::string("12/22/26"); };

using bench::benchDirectory;

std::string writeLog(const std::string& name, std::size_t lines) {
    const std::string path = benchDirectory() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < lines; ++i)
        out << line;
    return path;
}

void appendTo(benchmark::State& state, std::size_t lines) {
    const std::string path = writeLog("append-" + std::to_string(lines) + ".txt", lines);
    const auto size = std::filesystem::file_size(path);
    for (auto _ : state) {
        scorelog::appendResult(path, "Ann", "52.00", dateText);
        state.PauseTiming();
        std::filesystem::resize_file(path, size);
        state.ResumeTiming();
    }
}

void BM_AppendToEmptyLog(benchmark::State& state) {
    appendTo(state, 0);
}
BENCHMARK(BM_AppendToEmptyLog)->Unit(benchmark::kMicrosecond);

void BM_AppendToMillionLineLog(benchmark::State& state) {
    appendTo(state, 1'000'000);
}
BENCHMARK(BM_AppendToMillionLineLog)->Unit(benchmark::kMicrosecond);

constexpr std::size_t viewerLines = 100'000;

void BM_OpenViewer(benchmark::State& state) {
    const std::string directory = benchDirectory() + "/viewer";
    std::filesystem::create_directories(directory + "/KeyWright");
    ::setenv("XDG_DATA_HOME", directory.c_str(), 1);
    std::filesystem::rename(writeLog("viewer.txt", viewerLines),
                            directory + "/KeyWright/ktype.txt");
    auto* app = platform::Application::instance();
    app->createForm(Unit1::main);
    for (auto _ : state) {
        Unit1::main->Scores1Click(nullptr);
        while (scores::scoreform->isReading()) // the lines come in between events
            QCoreApplication::processEvents();
        state.PauseTiming();
        delete scores::scoreform.data();
        state.ResumeTiming();
    }
    app->destroyForms();
}
BENCHMARK(BM_OpenViewer)->Unit(benchmark::kMillisecond);

void BM_BareTextBoxWithWholeFile(benchmark::State& state) {
    const std::string path = writeLog("bare.txt", viewerLines);
    for (auto _ : state) {
        QPlainTextEdit box;
        box.resize(425, 273);
        box.show();
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        box.setPlainText(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
        state.PauseTiming();
        box.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareTextBoxWithWholeFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithApplication(argc, argv,
                                     {{"BM_AppendToMillionLineLog", "BM_AppendToEmptyLog", 1.2},
                                      {"BM_OpenViewer", "BM_BareTextBoxWithWholeFile", 1.5}});
}
