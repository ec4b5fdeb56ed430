#include "platform/desktop/Colours.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace platform {

namespace {
constexpr QPalette::ColorRole textRoles[] = {QPalette::WindowText, QPalette::ButtonText,
                                             QPalette::Text};
constexpr QPalette::ColorRole backgroundRoles[] = {QPalette::Window, QPalette::Button,
                                                   QPalette::Base};
} // namespace

void applyDisabledColours(QWidget* widget) {
    QPalette palette = widget->palette();
    for (auto role : textRoles)
        palette.setColor(QPalette::Disabled, role, QColor(grayText));
    for (auto role : backgroundRoles)
        palette.setColor(QPalette::Disabled, role, QColor(buttonFace));
    widget->setPalette(palette);
}

void fixTextColour(QWidget* widget, QColor text) {
    QPalette palette = widget->palette();
    for (auto role : textRoles)
        palette.setColor(role, text);
    for (auto role : backgroundRoles)
        palette.setColor(role, QColor(buttonFace));
    widget->setPalette(palette);
    // A label draws on its parent's background unless it fills its own.
    if (qobject_cast<QLabel*>(widget))
        widget->setAutoFillBackground(true);
}

} // namespace platform
