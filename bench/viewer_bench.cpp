// What opening the score viewer costs on logs far larger than anyone keeps: a million and ten
// million lines, and one line of 1 MB and one of 100 MB. Set against reading the file alone
// (the score log's reader delivering its lines to nobody, and plain reads of the bytes), with
// the memory the open viewer holds against the file's size, the time its first screen takes
// and the longest time the window leaves an event waiting while it reads and while it works out
// the rows of a long line.
#include "BenchDirectory.h"
#include "GuiBench.h"

#include "forms/Unit1.h"
#include "forms/scores.h"
#include "platform/system/Application.h"
#include "platform/viewer/LineView.h"
#include "scorelog/ScoreLog.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Log {
    const char* name;
    std::string (*make)(); // the log's bytes
};

std::string manyLines(std::size_t count) {
    std::string bytes;
    bytes.reserve(count * 32);
    for (std::size_t i = 0; i < count; ++i)
        bytes += "12/22/26    reader" + std::to_string(i % 1000) + "    52.00 wpm\r\n";
    return bytes;
}

std::string oneLine(std::size_t size) {
    std::string bytes;
    bytes.reserve(size + 2);
    for (std::size_t i = 0; bytes.size() < size; ++i)
        bytes += "word" + std::to_string(i % 10000) + ' ';
    bytes.resize(size);
    return bytes + "\r\n";
}

const Log logs[] = {
    {"an empty log", [] { return std::string(); }},
    {"1e6 lines", [] { return manyLines(1'000'000); }},
    {"1e7 lines", [] { return manyLines(10'000'000); }},
    {"one 1 MB line", [] { return oneLine(1'000'000); }},
    {"one 100 MB line", [] { return oneLine(100'000'000); }},
};

// Makes the log on first use, in a data folder of its own as the tutor finds it; returns the
// folder (for XDG_DATA_HOME) and the log's path.
std::pair<std::string, std::string> logFor(const Log& log) {
    const std::string dataHome = bench::benchDirectory() + "/" + std::to_string(&log - logs);
    const std::string path = dataHome + "/KeyWright/ktype.txt";
    if (!std::filesystem::exists(path)) {
        std::filesystem::create_directories(dataHome + "/KeyWright");
        std::ofstream(path, std::ios::binary) << log.make();
    }
    return {dataHome, path};
}

long kibibytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    }
    return 0;
}

void readPlain(benchmark::State& state, const Log& log) {
    const std::string path = logFor(log).second;
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        while (::read(fd, buffer.data(), buffer.size()) > 0) {
        }
        ::close(fd);
    }
}

// The floor of any store of the lines that takes memory as it goes: the file read straight into
// fresh blocks, one copy from the page cache and nothing looked at.
void readIntoFreshMemory(benchmark::State& state, const Log& log) {
    const std::string path = logFor(log).second;
    constexpr std::size_t blockSize = 2u << 20;
    for (auto _ : state) {
        std::vector<std::unique_ptr<char[]>> blocks;
        const int fd = ::open(path.c_str(), O_RDONLY);
        for (ssize_t got = 1; got > 0;) {
            blocks.push_back(std::make_unique_for_overwrite<char[]>(blockSize));
            for (std::size_t filled = 0; filled < blockSize && got > 0; filled += std::size_t(got))
                got = ::read(fd, blocks.back().get() + filled, blockSize - filled);
        }
        ::close(fd);
        benchmark::DoNotOptimize(blocks.data());
    }
}

void readLog(benchmark::State& state, const Log& log) {
    const std::string path = logFor(log).second;
    for (auto _ : state) {
        std::size_t bytes = 0;
        scorelog::readLogParts(path, [&](std::string_view part, bool) { bytes += part.size(); });
        benchmark::DoNotOptimize(bytes);
    }
}

// The open runs from the click on View > Scores until the last line is in and its rows are
// painted: the window answers meanwhile, between slices of the reading, and the longest of those
// turns of the event loop is how long it keeps an event waiting. The first screen is the click,
// one turn (the first slice) and the painting of what it brought.
void openViewer(benchmark::State& state, const Log& log) {
    const auto [dataHome, path] = logFor(log);
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    auto* app = platform::Application::instance();
    app->createForm(Unit1::main);
    double firstScreen = 0;
    double longestTurn = 0;
    double grown = 0;
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = kibibytes("VmRSS:");
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        Unit1::main->Scores1Click(nullptr);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(scores::scoreform->Memo1->grab()); // lays out and paints
        firstScreen = std::max(firstScreen, double(clock.nsecsElapsed()) / 1e6);
        while (scores::scoreform->isReading()) {
            clock.restart();
            QCoreApplication::processEvents();
            longestTurn = std::max(longestTurn, double(clock.nsecsElapsed()) / 1e6);
        }
        benchmark::DoNotOptimize(scores::scoreform->Memo1->grab()); // the last rows
        state.PauseTiming();
        grown = std::max(grown, double(kibibytes("VmRSS:") - before) * 1024);
        held = double(scores::scoreform->Memo1->bytesHeld());
        delete scores::scoreform.data();
        state.ResumeTiming();
    }
    app->destroyForms();
    const double fileSize = double(std::filesystem::file_size(path));
    state.counters["held/file"] = held / fileSize;
    state.counters["rss/file"] = grown / fileSize; // less where freed memory was taken again
    state.counters["first screen ms"] = firstScreen;
    state.counters["longest turn ms"] = longestTurn;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<bench::Ratio> ratios;
    for (const Log& log : logs) {
        const std::string name = log.name;
        const int iterations = name.find("1e7") != std::string::npos ? 3 : 5;
        using Run = void (*)(benchmark::State&, const Log&);
        const std::pair<const char*, Run> runs[] = {{"BM_ReadPlain", readPlain},
                                                    {"BM_ReadIntoFreshMemory", readIntoFreshMemory},
                                                    {"BM_ReadLog", readLog},
                                                    {"BM_OpenViewer", openViewer}};
        for (const auto& [kind, run] : runs) {
            benchmark::RegisterBenchmark((std::string(kind) + "/" + name).c_str(), run, log)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
        }
        if (std::string_view(log.name) == "an empty log")
            continue; // the window's own cost, against reading nothing
        const std::string suffix = "/iterations:" + std::to_string(iterations);
        ratios.push_back({"BM_OpenViewer/" + name + suffix, "BM_ReadLog/" + name + suffix, 2.0});
        ratios.push_back({"BM_OpenViewer/" + name + suffix, "BM_ReadPlain/" + name + suffix, 2.0});
        ratios.push_back(
            {"BM_OpenViewer/" + name + suffix, "BM_ReadIntoFreshMemory/" + name + suffix, 2.0});
    }
    return bench::runWithApplication(argc, argv, ratios);
}
