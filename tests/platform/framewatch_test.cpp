#include "platform/desktop/FrameWatch.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

// What a window manager may announce in _NET_FRAME_EXTENTS (left, right, top, bottom, in device
// pixels), and the frame taken from it on a 1280 x 1024 screen of that many device pixels.
TEST(FrameOfExtents, DividesByTheRatioAndIgnoresWhatIsBeyondReason) {
    constexpr quint32 most = std::numeric_limits<quint32>::max(); // -1, set as a cardinal
    constexpr quint32 mostInt = std::numeric_limits<qint32>::max();
    struct Case {
        std::array<quint32, 4> extents;
        qreal ratio;
        std::optional<QMargins> frame; // left, top, right, bottom
    };
    const Case cases[] = {
        {{1, 1, 20, 5}, 1, QMargins(1, 20, 1, 5)},
        {{1, 1, 36, 5}, 1, QMargins(1, 36, 1, 5)},
        {{0, 0, 0, 0}, 1, QMargins()},
        // At twice the pixels a side may be half a pixel: the sums keep the outer size.
        {{1, 1, 20, 5}, 2, QMargins(1, 10, 0, 3)},
        {{1, 1, 30, 5}, 2, QMargins(1, 15, 0, 3)},
        {{4, 4, 46, 8}, 2, QMargins(2, 23, 2, 4)},
        {{1, 1, 20, 5}, 1.5, QMargins(1, 13, 0, 4)},
        // Any X client may set them.
        {{mostInt, mostInt, mostInt, mostInt}, 1, std::nullopt},
        {{mostInt, 0, 0, 0}, 1, std::nullopt},
        {{0, 0, most, 0}, 1, std::nullopt},
        {{5000, 5000, 5000, 5000}, 1, std::nullopt},
        {{0, 0, 3000, 0}, 1, std::nullopt},
        {{1280, 0, 0, 0}, 1, std::nullopt},
        {{0, 0, 1000, 24}, 1, std::nullopt},
        {{600, 679, 1000, 23}, 1, QMargins(600, 1000, 679, 23)},
    };
    for (const auto& [extents, ratio, frame] : cases) {
        SCOPED_TRACE(testing::Message() << extents[0] << "," << extents[1] << "," << extents[2]
                                        << "," << extents[3] << " at " << ratio);
        EXPECT_EQ(platform::frameOfExtents(extents, QSize(1280, 1024), ratio), frame);
    }
}

} // namespace
