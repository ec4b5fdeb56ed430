#include "platform/desktop/ModalKeyboard.h"

#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>

// A Wayland compositor lets a window hand the keyboard on only while that window has it: where
// the desktop gives it to the wrong window of the program, that window hands it on. Each hand-over
// is asked for after the toolkit has dealt with the change (a queued call), as the toolkit asks
// for the keyboard for the window it went to, and KWin honours the newest request alone.

namespace platform {

void holdKeyboard(QWidget* box) {
    QObject::connect(
        qGuiApp, &QGuiApplication::focusWindowChanged, box,
        [box](QWindow* focused) {
            if (focused && focused != box->windowHandle() && box->isVisible())
                box->activateWindow();
        },
        Qt::QueuedConnection);
}

void returnKeyboardTo(QWidget* window) {
    if (!window->isVisible())
        return; // asked now, a hidden window would take the keyboard whenever it showed again
    // On X it takes the keyboard at once.
    window->activateWindow();
    // Once the program has the keyboard again, and once only: from another window that was open
    // as the box closed. A window that opens afterwards (the score entry after "Done.") keeps it.
    QList<QPointer<QWindow>> open;
    for (QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other->isVisible() && other != window->windowHandle())
            open.append(other);
    }
    auto change = std::make_shared<QMetaObject::Connection>();
    *change = QObject::connect(
        qGuiApp, &QGuiApplication::focusWindowChanged, window,
        [window, change, open](QWindow* focused) {
            if (!focused)
                return; // the box has gone, and the keyboard not yet come back
            QObject::disconnect(*change);
            if (open.contains(focused) && window->isVisible())
                window->activateWindow();
        },
        Qt::QueuedConnection);
}

} // namespace platform
