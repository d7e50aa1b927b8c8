/*
 * Prints the totals grid one row per slot, page after page, until the rows run out or beginPage
 * declines. nextRow_ is the shared cursor and advances once for each slot drawn.
 */
#include "features/reports/estimate/materialtotalsreport.h"

namespace rova::reports {

RunResult MaterialTotalsReport::PrintMaterialTotals(std::unique_ptr<print::PageSink> printer)
{
    nextRow_ = 0;
    if (grid().rowCount() == 0)
        return RunResult::Finished;
    beginRun(std::move(printer));
    while (nextRow_ < grid().rowCount() && beginPage())
        printPage();
    return endRun();
}

void MaterialTotalsReport::printPage()
{
    drawPageStart();
    double y = firstRowY();
    const int slotCount = rowSlots();
    for (int slot = 1; slot <= slotCount; ++slot, y += rowHeight()) {
        if (slotUnseen(nextRow_, y))
            continue;
        if (!placeRow())
            break;
        blankItems(QStringLiteral("KPr2"), detailPattern());
        // Slots past the last row are still blanked, drawn and counted, so they print empty.
        if (nextRow_ < grid().rowCount())
            fillRowItems(nextRow_);
        drawRow(y);
        ++nextRow_;
    }
    drawPageEnd(y);
    endPage();
}

} // namespace rova::reports
