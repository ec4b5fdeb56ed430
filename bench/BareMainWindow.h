#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bench {

// The main window's controls as bare Qt builds them, without our layer or layout tables: a
// menu bar with seven items, two multi-line boxes, a line edit and 56 buttons in a frame.
inline void buildBareMainWindow(QMainWindow& window) {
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
        (new QPushButton(QStringLiteral("K"), panel))
            ->setGeometry(key % 14 * 40, key / 14 * 32, 33, 25);
    (new QLineEdit(client))->setGeometry(0, 400, 665, 21);
}

} // namespace bench
