// The cost details: the run over the work items, their pages and rows.

#include "features/reports/estimate/costdetailreport.h"

#include "features/reports/estimate/columncaptions.h"
#include "features/reports/estimate/workitemtitle.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/print/canvas.h"

namespace rova::reports {

CostDetailReport::CostDetailReport(
    const CostDetailTables& tables, const CostDetailSettings& settings)
    : t_(tables)
    , settings_(settings)
{
}

// The top-level work item is the one whose number is 0.
bool CostDetailReport::topLevel() const
{
    return t_.workItems.field(fld::fKouNo).asInteger() == 0;
}

int CostDetailReport::detailPattern() const
{
    return tables().drawnPattern(BandRow::Detail, effectivePattern());
}

// Each pass starts a page. A pending cover page takes the first page, and the loop continues
// without moving the work-item cursor, because NextConstructionItem returns true while the cover
// is pending. The run stops when Tag() is no longer 0, when no further work item has lines, or
// when beginPage fails.
RunResult CostDetailReport::PrintCostDetails(std::unique_ptr<print::PageSink> printer)
{
    key_ = t_.header.field(fld::fMisNo).asString();
    coverPending_ = tables().coverPage();
    forgetPreviousName();
    t_.printHeaders.first();
    beginRun(std::move(printer));
    while (Tag() == 0 && NextConstructionItem() && beginPage()) {
        FillPageHeaderCodes(margins().top);
        if (coverPending_) {
            printCoverPage();
            continue;
        }
        printWorkItemPages();
        t_.workItems.next();
    }
    return endRun();
}

// The index and range are cleared first, so the key search in positionOnWorkItemWithLines sees
// every line and not only the previous work item's. A false result ends the whole run, not just
// this work item.
bool CostDetailReport::NextConstructionItem()
{
    if (coverPending_)
        return true;
    t_.lines.setIndexName(QString());
    t_.lines.cancelRange();
    if (!positionOnWorkItemWithLines())
        return false;
    setWorkItemPattern();
    const QString kouNo = t_.workItems.field(fld::fKouNo).asString();
    if (!topLevel())
        fillWorkItemTitle(controls(), t_.lines, key_, kouNo);
    // A range from and to the same estimate and work-item key limits the cursor to that work
    // item's lines, so recordCount gives their number.
    t_.lines.setRange({key_, kouNo.toInt()}, {key_, kouNo.toInt()});
    lineCount_ = t_.lines.recordCount();
    t_.lines.first();
    if (lineCount_ == 0)
        return false;
    sums_ = {};
    return true;
}

// Work items print only when they have lines, the top level too.
bool CostDetailReport::positionOnWorkItemWithLines()
{
    while (!t_.workItems.eof()) {
        // Looks up the work item's line with line number 1; a work item without it is passed over.
        if (t_.lines.findKey({key_, t_.workItems.field(fld::fKouNo).asInteger(), 1}))
            return true;
        t_.workItems.next();
    }
    return false;
}

// The top level prints in pattern 1 (2 from its second page on), other work items in their
// own pattern 3 to 7, or 2; a number outside the layout's patterns prints as pattern 2.
void CostDetailReport::setWorkItemPattern()
{
    int pattern = 1;
    if (!topLevel()) {
        const int own = t_.workItems.field(fld::fLayout).asInteger();
        // For example, own 5 prints as pattern 5 when the layout has at least 5 patterns, while
        // own 0 or 1 prints as pattern 2.
        pattern = own >= 2 && own <= formats::kLayoutPatterns ? own : 2;
    }
    setPagePattern(pattern);
}

void CostDetailReport::printCoverPage()
{
    PrintPageLineGrids();
    // Cleared before the page ends, so the next NextConstructionItem goes on to the work items.
    coverPending_ = false;
    endPage();
}

void CostDetailReport::printWorkItemPages()
{
    // The run loop began the first page of the work item; later pages are begun here, and the top
    // level changes to pattern 2 after each page.
    lineIndex_ = 1;
    for (bool first = true; Tag() == 0 && !linesEnded(); first = false) {
        if (!first) {
            if (!beginPage())
                return;
            FillPageHeaderCodes(margins().top);
        }
        printPage();
        if (topLevel())
            setPagePattern(2);
    }
}

// One page: exactly the rows of its pattern (empty after the work item's last line), the
// total band and the page-level grids.
void CostDetailReport::printPage()
{
    const int pattern = effectivePattern();
    double y = margins().top + tables().height(BandRow::PageHeader, pattern)
        + tables().height(BandRow::ColumnHeading, pattern);
    const double rowHeight = tables().height(BandRow::Detail, pattern);
    const int rows = tables().rows(pattern);
    for (int row = 1; row <= rows; ++row, y += rowHeight) {
        if (linesEnded() && emptyRowsUnseen(y))
            continue;
        if (!placeRow())
            break;
        DrawCostDetailRow(y);
        // The cursor stays on the last line while lineIndex_ still counts on, which makes
        // linesEnded true. With 3 lines and 5 rows, rows 1 to 3 print lines and rows 4 and 5 are
        // past the end.
        if (lineIndex_ < lineCount_)
            t_.lines.next();
        ++lineIndex_;
    }
    // y is below the last row passed over, or at the row that could not be placed.
    DrawCostDetailTotals(y);
    PrintPageLineGrids();
    PrintPageDetailGrids();
    endPage();
}

void CostDetailReport::FillPageHeaderCodes(double y)
{
    forgetPreviousName();
    fillPageNumbers();
    fillColumnCaptions(
        controls(), t_.printHeaders, tables(), effectivePattern(), kCostDetailColumnCaptions);
    drawPageTop(y);
}

void CostDetailReport::DrawCostDetailRow(double y)
{
    FillDetailCodes();
    canvas().setBrush(print::Brush{Qt::white, print::BrushStyle::Solid});
    DrawDetailBand(Carrier::DetailBand, 2, y, detailPattern(), negativeValues());
}

void CostDetailReport::DrawCostDetailTotals(double y)
{
    FillTotalCodes();
    const int pattern = tables().drawnPattern(BandRow::PageFoot, effectivePattern());
    FillPageGridBackgrounds(3, pattern, y);
    DrawBand(Carrier::DetailBand, 3, y, pattern);
}

} // namespace rova::reports
