// The floor a Qt Widgets program pays to start: one empty window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(666, 442);
    window.show();
    return application.exec();
}
