#pragma once

#include "platform/print/devicemetrics.h"
#include "platform/print/devicerect.h"

namespace rova::reports {

/// A layout rectangle in tenths of a millimetre from the paper's corner.
struct TenthMmRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

/// The device rectangle of `rect` moved by (dx, dy) tenths of a millimetre: left and top
/// converted on their axes less the physical offset, right and bottom one converted width and
/// height further. A position or length further than twice the longest paper
/// (formats::kMaxLayoutLength) is converted as that far: no page shows it.
print::DeviceRect deviceRectOf(
    const print::DeviceMetrics& metrics, const TenthMmRect& rect, double dy, double dx);

/// A page position in tenths of a millimetre as a device y, bounded as deviceRectOf's.
int deviceYOf(const print::DeviceMetrics& metrics, double tenths);

template <typename Size> TenthMmRect tenthMmRectOf(const Size& size)
{
    return TenthMmRect{
        double(size.left), double(size.top), double(size.width), double(size.height)};
}

} // namespace rova::reports
