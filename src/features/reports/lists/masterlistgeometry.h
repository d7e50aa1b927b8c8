#pragma once

#include "platform/print/devicemetrics.h"
#include "platform/print/devicerect.h"

namespace rova::reports {

struct MasterListDesign;

/// Where a master list puts its columns and rows on a device, in device pixels measured from
/// the paper's corner: the design's margins and bands converted with the device's resolution,
/// the columns side by side with 5 mm between them.
struct MasterListGeometry {
    print::DeviceMetrics device;
    int columns = 1;
    int columnGap = 0;
    int columnWidth = 0;
    int rowHeight = 0;
    int bottomLimit = 0; ///< page height less the bottom margin
    int leftMargin = 0; ///< x of the left margin
    int rightEdge = 0; ///< x of the right margin
    int titleTop = 0; ///< y of the title band (the top margin)
    int headerTop = 0; ///< y of the column-header band
    int firstRowY = 0; ///< y of a column's first row

    /// The geometry of `design` in `columns` columns (1 to 9) on `device`.
    static MasterListGeometry of(
        const MasterListDesign& design, const print::DeviceMetrics& device, int columns);

    /// x of column `column` (1-based).
    int columnLeft(int column) const;
    /// The clip of column `column` from `top` down to the bottom limit, less the physical
    /// offsets.
    print::DeviceRect columnClip(int column, int top) const;
    /// Whether a row at `y` fits above the bottom limit (strictly).
    bool rowFits(int y) const { return y + rowHeight < bottomLimit; }
    /// The rows a column holds.
    int rowsPerColumn() const;
};

} // namespace rova::reports
