// What a key press in the typing box costs with 0, 100,000 and 1,000,000 characters already
// typed, against a bare text box receiving the same keys. The key handler reads lengths in
// constant time, so the cost stays flat and close to the bare box's.
#include "GuiBench.h"

#include "forms/Unit1.h"
#include "platform/controls/Memo.h"
#include "platform/system/Application.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QString typedText(std::int64_t characters) {
    const QString line = QString(63, u'x') + u'\n'; // 65 characters with its line break
    QString text;
    for (std::int64_t length = 0; length + 65 <= characters; length += 65)
        text += line;
    return text;
}

// One character typed and taken back again, so that the length stays where it was.
void typeAndTakeBack(QWidget* box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QCoreApplication::sendEvent(box, &press);
    QCoreApplication::sendEvent(box, &back);
}

// The typing box and a bare text box holding the same text take the same keys in turn, so
// that whatever else the machine does falls on both alike.
void BM_KeyPress(benchmark::State& state) {
    auto* app = platform::Application::instance();
    app->createForm(Unit1::main);
    Unit1::main->show();
    Unit1::main->Beginner1Click(nullptr); // the phrase test's check runs on every key
    platform::Memo* typing = Unit1::main->Memo2;
    QPlainTextEdit bare;
    bare.resize(typing->size());
    bare.show();
    const QString text = typedText(state.range(0));
    for (QPlainTextEdit* box : {static_cast<QPlainTextEdit*>(typing), &bare}) {
        box->setPlainText(text);
        box->moveCursor(QTextCursor::End);
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration inTyping{}, inBare{};
    for (auto _ : state) {
        const auto start = Clock::now();
        typeAndTakeBack(typing);
        const auto middle = Clock::now();
        typeAndTakeBack(&bare);
        inBare += Clock::now() - middle;
        inTyping += middle - start;
    }
    const double iterations = double(state.iterations());
    state.counters["typing_us"] =
        std::chrono::duration<double, std::micro>(inTyping).count() / iterations;
    state.counters["bare_us"] =
        std::chrono::duration<double, std::micro>(inBare).count() / iterations;
    state.counters["ratio"] = double(inTyping.count()) / double(inBare.count());
    app->destroyForms();
}
BENCHMARK(BM_KeyPress)->Arg(0)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// The handler alone, which reads both boxes' lengths on every key. Qt keeps a document's
// length at the root of a balanced tree, so the reading costs nanoseconds at any length.
void BM_KeyHandler(benchmark::State& state) {
    auto* app = platform::Application::instance();
    app->createForm(Unit1::main);
    Unit1::main->Beginner1Click(nullptr);
    Unit1::main->Memo2->setPlainText(typedText(state.range(0)));
    QChar key(u'a');
    for (auto _ : state)
        Unit1::main->Memo2KeyPress(Unit1::main->Memo2, key);
    app->destroyForms();
}
BENCHMARK(BM_KeyHandler)->Arg(0)->Arg(100'000)->Arg(1'000'000);

} // namespace

int main(int argc, char** argv) {
    // The ratio of each key press to the bare box's stands in the "ratio" column.
    return bench::runWithApplication(argc, argv,
                                     {{"BM_KeyHandler/1000000", "BM_KeyPress/1000000", 0.01}});
}
