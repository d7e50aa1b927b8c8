#pragma once

#include "features/reports/layout/linegrid.h"
#include "features/reports/layout/pagemargins.h"
#include "features/reports/layout/printablesize.h"
#include "features/reports/layout/reportbandtables.h"
#include "features/reports/layout/reportcontrols.h"
#include "formats/reportlayout.h"

#include <cstdint>

namespace rova::reports {

/// Where the loader puts the controls of a layout: on the page header band (band kinds 1 and
/// 4, the column heading below the page header), on the detail band (band kinds 2 and 3), or,
/// for the grids that belong to the whole page, on the page itself at a position measured from
/// the paper's corner. Heights are the layout's as stored (before patterns take each other's
/// over).
class LayoutPlacement {
public:
    LayoutPlacement(const formats::ReportLayout& layout, const ReportBandTables& tables,
        const PageMargins& margins);

    /// The band carrier of a control of band kind `band`.
    static Carrier bandCarrier(int band);
    /// How far a control of `place` moves down on its band: the page header's height for the
    /// column heading (band kind 4), nothing otherwise.
    double headingOffset(const formats::LayoutPlace& place) const;

    /// The carrier of a ruled grid; a grid placed on the page gets its page position (and, in
    /// old layouts, its clip).
    Carrier placeRuledGrid(
        const formats::LayoutPlace& place, PrintableSize<double>& size, GridClip& clip) const;
    /// The carrier of a detail grid; a grid placed on the page gets its page position.
    Carrier placeDetailGrid(
        const formats::LayoutPlace& place, PrintableSize<std::int16_t>& size) const;
    /// The page position of a take-off grid (always on the page).
    void placeTakeOffGrid(const formats::LayoutPlace& place, PrintableSize<double>& size) const;

private:
    /// The top of the detail rows on a page of `pattern`: below the page header and column
    /// heading.
    double detailTop(int pattern) const;
    /// The height of the page header band: page header and column heading of pattern 1.
    double headerBandHeight() const;
    Carrier placeOldRuledGrid(
        const formats::LayoutPlace& place, PrintableSize<double>& size, GridClip& clip) const;

    const formats::ReportLayout& layout_;
    const ReportBandTables& tables_;
    PageMargins margins_;
    bool estimate_;
};

} // namespace rova::reports
