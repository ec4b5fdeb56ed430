#pragma once

#include <QPushButton>

namespace platform {

// A push button that behaves as buttons do in a dialog: Enter and Space click it, the arrows
// move the focus among the buttons that share its container, wrapping around at either end,
// and a letter typed without Alt presses the window's button with that access letter.
class Button : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void focusSibling(bool forward);
};

} // namespace platform
