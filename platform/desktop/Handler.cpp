#include "platform/desktop/Handler.h"

#include "platform/desktop/MessageBox.h"

#include <QString>

#include <exception>
#include <new>

namespace platform {

bool runHandler(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::bad_alloc&) {
        // The system's own words, not the name of the C++ type.
        showErrorDisplay(QStringLiteral("Out of memory"));
        return false;
    } catch (const std::exception& error) {
        showErrorDisplay(QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace platform
