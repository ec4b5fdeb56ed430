// What building the main window costs against the bare toolkit building the same controls:
// a menu bar with seven items, two multi-line boxes, a line edit and 56 push buttons in a
// frame. The ratio of the two is what our layer and layout tables add to start-up.
#include "Ratios.h"

#include "forms/Unit1.h"
#include "platform/Application.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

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
        auto* client = new QWidget(&window);
        window.setCentralWidget(client);
        for (const char* menuName : {"&File", "&View", "&Options", "&Help"}) {
            QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(menuName));
            menu->addAction(QStringLiteral("&Item"));
            menu->addAction(QStringLiteral("&Other"));
        }
        (new QPlainTextEdit(client))->setGeometry(0, 0, 665, 97);
        (new QPlainTextEdit(client))->setGeometry(0, 104, 665, 105);
        auto* panel = new QFrame(client);
        panel->setGeometry(0, 216, 665, 177);
        for (int key = 0; key < 56; ++key)
            (new QPushButton(QStringLiteral("K"), panel))->setGeometry(key % 14 * 40, key / 14 * 32, 33, 25);
        (new QLineEdit(client))->setGeometry(0, 400, 665, 21);
        benchmark::DoNotOptimize(window.children().size());
    }
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application application(argv[0]);
    application.setTitle(QStringLiteral("KeyWright Typing Tutor"));
    return bench::runAndPrintRatios(argc, argv, {{"BM_MainWindow", "BM_BareWindow", 1.5}});
}
