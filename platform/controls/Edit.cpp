#include "platform/controls/Edit.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>

namespace platform {

void Edit::commitComposition() {
    if (composing_.isEmpty())
        return;
    if (hasFocus())
        QGuiApplication::inputMethod()->commit(); // arrives here as the committed text
    if (composing_.isEmpty())
        return;
    QInputMethodEvent typed;
    typed.setCommitString(composing_);
    inputMethodEvent(&typed);
    if (hasFocus())
        QGuiApplication::inputMethod()->reset(); // the input method forgets what it composed
}

void Edit::inputMethodEvent(QInputMethodEvent* event) {
    QLineEdit::inputMethodEvent(event);
    composing_ = event->preeditString();
}

void commitCompositions(QWidget* window) {
    for (Edit* edit : window->findChildren<Edit*>())
        edit->commitComposition();
}

} // namespace platform
