#pragma once

#include "platform/desktop/Fonts.h"

// A window's layout as data: the window's own properties and one row per control. Forms keep
// theirs as constant tables and are built from them by platform::Form.
namespace platform {

enum class Kind {
    Panel,    // a container with a raised bevel, filled with the button face colour
    Memo,     // a multi-line text box
    Edit,     // a one-line text field
    Label,    // one line of static text, as wide and as high as its text in the face used
    Button,   // a push button
    LineView, // a read-only box of very many or very long lines, laid out only where on screen
};

enum Setting : unsigned {
    NoSettings = 0,
    ReadOnly = 1u << 0,
    Disabled = 1u << 1,
    VerticalScrollBar = 1u << 2,
    Centred = 1u << 4,       // a label kept centred where its row centres it
    DefaultButton = 1u << 5, // Enter anywhere in the window presses it
    CloseKind = 1u << 6,     // the standard close button: "&Close", an open door, closes its window
    ScrollBarAsNeeded = 1u << 7, // a vertical scroll bar whenever the lines do not fit
    Announced = 1u << 8,         // a text field whose every change screen readers are told of
    EditControlLimit = 1u << 9,  // a text field of at most 32,767 characters, a Windows edit
                                 // control's default: no paste can keep the program busy
};

struct Control {
    const char* name;
    Kind kind;
    int left, top, width, height;
    int tabOrder;                         // -1 where the control takes no focus
    const char* text = "";                // caption, or the initial text of a text box
    const char* accessibleName = nullptr; // where not given, the caption without its '&'
    unsigned settings = NoSettings;
    FontRole font = FontRole::Window;
    const char* parent = nullptr;      // a container of the same table; none: the client area
    const char* description = nullptr; // what accessibility tools tell beside the name
    const char* labelFor = nullptr;    // a label's field of the same table, which it names
};

enum class Placement {
    AtPosition,   // at the layout's left and top
    ScreenCentre, // centred on the screen when it first shows
};

struct FormLayout {
    const char* name;
    const char* caption;
    Placement placement;
    int left, top;               // the frame's top-left corner on the screen
    int outerWidth, outerHeight; // frame included
    bool hasMenu;
    bool visible;        // shown as soon as the window is created
    bool dialog = false; // screen readers read a dialog's contents as it opens, a frame's not
};

} // namespace platform
