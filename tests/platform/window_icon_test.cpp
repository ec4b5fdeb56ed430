#include "platform/WindowIcon.h"

#include "support/Printers.h"

#include <QIcon>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Every size that ships is in the icon as its own picture, so that the desktop (which reads
// them all from the window) and a 2x screen take a sharp one.
TEST(WindowIcon, OffersEverySizeThatShips) {
    const QIcon icon = platform::windowIcon();
    const QList<QSize> expected = {{32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    EXPECT_EQ(icon.availableSizes(), expected);
    for (const QSize size : expected) {
        SCOPED_TRACE(size.width());
        const QPixmap picture = icon.pixmap(size);
        EXPECT_EQ(picture.size(), size);
        EXPECT_FALSE(picture.toImage().isNull());
    }
}

} // namespace
