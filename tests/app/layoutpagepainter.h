#pragma once

#include "features/reports/reportcontrols.h"
#include "formats/reportlayout.h"
#include "platform/print/canvas.h"
#include "platform/print/recordedpage.h"

#include <functional>
#include <vector>

namespace rova::reports::test {

/// Draws the pages of a layout onto a recorder the way the report form base places its bands
/// (page header and column heading at the top margin, the detail band once per row, the page
/// foot below the last row; an estimate's detail-band grids once on the page), so that a layout
/// can be looked at without a report run. Page 1 uses pattern 1, page 2 pattern 2.
class LayoutPagePainter {
public:
    /// Called before each row is drawn with the form, the row (from 1) and the page pattern, so
    /// a test can put sample values into the detail labels.
    using RowFiller = std::function<void(ReportControls&, int row, int pattern)>;

    LayoutPagePainter(const formats::ReportLayout& layout, ReportControls& form);

    std::vector<print::RecordedPage> paint(int dpi, const RowFiller& fillRow = {});

private:
    int bandPattern(int band, int pagePattern) const;
    int height(int band, int pattern) const;
    void drawBand(print::Canvas& canvas, int band, int pattern, double y, bool pageGrids);

    const formats::ReportLayout& layout_;
    const formats::LayoutPageSetup page_;
    ReportControls& form_;
};

} // namespace rova::reports::test
