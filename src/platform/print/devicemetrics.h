#pragma once

namespace rova::print {

/// What a drawing asks of its device: the resolution of each axis, the physical offset of the
/// printable area from the paper's corner (subtracted from every position, so that layout
/// coordinates are paper coordinates) and the paper's size, all in device pixels.
struct DeviceMetrics {
    int dpiX = 96;
    int dpiY = 96;
    int offsetX = 0;
    int offsetY = 0;
    int pageWidth = 0;
    int pageHeight = 0;

    bool operator==(const DeviceMetrics&) const = default;
};

} // namespace rova::print
