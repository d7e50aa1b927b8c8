// The cost details: the total band and the sums of a subtotal line's range.

#include "features/reports/estimate/costdetailreport.h"
#include "model/engine/linekind.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/text/numberformat.h"

namespace rova::reports {

namespace {

double roundedHalfAway(double value, int decimals)
{
    return roundedFigure(model::RoundingMode::HalfAwayFromZero, decimals, value);
}

} // namespace

// fromDouble gives no value for a figure outside the range of amounts, and that figure is then
// returned unrounded.
double roundedFigure(model::RoundingMode mode, int decimals, double value)
{
    const std::optional<model::Currency> exact = model::Currency::fromDouble(value);
    return exact ? model::RoundCurrency(mode, decimals, *exact) : value;
}

void CostDetailReport::FillTotalCodes()
{
    // The page-foot items are named by 30 plus the band's drawn pattern; pattern 2 gives
    // band-and-pattern 32.
    const int bp = 30 + tables().drawnPattern(BandRow::PageFoot, effectivePattern());
    ReportControls& c = controls();
    const auto set = [&](int code, const QString& text) {
        c.setCaption(itemLabelName(bp, code), text);
    };
    const ComputedSums& computed = sums_.computed;
    set(32, footText(linesEnded()));
    set(103, amountText(sums_.amount));
    set(104, amountText(sums_.cost));
    // Profit is amount less cost. Its ratio item stays empty when the amount is zero, so no
    // division by zero is made.
    const model::MoneySum profit = sums_.amount - sums_.cost;
    set(105, amountText(profit));
    set(106, sums_.amount.isZero() ? QString() : ratioText(profit.toDouble(), sums_.amount.toDouble()));
    set(107, text::FormatFloat(QStringLiteral("0.0000"), computed.labourEstimate));
    set(108, text::FormatFloat(QStringLiteral("0.0000"), computed.labourCost));
    set(109, amountText(computed.rate1));
    set(110, amountText(computed.rate2));
    // The twelve class sums fill items 111 to 122 in order.
    for (std::size_t n = 0; n < sums_.classes.size(); ++n)
        set(111 + int(n), amountText(sums_.classes[n]));
    set(123, amountText(computed.masterPrice));
    set(124, amountText(computed.masterCost));
    set(125, amountText(computed.priceDifference));
    set(126, amountText(computed.costDifference));
    set(328, amountText(sums_.list));
}

// A subtotal line holds the first and last line numbers of its range in its quantities.
ComputedSums CostDetailReport::AccumulateItemTotals()
{
    // The range bounds come from the current row of the main line cursor: fMSu and fGSu, truncated
    // to whole line numbers. The separate rangeLines cursor walks the range, so the main cursor
    // does not move.
    ComputedSums range;
    db::Table& lines = t_.rangeLines;
    const int kouNo = t_.lines.field(fld::fKouNo).asInteger();
    const int first = int(t_.lines.field(fld::fMSu).asFloat());
    const int last = int(t_.lines.field(fld::fGSu).asFloat());
    // rangeLines is opened for each subtotal line and closed before returning.
    lines.open();
    lines.setRange({key_, kouNo, first}, {key_, kouNo, last});
    for (; !lines.eof(); lines.next()) {
        const int kind = lines.field(fld::fGyoKu).asInteger();
        // Only kinds from LineNormal to LineAutoFormula, and LinePriceText, count; other kinds in
        // the range are skipped.
        if (!(kind >= model::LineNormal && kind <= model::LineAutoFormula)
            && kind != model::LinePriceText)
            continue;
        const double quantity = lines.field(fld::fMSu).asFloat();
        const double costQuantity = lines.field(fld::fGSu).asFloat();
        // An item code above 999 multiplies the factor by each quantity and rounds the result to 3
        // decimals: factor 0.5 with quantity 1.2345 adds 0.617. A code that is not a number reads
        // as 0 and takes the stored labour figures below.
        if (lines.field(fld::fHinCD).asString().trimmed().toInt() > 999) {
            const double factor = lines.field(fld::fKake).asFloat();
            range.labourEstimate += roundedHalfAway(factor * quantity, 3);
            range.labourCost += roundedHalfAway(factor * costQuantity, 3);
            range.add(CostDetailAmounts::ofItemLine(lines, settings_.amountRounding));
        } else {
            const bool compound = settings_.labourWithCompoundLines;
            range.labourEstimate
                += lines.field(compound ? fld::fMKake4 : fld::fMasTan).asFloat();
            range.labourCost += lines.field(compound ? fld::fMKake5 : fld::fMasGen).asFloat();
        }
        // Rate amounts are added for every counted line, whichever branch it took.
        range.add(CostDetailAmounts::ofRates(lines, settings_.amountRounding));
    }
    lines.close();
    return range;
}

} // namespace rova::reports
