// The main window's controls built with bare Qt, to tell what our layer adds to start-up from
// what the toolkit costs for the same controls.
#include "BareMainWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    bench::buildBareMainWindow(window);
    window.resize(666, 442);
    window.show();
    return application.exec();
}
