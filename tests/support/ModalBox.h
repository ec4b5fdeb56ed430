#pragma once

#include "support/Printers.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace support {

// What a modal box showed while it was open.
struct SeenBox {
    bool appeared = false;
    bool closedByAnswer = false; // false: it had to be closed by force
    QString caption;
    QString text;
    bool hasIcon = false;
    QStringList buttons;
    QString defaultButton;
    bool applicationModal = false;
    bool fixedSize = false;
    QRect frame;       // the box's geometry on the screen
    int textWidth = 0; // the width the text takes
    int textLines = 0; // how many lines the text takes
};

using Answer = std::function<void(QWidget* box)>;

// Runs `trigger`, which should open a modal box, and answers the box with `answer` once it
// shows. A box that never opens leaves `appeared` false; one that the answer does not close is
// closed once the suites' patience has run out, so that the test fails instead of hanging.
SeenBox meetModalBox(const std::function<void()>& trigger, const Answer& answer);

// Answers that dismiss a box as a person would.
Answer pressKey(int key);
Answer clickButton(const QString& caption);
Answer closeWindow();

// Types `key` into whichever control of `window` holds the focus.
void typeKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types each character of `text` likewise (Latin-1 characters only).
void typeText(QWidget* window, const QString& text);

} // namespace support
