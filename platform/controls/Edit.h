#pragma once

#include <QLineEdit>

class QInputMethodEvent;

namespace platform {

// A one-line text field. It knows what an input method is composing in it (shown, not yet
// typed), so that the composition can be committed before a handler reads the field.
class Edit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // Commits what an input method is composing in the field: the input method commits its own
    // composition; one that it leaves shown (none is there to take it back) is taken as typed.
    void commitComposition();

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QString composing_;
};

// Commits what input methods are composing in the fields of `window`, as a person who presses
// a button while composing a name expects the name shown to be kept: the button's access letter
// reaches the button before the input method has committed anything.
void commitCompositions(QWidget* window);

} // namespace platform
