// What a screen reader costs the score viewer on logs of 10,000, a million and ten million
// lines: its first question, which works out where each segment begins in the text it reads,
// each caret move after it, which reads the row the caret has reached, and the character and
// word it reads at Home and End; with the memory that index takes; and a caret move at the end
// of a line of 10 MB.
#include "GuiBench.h"

#include "platform/viewer/LineView.h"

#include <QAccessible>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void fill(platform::LineView& view, std::int64_t lines) {
    for (std::int64_t i = 0; i < lines; ++i)
        view.appendLine("12/22/26    reader" + std::to_string(i % 1000) + "    52.00 wpm");
}

void BM_FirstQuestion(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        platform::LineView view;
        view.resize(425, 273);
        fill(view, state.range(0));
        view.grab(); // laid out and painted, as on screen
        const std::size_t before = view.bytesHeld();
        state.ResumeTiming();
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(&view)->textInterface();
        benchmark::DoNotOptimize(text->cursorPosition());
        state.PauseTiming();
        state.counters["index_bytes_per_line"] =
            double(view.bytesHeld() - before) / double(state.range(0));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstQuestion)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Moves the caret by each key in turn, and reads the row at the caret as a screen reader does.
void moveAndRead(benchmark::State& state, platform::LineView& view,
                 std::initializer_list<Qt::Key> keys) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    text->cursorPosition(); // the index stands
    int start = 0;
    int end = 0;
    for (auto _ : state) {
        for (const Qt::Key key : keys) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&view, &press);
            benchmark::DoNotOptimize(text->textAtOffset(text->cursorPosition(),
                                                        QAccessible::LineBoundary, &start, &end));
        }
    }
}

// Down and Up near the first line, each with the row at the caret read.
void BM_CaretMove(benchmark::State& state) {
    platform::LineView view;
    view.resize(425, 273);
    fill(view, state.range(0));
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &home);
    moveAndRead(state, view, {Qt::Key_Down, Qt::Key_Up});
}
BENCHMARK(BM_CaretMove)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// What a screen reader asks of the caret on the last row: the character there, and the word.
void BM_CharacterAndWord(benchmark::State& state) {
    platform::LineView view;
    view.resize(425, 273);
    fill(view, state.range(0));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    const int caret = text->cursorPosition();
    int start = 0;
    int end = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            text->textAtOffset(caret, QAccessible::CharBoundary, &start, &end));
        benchmark::DoNotOptimize(
            text->textAtOffset(caret, QAccessible::WordBoundary, &start, &end));
    }
}
BENCHMARK(BM_CharacterAndWord)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// Up and Down at the end of one line of 10 MB of CJK, each with the row at the caret read: the
// segments there decode to find their offsets.
void BM_CaretMoveOnALongLine(benchmark::State& state) {
    platform::LineView view;
    view.resize(425, 273);
    std::string line;
    for (int i = 0; i < 3'500'000; ++i)
        line += "\xe5\xb1\xb1";
    view.appendLine(line);
    moveAndRead(state, view, {Qt::Key_Up, Qt::Key_Down});
}
BENCHMARK(BM_CaretMoveOnALongLine)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // A caret move, and a character read, on a million lines against one on ten thousand: the
    // same, whatever the size.
    return bench::runWithApplication(
        argc, argv,
        {{"BM_CaretMove/1000000", "BM_CaretMove/10000", 2.0},
         {"BM_CharacterAndWord/1000000", "BM_CharacterAndWord/10000", 2.0}});
}
