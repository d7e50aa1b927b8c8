// The page run the material totals and the purchase orders share.

#include "features/reports/estimate/totalsgridreport.h"

#include "features/reports/estimate/itemnumbers.h"
#include "platform/print/canvas.h"
#include "platform/text/numberformat.h"

namespace rova::reports {

// Takes the grid by move; the decimals are the counts the quantity and unit price items print
// with.
TotalsGridReport::TotalsGridReport(model::TotalsGrid grid, TotalsDecimals decimals)
    : grid_(std::move(grid))
    , decimals_(decimals)
{
}

// tables() resolves which pattern's band is actually drawn for the effective pattern, and the
// detail and foot item names are built from this drawn pattern.
int TotalsGridReport::detailPattern() const
{
    return tables().drawnPattern(BandRow::Detail, effectivePattern());
}

int TotalsGridReport::footPattern() const
{
    return tables().drawnPattern(BandRow::PageFoot, effectivePattern());
}

void TotalsGridReport::drawPageStart()
{
    // Clearing the remembered name first keeps a name from the previous page from being matched
    // against this page's first row.
    forgetPreviousName();
    fillPageNumbers();
    drawPageTop(margins().top);
}

double TotalsGridReport::firstRowY() const
{
    // Rows start below both top bands, both measured in the effective pattern; for example, top
    // margin 10, header 40 and heading 8 give 58.
    const int pattern = effectivePattern();
    return margins().top + tables().height(BandRow::PageHeader, pattern)
        + tables().height(BandRow::ColumnHeading, pattern);
}

int TotalsGridReport::rowSlots() const
{
    return tables().rows(effectivePattern());
}

double TotalsGridReport::rowHeight() const
{
    return tables().height(BandRow::Detail, effectivePattern());
}

bool TotalsGridReport::slotUnseen(int nextRow, double y) const
{
    // A slot is dropped only when it lies past the grid's last row and emptyRowsUnseen reports the
    // empty rows from `y` on as off the paper; slots that still have a row always print.
    return nextRow >= grid_.rowCount() && emptyRowsUnseen(y);
}

QString TotalsGridReport::rowItem(int code) const
{
    // Detail items are named with 20 plus the drawn detail pattern, so pattern 2 gives names under
    // band-and-pattern 22.
    return itemLabelName(20 + detailPattern(), code);
}

void TotalsGridReport::fillRowItems(int row)
{
    // The code (68) and the name are filled for every row, heading rows included; the figures are
    // filled only for rows that are not headings.
    controls().setCaption(rowItem(68), grid_.cell(row, model::TotalsCode));
    fillItemName(20 + detailPattern(), grid_.cell(row, model::TotalsName));
    if (!grid_.isHeading(row))
        fillFigures(row);
}

void TotalsGridReport::fillFigures(int row)
{
    // Each call pairs a print item code with the grid column it shows: quantities and prices go
    // through the decimal formatting, amounts through amountText, and the rest as plain cell text.
    fillQuantity(27, row, model::TotalsQuantity);
    fillQuantity(45, row, model::TotalsCostQuantity);
    fillText(28, row, model::TotalsUnit);
    fillPrice(29, row, model::TotalsUnitPrice);
    fillPrice(46, row, model::TotalsUnitCost);
    fillAmount(30, row, model::TotalsAmount);
    fillAmount(47, row, model::TotalsCostAmount);
    fillAmount(48, row, model::TotalsProfit);
    fillText(49, row, model::TotalsProfitRate);
    fillText(50, row, model::TotalsLabour);
    fillPrice(51, row, model::TotalsMasterPrice);
    fillPrice(52, row, model::TotalsMasterCost);
    fillText(25, row, model::TotalsPartNumber);
    fillText(177, row, model::TotalsExternalCode1);
    fillText(301, row, model::TotalsExternalCode2);
    fillPrice(325, row, model::TotalsListPrice);
    fillAmount(326, row, model::TotalsListAmount);
}

void TotalsGridReport::fillQuantity(int code, int row, int column)
{
    // Skips the formatting entirely when the layout has no such item.
    if (!controls().contains(rowItem(code)))
        return;
    const formats::LayoutPageSetup& page = pageSetup();
    // Quantities use decimals_.quantity and blank a zero by the page setup's blankZeroQuantities
    // flag.
    SetItemNumber(controls(), 20 + detailPattern(), code, grid_.number(row, column),
        decimals_.quantity, {page.splitDecimals, page.trimDecimals, page.blankZeroQuantities});
}

void TotalsGridReport::fillPrice(int code, int row, int column)
{
    if (!controls().contains(rowItem(code)))
        return;
    const formats::LayoutPageSetup& page = pageSetup();
    // Same as fillQuantity, but with the unit price decimals and the blankZeroPrices flag.
    SetItemNumber(controls(), 20 + detailPattern(), code, grid_.number(row, column),
        decimals_.unitPrice, {page.splitDecimals, page.trimDecimals, page.blankZeroPrices});
}

void TotalsGridReport::fillAmount(int code, int row, int column)
{
    if (controls().contains(rowItem(code)))
        controls().setCaption(rowItem(code), amountText(grid_.number(row, column).toDouble()));
}

void TotalsGridReport::fillText(int code, int row, int column)
{
    // Unlike the number fillers there is no contains check; the caption is set by name whether or
    // not the layout has the item.
    controls().setCaption(rowItem(code), grid_.cell(row, column));
}

void TotalsGridReport::drawRow(double y)
{
    // Resets the canvas brush to solid white before each detail band is drawn.
    canvas().setBrush(print::Brush{Qt::white, print::BrushStyle::Solid});
    DrawBand(Carrier::DetailBand, 2, y, detailPattern());
}

void TotalsGridReport::drawPageEnd(double y)
{
    canvas().setBrush(print::Brush{Qt::white, print::BrushStyle::Solid});
    // The foot's grid backgrounds are filled before its band, and the page-level line and detail
    // grids are printed last, after the foot.
    FillPageGridBackgrounds(3, footPattern(), y);
    DrawBand(Carrier::DetailBand, 3, y, footPattern());
    PrintPageLineGrids();
    PrintPageDetailGrids();
}

} // namespace rova::reports
