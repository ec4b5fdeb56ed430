#include "platform/Waiting.h"

#include <QEventLoop>
#include <QTimer>

namespace platform {

void waitPainting(std::chrono::milliseconds time) {
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace platform
