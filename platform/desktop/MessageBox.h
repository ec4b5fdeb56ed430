#pragma once

#include <QString>

namespace platform {

// The program's message box: the application title as caption, no icon, the text wrapped at
// half the screen's width, one OK button that Enter, Space, Escape, a click and the close box
// all press. Modal; returns once the box is dismissed, while events go on being dispatched.
void showMessage(const QString& text);

// The error display for an error that ended a handler: the message with a full stop appended,
// the application title as caption, the stop icon and one OK button.
void showErrorDisplay(const QString& message);

} // namespace platform
