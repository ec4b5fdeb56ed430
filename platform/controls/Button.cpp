#include "platform/controls/Button.h"

#include <QKeyEvent>

namespace platform {

namespace {

bool takesTabFocus(const QWidget* widget) {
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

// The button in `window` whose access letter is `letter`, ignoring case.
QAbstractButton* buttonWithAccessLetter(QWidget* window, const QString& letter) {
    if (letter.size() != 1 || !letter.front().isLetterOrNumber())
        return nullptr;
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        const QString caption = button->text();
        const qsizetype amp = caption.indexOf(u'&');
        if (amp >= 0 && amp + 1 < caption.size() && takesTabFocus(button) &&
            caption.at(amp + 1).toCaseFolded() == letter.front().toCaseFolded())
            return button;
    }
    return nullptr;
}

} // namespace

void Button::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!alt)
            return focusSibling(true);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (!alt)
            return focusSibling(false);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return click();
    default:
        if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
            if (auto* target = buttonWithAccessLetter(window(), event->text()))
                return target->click();
        }
    }
    QPushButton::keyPressEvent(event);
}

// The focus chain runs through the whole window; walking it from here and stopping at the
// first sibling gives the container's tab order with its wrap-around.
void Button::focusSibling(bool forward) {
    for (QWidget* next = forward ? nextInFocusChain() : previousInFocusChain(); next != this;
         next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
        if (next->parentWidget() == parentWidget() && takesTabFocus(next)) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace platform
