/*
 * Checks the print unit conversions: rounding half away from zero with saturation, tenths of a
 * millimetre to device pixels, screen pixels to millimetres and back, and the widening of thin
 * pens on high-resolution devices.
 */
#include "platform/print/deviceunits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace rova::print;

TEST(DeviceUnits, RoundHalfAwayRoundsHalvesAwayFromZeroAndSaturates)
{
    // Halves go away from zero in both directions, values beyond the int range clamp to its
    // limits, and NaN gives 0.
    const std::pair<double, int> cases[] = {{0.5, 1}, {-0.5, -1}, {1.49, 1}, {2.5, 3}, {-2.5, -3},
        {0.0, 0}, {-0.49, 0}, {1e300, std::numeric_limits<int>::max()},
        {-1e300, std::numeric_limits<int>::min()}, {std::nan(""), 0}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundHalfAway(value), rounded) << value;
}

TEST(DeviceUnits, TenthsOfAMillimetreBecomeDevicePixels)
{
    // 254 tenths of a millimetre make one inch, so 600 dpi gives 600 pixels. At 96 dpi one
    // millimetre is 96 / 25.4 = 3.78 pixels, which rounds to 4.
    EXPECT_EQ(TenthMmToDeviceX(600, 254), 600);
    EXPECT_EQ(TenthMmToDeviceY(96, 10), 4) << "3.78 rounds up";
    EXPECT_EQ(TenthMmToDeviceX(254, 1234), 1234);
    // -127 tenths make -0.5 inch, which is -180 pixels at 360 dpi.
    EXPECT_EQ(TenthMmToDeviceY(360, -127), -180);
}

TEST(DeviceUnits, ScreenPixelsAndMillimetresConvertBothWays)
{
    EXPECT_FLOAT_EQ(PixelsToMm(96, 96), 25.4f);
    EXPECT_EQ(MmToPixels(96, 25.4), 96);
    // 100 pixels at 120 dpi are 21.17 mm, and the expected value of 21.2 means the result comes to
    // a tenth of a millimetre. At a dpi of 0 the result is 0.
    EXPECT_FLOAT_EQ(PixelsToMm(100, 120), 21.2f);
    // 20 mm at 96 dpi are 75.59 pixels, which rounds to 76.
    EXPECT_EQ(MmToPixels(96, 20), 76);
    EXPECT_FLOAT_EQ(PixelsToMm(10, 0), 0.0f);
}

TEST(DeviceUnits, ThinPensWidenOnHighResolutionDevices)
{
    struct Case {
        int width;
        int dpi;
        int scaled;
    };
    // A pen 4 wide stays 4 at 600 dpi, while 1, 2 and 3 become 6, 10 and 15. A 1-wide pen widens
    // to 2 at 180 dpi but not at 179, and a width of 0 stays 0.
    const Case cases[] = {{2, 360, 6}, {2, 150, 2}, {4, 600, 4}, {1, 600, 6}, {2, 600, 10},
        {3, 600, 15}, {1, 180, 2}, {1, 179, 1}, {0, 600, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ScalePenWidth(c.width, c.dpi), c.scaled) << c.width << " at " << c.dpi;
}
