#include "layoutpagepainter.h"

#include "features/reports/gridrules.h"
#include "features/reports/layoutlabeldrawing.h"
#include "features/reports/layoutshapedrawing.h"
#include "formats/reportpaper.h"
#include "platform/print/recordingpagesink.h"

namespace rova::reports::test {

namespace {

/// Band kind and pattern digits of a layout control's name ("KPr21027", "GPr223").
bool belongsTo(const QString& name, int band, int pattern)
{
    return name.size() >= 5 && name.at(3).digitValue() == band
        && name.at(4).digitValue() == pattern;
}

} // namespace

LayoutPagePainter::LayoutPagePainter(const formats::ReportLayout& layout, ReportControls& form)
    : layout_(layout)
    , page_(layout.pageSetup.value_or(formats::LayoutPageSetup{}))
    , form_(form)
{
}

int LayoutPagePainter::bandPattern(int band, int pagePattern) const
{
    return pagePattern == 2 && page_.ownPattern2[band - 1] ? 2 : 1;
}

int LayoutPagePainter::height(int band, int pattern) const
{
    return page_.bandHeights[band - 1][pattern - 1];
}

void LayoutPagePainter::drawBand(
    print::Canvas& canvas, int band, int pattern, double y, bool pageGrids)
{
    const double x = page_.leftMargin;
    for (const auto& label : form_.labels()) {
        if (belongsTo(label->name, band, pattern) && label->caption != u" ")
            DrawLayoutLabel(form_, canvas, *label, LabelOffsets::TenthMm, y, x);
    }
    for (const auto& shape : form_.shapes()) {
        if (belongsTo(shape->name, band, pattern))
            DrawLayoutShape(form_, canvas, *shape, y, x);
    }
    const bool estimatePageGrid = page_.reportKind == '1' && band == 2;
    for (const auto& grid : form_.lineGrids()) {
        if (belongsTo(grid->name(), band, pattern) && estimatePageGrid == pageGrids)
            DrawLineGrid(form_, canvas, *grid, true, y, x);
    }
    for (const auto& grid : form_.detailGrids()) {
        if (belongsTo(grid->name(), band, pattern))
            DrawBandDetailGrid(form_, canvas, *grid, true, y, x);
    }
}

std::vector<print::RecordedPage> LayoutPagePainter::paint(int dpi, const RowFiller& fillRow)
{
    print::RecordingPageSink sink(dpi);
    sink.begin(
        *formats::pageLayoutOf(page_.paperCode, page_.customWidth, page_.customLength), QString());
    for (int pattern = 1; pattern <= 2; ++pattern) {
        if (pattern == 2)
            sink.newPage();
        const int header = bandPattern(1, pattern);
        const int heading = bandPattern(4, pattern);
        const int detail = bandPattern(2, pattern);
        const double top = page_.topMargin;
        drawBand(sink.canvas(), 1, header, top, false);
        drawBand(sink.canvas(), 4, heading, top, false);
        const int rows = pattern == 1 || page_.followingPageRows == 0 ? page_.firstPageRows
                                                                      : page_.followingPageRows;
        if (rows == 0 && pattern == 1)
            continue; // a cover page prints its header alone
        double y = top + height(1, header) + height(4, heading);
        drawBand(sink.canvas(), 2, detail, y, true);
        for (int row = 1; row <= rows; ++row) {
            if (fillRow)
                fillRow(form_, row, detail);
            drawBand(sink.canvas(), 2, detail, y, false);
            y += height(2, detail);
        }
        drawBand(sink.canvas(), 3, bandPattern(3, pattern), y, false);
    }
    sink.end();
    return sink.pages();
}

} // namespace rova::reports::test
