/*
 * Converts a page layout's full paper size into pixel dimensions for a device of the given
 * resolution.
 */
#include "platform/print/pagemetrics.h"

#include "platform/print/deviceunits.h"

#include <QPageLayout>
#include <QRectF>

namespace rova::print {

DeviceMetrics pageMetrics(const QPageLayout& layout, int dpiX, int dpiY)
{
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    DeviceMetrics metrics;
    metrics.dpiX = dpiX;
    metrics.dpiY = dpiY;
    // Millimetres over 25.4 give inches: A4's 210 mm at 150 dpi is 1240.16 pixels, rounded to
    // 1240.
    metrics.pageWidth = RoundHalfAway(paper.width() * dpiX / 25.4);
    metrics.pageHeight = RoundHalfAway(paper.height() * dpiY / 25.4);
    return metrics;
}

} // namespace rova::print
