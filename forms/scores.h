#pragma once

#include "platform/Form.h"

#include <QPointer>

namespace platform {
class LineView;
}

// The score viewer: the score log's lines as they were when it opened.
class Tscoreform : public platform::Form {
public:
    Tscoreform();

    platform::LineView* Memo1;
};

namespace scores {
inline QPointer<Tscoreform> scoreform; // the newest score viewer
} // namespace scores
