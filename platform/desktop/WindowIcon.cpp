#include "platform/desktop/WindowIcon.h"

#include <QIcon>

namespace platform {

QIcon windowIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/keywright-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace platform
