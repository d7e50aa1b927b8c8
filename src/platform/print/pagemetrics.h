#pragma once

#include "platform/print/devicemetrics.h"

class QPageLayout;

namespace rova::print {

/// The metrics of a device of `dpiX` by `dpiY` dots per inch for paper of `layout` (its full
/// page, orientation included), the paper size taken from its millimetres so that A4 at 254 dpi
/// is exactly 2100 x 2970 pixels; no physical offset.
DeviceMetrics pageMetrics(const QPageLayout& layout, int dpiX, int dpiY);

} // namespace rova::print
