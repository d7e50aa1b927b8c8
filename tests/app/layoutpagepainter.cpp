/*
 * Paints up to two pages of a loaded layout into a recording sink and returns the recorded pages.
 * paintTwoPages makes the form's run and page calls in order: beginRun, then for each page its
 * bands, grids and endPage, then endRun. drawRows places the detail rows and the page foot.
 */
#include "layoutpagepainter.h"

#include "platform/print/recordingpagesink.h"

#include <algorithm>

namespace rova::reports::test {

namespace {

void drawRows(ReportForm& form, double y, const RowFiller& fillRow, int maxRows)
{
    const ReportBandTables& tables = form.tables();
    const int pattern = form.effectivePattern();
    const int detail = tables.drawnPattern(BandRow::Detail, pattern);
    // With the default maxRows the table's row count decides; with 10 rows and maxRows 3, only 3
    // rows are drawn.
    const int rows = std::min(tables.rows(pattern), maxRows);
    for (int row = 1; row <= rows && form.placeRow(); ++row) {
        if (fillRow)
            fillRow(form.controls(), row, detail);
        form.DrawDetailBand(Carrier::DetailBand, 2, y, detail, {});
        y += tables.height(BandRow::Detail, detail);
    }
    // The foot goes at y after the last row, or at the starting y when no row was placed.
    form.DrawBand(Carrier::DetailBand, 3, y, tables.drawnPattern(BandRow::PageFoot, pattern));
}

} // namespace

std::vector<print::RecordedPage> paintTwoPages(
    ReportForm& form, int dpi, const RowFiller& fillRow, int maxRows)
{
    auto recorder = std::make_unique<print::RecordingPageSink>(dpi);
    // Taken before the sink moves into the form, since recorder is empty after the move.
    const print::RecordingPageSink& pages = *recorder;
    form.options().preview = false;
    form.beginRun(std::move(recorder));
    for (int pattern = 1; pattern <= 2 && form.beginPage(); ++pattern) {
        form.setPagePattern(pattern);
        const ReportBandTables& tables = form.tables();
        const int effective = form.effectivePattern();
        const double top = form.margins().top;
        form.DrawBand(
            Carrier::PageHeader, 1, top, tables.drawnPattern(BandRow::PageHeader, effective));
        form.DrawBand(
            Carrier::PageHeader, 4, top, tables.drawnPattern(BandRow::ColumnHeading, effective));
        // With a cover page, page 1 gets its header bands alone.
        if (pattern == 2 || !tables.coverPage())
            drawRows(form,
                top + tables.height(BandRow::PageHeader, effective)
                    + tables.height(BandRow::ColumnHeading, effective),
                fillRow, maxRows);
        form.PrintPageLineGrids();
        form.PrintPageDetailGrids();
        form.endPage();
    }
    form.endRun();
    return pages.pages();
}

} // namespace rova::reports::test
