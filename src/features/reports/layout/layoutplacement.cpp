/*
 * Decides where each layout control goes: on the page header band, on the detail band, or on the
 * page itself at a position measured from the paper's corner. The placement holds the layout and
 * band tables by reference, so both must outlive it, and it keeps its own copy of the margins. The
 * estimate_ flag is set when the page set-up's report kind is '1', and it alone lets
 * current-format ruled grids leave their band. Old-format ruled grids take their own path, which
 * also sets a clip. Band-2 detail grids always move to the page, and take-off grids are always
 * given a page position with no carrier returned.
 */
#include "features/reports/layout/layoutplacement.h"

#include "platform/print/deviceunits.h"

namespace rova::reports {

namespace {

using formats::LayoutPlace;
using print::RoundHalfAway;

} // namespace

LayoutPlacement::LayoutPlacement(
    const formats::ReportLayout& layout, const ReportBandTables& tables, const PageMargins& margins)
    : layout_(layout)
    , tables_(tables)
    , margins_(margins)
    , estimate_(layout.pageSetup && layout.pageSetup->reportKind == '1')
{
}

// Kinds 1 and 4 share the page header carrier, because the column heading is drawn on that band
// below the header. Any kind outside 1 to 4 gets no carrier.
Carrier LayoutPlacement::bandCarrier(int band)
{
    switch (band) {
    case 1:
    case 4:
        return Carrier::PageHeader;
    case 2:
    case 3:
        return Carrier::DetailBand;
    default:
        return Carrier::None;
    }
}

double LayoutPlacement::headingOffset(const LayoutPlace& place) const
{
    // Only the column heading is pushed down, by the page header height of the control's own
    // pattern.
    return place.band == 4 ? tables_.height(BandRow::PageHeader, place.pattern) : 0;
}

double LayoutPlacement::headerBandHeight() const
{
    return tables_.height(BandRow::PageHeader, 1) + tables_.height(BandRow::ColumnHeading, 1);
}

double LayoutPlacement::detailTop(int pattern) const
{
    // The sum is rounded once, not term by term: margin 100, header 250.4 and heading 80 give
    // 430.4, which becomes 430.
    return RoundHalfAway(margins_.top + tables_.height(BandRow::PageHeader, pattern)
        + tables_.height(BandRow::ColumnHeading, pattern));
}

Carrier LayoutPlacement::placeRuledGrid(
    const LayoutPlace& place, PrintableSize<double>& size, GridClip& clip) const
{
    if (layout_.format == formats::LayoutFormat::Old)
        return placeOldRuledGrid(place, size, clip);
    // In current layouts only the detail-band grid of an estimate is lifted onto the page; every
    // other grid stays on its band.
    if (!estimate_ || place.band != 2)
        return bandCarrier(place.band);
    // Page positions count from the paper's corner, so the band-relative left gains the left
    // margin.
    size.left += margins_.left;
    size.top = detailTop(place.pattern);
    return Carrier::Page;
}

Carrier LayoutPlacement::placeOldRuledGrid(
    const LayoutPlace& place, PrintableSize<double>& size, GridClip& clip) const
{
    // Without the estimate flag the column heading (kind 4) gets no carrier here, unlike
    // bandCarrier.
    if (!estimate_)
        return place.band == 1                   ? Carrier::PageHeader
            : place.band == 2 || place.band == 3 ? Carrier::DetailBand
                                                 : Carrier::None;
    const bool first = place.pattern == 1;
    const double header = tables_.height(BandRow::PageHeader, 1);
    const double followingHeader = tables_.height(BandRow::PageHeader, 2);
    const double line = tables_.height(BandRow::Detail, 1);
    const double margin = RoundHalfAway(margins_.top);
    // The first page adds the rounded pattern-1 header to the rounded margin, while later pages
    // add the unrounded pattern-2 header. For example, margin 100 with a header of 312.6 gives 413
    // on the first page.
    const double headerBottom = first ? RoundHalfAway(header) + margin : margin + followingHeader;
    switch (place.band) {
    case 1:
        // Clipping at the header's bottom keeps a header grid from running into the detail rows.
        clip.bottom = headerBottom;
        size.top = RoundHalfAway(size.top) + margin;
        break;
    case 2:
        size.top = headerBottom;
        break;
    case 3: {
        const int rows = first ? tables_.rows(1) : tables_.rows(2);
        // The foot grid starts below every detail row: margin 100, header 300, 20 rows of 50 give
        // y = 1400, which is also used as the clip top.
        const double y = first ? margin + RoundHalfAway(header) + rows * line
                               : margin + followingHeader + rows * line;
        size.top = RoundHalfAway(size.top) + y;
        clip.top = y;
        break;
    }
    default:
        // An unknown band returns before the left is shifted, so its size is left untouched.
        return Carrier::None;
    }
    size.left += margins_.left;
    return Carrier::Page;
}

Carrier LayoutPlacement::placeDetailGrid(
    const LayoutPlace& place, PrintableSize<std::int16_t>& size) const
{
    if (place.band != 2)
        return bandCarrier(place.band);
    // The margin is rounded before it is added, because the detail grid keeps its size as 16-bit
    // integers.
    size.left = std::int16_t(size.left + RoundHalfAway(margins_.left));
    size.top = std::int16_t(detailTop(place.pattern));
    return Carrier::Page;
}

// On the first page, bands 2 and 3 sit below the whole header band (header plus column heading of
// pattern 1), and band 4 sits below the pattern-1 header alone. Later pages start at the margin.
// Unknown bands only move left.
void LayoutPlacement::placeTakeOffGrid(const LayoutPlace& place, PrintableSize<double>& size) const
{
    const double top = size.top;
    const double margin = margins_.top;
    const bool first = place.pattern == 1;
    size.left += margins_.left;
    switch (place.band) {
    case 1:
        size.top = top + margin;
        break;
    case 2:
        size.top = first ? RoundHalfAway(headerBandHeight()) + RoundHalfAway(margin)
                         : RoundHalfAway(margin);
        break;
    case 3:
        size.top = RoundHalfAway(top) + RoundHalfAway(margin)
            + (first ? RoundHalfAway(headerBandHeight()) : 0);
        break;
    case 4:
        size.top = margin + (first ? tables_.height(BandRow::PageHeader, 1) : 0) + top;
        break;
    default:
        break;
    }
}

} // namespace rova::reports
