/*
 * Prints a purchase order from a totals grid. PrintPurchaseOrders resets the cursor, sequence
 * number, item kind and running sums, then pages through the grid. passOverUnprinted runs before
 * the first page, after each page and before each slot. It moves nextRow_ past heading and
 * untitled rows and keeps each heading's code as the item kind. As a result, only item rows fill
 * slots. Each filled row adds its scaled amount, cost and labour to the sums that every page foot
 * prints.
 */
#include "features/reports/estimate/purchaseorderreport.h"

#include "platform/text/numberformat.h"

namespace rova::reports {

namespace {

// This divides the scaled integer sums back into plain numbers. For example, 125000 becomes 12.5.
constexpr double kScale = 10000.0;

} // namespace

PurchaseOrderReport::PurchaseOrderReport(
    model::TotalsGrid grid, TotalsDecimals decimals, OrderSupplier supplier)
    : TotalsGridReport(std::move(grid), decimals)
    , supplier_(std::move(supplier))
{
}

RunResult PurchaseOrderReport::PrintPurchaseOrders(std::unique_ptr<print::PageSink> printer)
{
    nextRow_ = 0;
    sequence_ = 1;
    itemKind_ = 0;
    amount_ = cost_ = labour_ = 0;
    // Skipping to the first item row before beginRun lets a grid with no item rows finish without
    // starting a run.
    passOverUnprinted();
    if (nextRow_ >= grid().rowCount())
        return RunResult::Finished;
    beginRun(std::move(printer));
    while (nextRow_ < grid().rowCount() && beginPage()) {
        printPage();
        // Skipping again after each page lets the loop condition see whether an item row remains.
        passOverUnprinted();
    }
    return endRun();
}

// Heading rows set the item kind of the rows below them; neither they nor subtotal and total
// rows take a slot.
void PurchaseOrderReport::passOverUnprinted()
{
    while (nextRow_ < grid().rowCount()) {
        if (grid().isHeading(nextRow_))
            itemKind_ = grid().cell(nextRow_, model::TotalsCode).trimmed().toInt();
        else if (!grid().isUntitled(nextRow_))
            return;
        ++nextRow_;
    }
}

bool PurchaseOrderReport::itemRowFollows() const
{
    for (int row = nextRow_; row < grid().rowCount(); ++row)
        if (!grid().isHeading(row) && !grid().isUntitled(row))
            return true;
    return false;
}

void PurchaseOrderReport::printPage()
{
    fillSupplier();
    drawPageStart();
    double y = firstRowY();
    const int slotCount = rowSlots();
    for (int slot = 1; slot <= slotCount; ++slot, y += rowHeight()) {
        passOverUnprinted();
        if (slotUnseen(nextRow_, y))
            continue;
        if (!placeRow())
            break;
        fillOrderRow();
        drawRow(y);
        ++sequence_;
        ++nextRow_;
    }
    fillFootItems();
    drawPageEnd(y);
    endPage();
}

void PurchaseOrderReport::fillSupplier()
{
    const int pattern = tables().drawnPattern(BandRow::PageHeader, effectivePattern());
    const bool found = !supplier_.code.isEmpty();
    // An empty supplier code clears both the code and name captions.
    controls().setCaption(itemLabelName(10 + pattern, 142), found ? supplier_.code : QString());
    controls().setCaption(itemLabelName(10 + pattern, 143), found ? supplier_.name : QString());
}

// The row picture (293) is left empty: a totals row stands for many detail lines.
void PurchaseOrderReport::fillOrderRow()
{
    blankItems(QStringLiteral("KPr2"), detailPattern());
    blankItems(QStringLiteral("KPr3"), detailPattern());
    // A slot past the last row stays blank, but the loop still advances sequence_ and nextRow_.
    if (nextRow_ >= grid().rowCount())
        return;
    controls().setCaption(rowItem(24), QString::number(sequence_));
    // With kind 0, item 67 stays blank. That happens before any heading, or under a heading whose
    // code is not a number.
    if (itemKind_ != 0)
        controls().setCaption(rowItem(67), QString::number(itemKind_));
    fillRowItems(nextRow_);
    addToTotals();
}

void PurchaseOrderReport::addToTotals()
{
    // The sums are kept as scaled integers so that adding many rows does not drift.
    amount_ += grid().number(nextRow_, model::TotalsAmount).scaled();
    cost_ += grid().number(nextRow_, model::TotalsCostAmount).scaled();
    labour_ += grid().number(nextRow_, model::TotalsLabour).scaled();
}

// The sums so far are carried forward until the last item row, as the estimate's are; the
// estimate's section sums (033, 034, 141) stay blank: an order has no sections.
void PurchaseOrderReport::fillFootItems()
{
    const int bp = 30 + footPattern();
    // The total text prints only when no item row follows the rows printed, which is on the last
    // page.
    controls().setCaption(itemLabelName(bp, 32), footText(!itemRowFollows()));
    const double amount = double(amount_) / kScale;
    const double cost = double(cost_) / kScale;
    ReportControls& c = controls();
    c.setCaption(itemLabelName(bp, 103), amountText(amount));
    c.setCaption(itemLabelName(bp, 104), amountText(cost));
    c.setCaption(itemLabelName(bp, 105), amountText(amount - cost));
    c.setCaption(itemLabelName(bp, 106),
        amount_ != 0 ? text::FormatFloat(QStringLiteral("0.0"), (amount - cost) / amount * 100)
                     : QString());
    c.setCaption(itemLabelName(bp, 107),
        text::FormatFloat(pageSetup().zeroSuppression ? QStringLiteral("0.0000;;#")
                                                      : QStringLiteral("0.0000"),
            double(labour_) / kScale));
}

} // namespace rova::reports
