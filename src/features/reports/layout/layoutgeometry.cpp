#include "features/reports/layout/layoutgeometry.h"

#include "platform/print/deviceunits.h"

namespace rova::reports {

using print::TenthMmToDeviceX;
using print::TenthMmToDeviceY;

print::DeviceRect deviceRectOf(
    const print::DeviceMetrics& metrics, const TenthMmRect& rect, double dy, double dx)
{
    print::DeviceRect result;
    result.left = TenthMmToDeviceX(metrics.dpiX, rect.left + dx) - metrics.offsetX;
    result.top = TenthMmToDeviceY(metrics.dpiY, rect.top + dy) - metrics.offsetY;
    result.right = result.left + TenthMmToDeviceX(metrics.dpiX, rect.width);
    result.bottom = result.top + TenthMmToDeviceY(metrics.dpiY, rect.height);
    return result;
}

int deviceYOf(const print::DeviceMetrics& metrics, double tenths)
{
    return TenthMmToDeviceY(metrics.dpiY, tenths) - metrics.offsetY;
}

} // namespace rova::reports
