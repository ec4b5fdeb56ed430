// Shows titles in a title bar of the desktop, as wide as lets any of them show whole, for the
// end-to-end test to see how the desktop draws each caption whole. A dialog of the kind of the
// tutor's message boxes shows with a blank title ("shown" once it is on the screen); each line
// read from the standard input becomes its title, an empty line a blank one ("set" once the
// title is given). Ends at the end of the input.
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

int main(int, char** argv) {
    int argc = 1;
    QApplication application(argc, argv);
    QDialog sample;
    sample.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
    sample.setWindowTitle(QStringLiteral(" "));
    const QRect screen = sample.screen()->availableGeometry();
    sample.setFixedSize(std::min(900, screen.width() - 100), 120);
    sample.move(screen.topLeft() + QPoint(50, 50));
    sample.show();
    if (!QTest::qWaitForWindowExposed(&sample, 120000))
        return 1;
    std::puts("shown");
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line))
            return application.quit();
        const QString title = QString::fromStdString(line);
        sample.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
        // A title bar that the program draws itself (on Wayland) shows with its next frame.
        sample.update();
        std::puts("set");
        std::fflush(stdout);
    });
    return application.exec();
}
