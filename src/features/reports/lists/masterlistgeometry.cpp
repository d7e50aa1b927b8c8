/*
 * Converts a master list design's margins and band heights, given in tenths of a millimetre, into
 * device pixels for one page, and splits the width between the margins into equal columns with a
 * fixed gap. `of` fills every field; columnLeft, columnClip and rowsPerColumn only read them.
 * columnClip subtracts the device's physical offsets, so its rectangle is relative to the
 * printable area rather than the paper corner.
 */
#include "features/reports/lists/masterlistgeometry.h"

#include "features/reports/lists/masterlistdesign.h"
#include "platform/print/deviceunits.h"

namespace rova::reports {

using print::TenthMmToDeviceX;
using print::TenthMmToDeviceY;

MasterListGeometry MasterListGeometry::of(
    const MasterListDesign& design, const print::DeviceMetrics& device, int columns)
{
    MasterListGeometry g;
    g.device = device;
    // Counts below 1 become 1, so the width division never divides by zero; no upper bound is
    // applied here.
    g.columns = columns < 1 ? 1 : columns;
    g.columnGap = TenthMmToDeviceX(device.dpiX, 50);
    // Integer division drops the remainder: with a 2000 px page, 200 px of margins, a 59 px gap
    // and 3 columns, (2000 - 200 - 118) / 3 = 560.
    g.columnWidth = (device.pageWidth
                        - TenthMmToDeviceX(device.dpiX, design.leftMargin + design.rightMargin)
                        - (g.columns - 1) * g.columnGap)
        / g.columns;
    g.rowHeight = TenthMmToDeviceY(device.dpiY, design.detailHeight);
    g.bottomLimit = device.pageHeight - TenthMmToDeviceY(device.dpiY, design.bottomMargin);
    g.leftMargin = TenthMmToDeviceX(device.dpiX, design.leftMargin);
    g.rightEdge = device.pageWidth - TenthMmToDeviceX(device.dpiX, design.rightMargin);
    g.titleTop = TenthMmToDeviceY(device.dpiY, design.topMargin);
    g.headerTop = TenthMmToDeviceY(device.dpiY, design.topMargin + design.titleHeight);
    g.firstRowY = TenthMmToDeviceY(
        device.dpiY, design.topMargin + design.titleHeight + design.headerHeight);
    return g;
}

int MasterListGeometry::columnLeft(int column) const
{
    return leftMargin + (columnWidth + columnGap) * (column - 1);
}

print::DeviceRect MasterListGeometry::columnClip(int column, int top) const
{
    const int left = columnLeft(column) - device.offsetX;
    return {left, top - device.offsetY, left + columnWidth, bottomLimit - device.offsetY};
}

int MasterListGeometry::rowsPerColumn() const
{
    int rows = 0;
    // The rowHeight guard stops an endless loop when the detail height converts to zero. With
    // firstRowY 100, rowHeight 50 and bottomLimit 260, rows start at 100, 150 and 200; a row at
    // 250 would end at 300, so the count is 3.
    for (int y = firstRowY; rowHeight > 0 && rowFits(y); y += rowHeight)
        ++rows;
    return rows;
}

} // namespace rova::reports
