#pragma once

#include <QString>

class QWidget;

namespace platform {

// Has screen readers speak `text` while the keyboard focus stays where it is, once the event
// being handled is done (a typed key is echoed first). Orca speaks changes of the focused object
// only, but a notification whenever one shows: `window` shows a notification named `text`.
void announce(QWidget* window, const QString& text);

} // namespace platform
