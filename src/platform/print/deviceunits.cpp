/*
 * Converts between tenths of a millimetre, millimetres and device pixels. Rounding goes half away
 * from zero or half to even, and every result is clamped into int by saturated.
 */
#include "platform/print/deviceunits.h"

#include <cmath>
#include <limits>

namespace rova::print {

namespace {

int saturated(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // Values at or past the limits return the limit, so the cast never meets a value outside int,
    // where it would be undefined.
    if (value <= low)
        return std::numeric_limits<int>::min();
    if (value >= high)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

/// Nearest integer, an exact half to the even neighbour (the platform's Round).
double roundToEven(double x)
{
    // nearbyint follows the current rounding mode, which defaults to nearest with ties to even.
    return std::nearbyint(x);
}

} // namespace

int RoundHalfAway(double x)
{
    return saturated(x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
}

int TenthMmToDeviceX(int dpi, double tenths)
{
    return RoundHalfAway(tenths * dpi / 254.0);
}

int TenthMmToDeviceY(int dpi, double tenths)
{
    return RoundHalfAway(tenths * dpi / 254.0);
}

float PixelsToMm(double pixels, int dpi)
{
    if (dpi <= 0)
        return 0.0f;
    // 100 px at 96 dpi is 26.458 mm; times 10 it rounds to 265, giving 26.5.
    return static_cast<float>(roundToEven(pixels * 25.4 / dpi * 10) / 10);
}

int MmToPixels(int dpi, double mm)
{
    return saturated(roundToEven(dpi * mm / 25.4));
}

int ScalePenWidth(int width, int dpi)
{
    if (dpi < 180)
        return width;
    switch (width) {
    case 1:
        return dpi / 90;
    case 2:
        return dpi / 60;
    case 3:
        return dpi / 40;
    default:
        return width;
    }
}

} // namespace rova::print
