#include "platform/Handler.h"

#include "platform/MessageBox.h"

#include <QString>

#include <exception>

namespace platform {

bool runHandler(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        showErrorDisplay(QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace platform
