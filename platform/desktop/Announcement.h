#pragma once

#include <QString>

class QWidget;

namespace platform {

// Has screen readers speak `text` while the keyboard focus stays where it is, once the event
// being handled is done (a typed key is echoed first). Orca speaks changes of the focused object
// only, but a notification whenever one shows: with a Qt before 6.8, which has no announcement
// of its own, `window` shows a notification named `text`. Each `kind` of news has a notification
// of its own, so that news of two kinds told at once are both spoken: a screen reader reads a
// notification's name as it comes to it, by then the newest.
void announce(QWidget* window, const QString& text, const char* kind = "announcement");

} // namespace platform
