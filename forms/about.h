#pragma once

#include "platform/controls/Form.h"

#include <QPointer>

// The About dialog: the product, its version and its maker, with one Close button.
class Taboutform1 : public platform::Form {
public:
    Taboutform1();
};

namespace about {
inline QPointer<Taboutform1> aboutform1; // the newest About dialog
} // namespace about
