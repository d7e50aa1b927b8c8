#pragma once

#include <QRect>

namespace rova::print {

/// A rectangle in device pixels as the drawing routines compute it: right and bottom lie just
/// outside, so width = right - left.
struct DeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }

    bool operator==(const DeviceRect&) const = default;
};

} // namespace rova::print
