#pragma once

#include "platform/controls/Form.h"

#include <QPointer>

#include <string>

namespace platform {
class LineView;
}

// The score viewer: the score log's lines as they were when it opened.
class Tscoreform : public platform::Form {
public:
    Tscoreform();

    // Opens the log at `path` (an error here ends the caller's handler) and fills Memo1 with
    // its lines between events, so that the window answers while a long log is read.
    void readLog(const std::string& path);
    bool isReading() const;

    platform::LineView* Memo1;

protected:
    // A closed viewer is never shown again: its reading ends.
    void closeEvent(QCloseEvent* event) override;
};

namespace scores {
inline QPointer<Tscoreform> scoreform; // the newest score viewer
} // namespace scores
