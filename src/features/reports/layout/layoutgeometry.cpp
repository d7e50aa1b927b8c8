#include "features/reports/layout/layoutgeometry.h"

#include "formats/reportlayout.h"
#include "platform/print/deviceunits.h"

#include <algorithm>

namespace rova::reports {

namespace {

/// No page shows a point further from its corner than the longest paper a layout names. A
/// position or length beyond twice that (a damaged layout's rows times their height) is drawn
/// as that far: nothing more shows, and the device pixels added up stay far inside an int.
constexpr double kFarthestDrawn = 2.0 * formats::kMaxLayoutLength;

double drawable(double tenths)
{
    return std::clamp(tenths, -kFarthestDrawn, kFarthestDrawn);
}

int deviceX(const print::DeviceMetrics& metrics, double tenths)
{
    return print::TenthMmToDeviceX(metrics.dpiX, drawable(tenths));
}

int deviceY(const print::DeviceMetrics& metrics, double tenths)
{
    return print::TenthMmToDeviceY(metrics.dpiY, drawable(tenths));
}

} // namespace

print::DeviceRect deviceRectOf(
    const print::DeviceMetrics& metrics, const TenthMmRect& rect, double dy, double dx)
{
    print::DeviceRect result;
    result.left = deviceX(metrics, rect.left + dx) - metrics.offsetX;
    result.top = deviceY(metrics, rect.top + dy) - metrics.offsetY;
    result.right = result.left + deviceX(metrics, rect.width);
    result.bottom = result.top + deviceY(metrics, rect.height);
    return result;
}

int deviceYOf(const print::DeviceMetrics& metrics, double tenths)
{
    return deviceY(metrics, tenths) - metrics.offsetY;
}

} // namespace rova::reports
