#include "features/editor/amounts/amountrescale.h"

#include "model/engine/costclasses.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/estimatetables.h"
#include "model/engine/linepricepair.h"
#include "model/engine/totalsrollup.h"
#include "model/engine/totalsrules.h"
#include "model/moneyoutofrange.h"

namespace rova::editor {

namespace {

using P = model::TotalsVector;

/// Lines of kinds 0 to 3 take part: ordinary, compound and formula lines.
bool pricedKind(const model::LineRow& line)
{
    return line.gyoKu >= model::LineNormal && line.gyoKu <= model::LineAutoFormula;
}

/// The amount of a work item without tax: the sum of its cost-class amounts.
double classAmounts(const model::TotalsVector& totals)
{
    return totals[P::Material] + totals[P::Labour] + totals[P::Expenses] + totals[P::Other]
        + totals[P::Other1] + totals[P::Other2];
}

} // namespace

AmountRescale::AmountRescale(const model::EngineScope& scope, const AmountSettingOptions& options)
    : scope_(scope)
    , options_(options)
{
}

AmountTotals AmountRescale::totals(int kouNo) const
{
    const QString& misNo = scope_.context.misNo;
    if (kouNo == 0) {
        const auto header = scope_.tables.header(misNo);
        if (!header)
            return {};
        const P& t = header->totals;
        return amounts() ? AmountTotals{t[P::Amount] - t[P::Tax], t[P::Material]}
                         : AmountTotals{t[P::Cost], t[P::MaterialCost]};
    }
    const auto item = scope_.tables.workItem(misNo, kouNo);
    if (!item)
        return {};
    const P& t = item->totals;
    return amounts() ? AmountTotals{classAmounts(t), t[P::Material]}
                     : AmountTotals{t[P::Cost], t[P::MaterialCost]};
}

// Cost amounts follow the quantity the costs are multiplied by.
double AmountRescale::quantityOf(const model::LineRow& line) const
{
    if (amounts() || scope_.context.costsUseEstimateQuantity())
        return line.estimateQuantity();
    return line.costQuantity();
}

// Material item lines: a kind of 1 to 9899 (expense kinds and lines without a kind keep
// their prices).
bool AmountRescale::adjustable(const model::LineRow& line) const
{
    return line.isItemLine() && line.hinsyu > 0 && line.hinsyu < model::FirstExpenseItemKind;
}

double AmountRescale::fixedPart(int kouNo) const
{
    FixedPartWalk walk;
    return fixedPart(kouNo, walk);
}

// A sub-item several lines refer to is worked out once; a reference back into the path (a
// cyclic estimate) adds nothing.
double AmountRescale::fixedPart(int kouNo, FixedPartWalk& walk) const
{
    if (const auto done = walk.done.find(kouNo); done != walk.done.end())
        return done->second;
    if (!walk.path.insert(kouNo).second)
        return 0;
    double fixed = 0;
    for (const model::LineRow& line : scope_.tables.lines(scope_.context.misNo, kouNo)) {
        if (!pricedKind(line))
            continue;
        if (line.isReference()) {
            fixed += model::wholeProduct(
                scope_.context.amountRounding, quantityOf(line), fixedPart(line.code(), walk));
        } else if (adjustable(line) && options_.exclusions.excludes(line.hinsyu, line.code())) {
            fixed += line.amounts[amounts() ? P::Amount : P::Cost];
        }
    }
    walk.path.erase(kouNo);
    walk.done.emplace(kouNo, fixed);
    return fixed;
}

AmountRatio AmountRescale::ratio(int kouNo, double target) const
{
    const AmountTotals t = totals(kouNo);
    return computeAmountRatio({t.current, t.material, fixedPart(kouNo), target});
}

// The roll-up carries the rescaled work items into every line that refers to them; the
// adjustment line needs the work item's references carried before it takes the remainder.
void AmountRescale::apply(int kouNo, const AmountFraction& ratio, double target)
{
    model::runInTransaction(scope_, [&] {
        std::set<int> done{kouNo};
        rescaleWorkItem(kouNo, ratio, done);
        if (adjustment_ != std::pair{0, 0}) {
            rollUp(done);
            adjust(kouNo, target);
        }
        rollUp(done);
    });
}

// A sub-item referred to more than once is rescaled once.
void AmountRescale::rescaleWorkItem(int kouNo, const AmountFraction& ratio, std::set<int>& done)
{
    for (model::LineRow line : scope_.tables.lines(scope_.context.misNo, kouNo)) {
        if (!pricedKind(line))
            continue;
        noteAdjustmentLine(line);
        if (line.isReference()) {
            if (done.insert(line.code()).second)
                rescaleWorkItem(line.code(), ratio, done);
        } else if (adjustable(line) && !options_.exclusions.excludes(line.hinsyu, line.code())) {
            rescaleLine(line, ratio);
            scope_.tables.updateLine(line);
        }
    }
}

// The rescaled work items take their range lines and totals from their lines, and every line
// referring to one of them carries them, up to the header.
void AmountRescale::rollUp(const std::set<int>& rescaled)
{
    model::TotalsRollup rollup(scope_);
    for (const int kouNo : rescaled)
        rollup.RecalcSubtotalAndTaxLines(kouNo);
    rollup.RecalcWorkItemTotals(rescaled);
}

void AmountRescale::rescaleLine(model::LineRow& line, const AmountFraction& ratio) const
{
    const model::EstimateContext& context = scope_.context;
    const PriceRounding rounding{
        options_.bands, context.unitPriceRounding, context.unitPriceDecimals};
    const double quantity = quantityOf(line);
    if (amounts()) {
        const double price = rescaledPrice(model::decimalTextValue(line.mTan), ratio, rounding);
        setPrice(line, price);
        line.amounts[P::Amount] = model::wholeProduct(context.amountRounding, quantity, price);
        line.amounts[P::Material] = line.amounts[P::Amount];
    } else {
        const double cost = rescaledPrice(model::decimalTextValue(line.mGen), ratio, rounding);
        line.mGen = model::decimalText(cost);
        line.amounts[P::Cost] = model::wholeProduct(context.amountRounding, quantity, cost);
        line.amounts[P::MaterialCost] = line.amounts[P::Cost];
    }
}

// The unit price with its tax-included price and amount.
void AmountRescale::setPrice(model::LineRow& line, double price) const
{
    const model::EstimateContext& context = scope_.context;
    model::LinePricePair(context).setPrice(line, price);
    line.souKin = model::wholeProduct(context.amountRounding, line.estimateQuantity(), line.souTan);
}

// The first line of the settings' adjustment kind and code; none when the settings name no
// code.
void AmountRescale::noteAdjustmentLine(const model::LineRow& line)
{
    if (adjustment_ != std::pair{0, 0} || options_.adjustmentCode == 0)
        return;
    if (line.hinsyu == options_.adjustmentKind && line.code() == options_.adjustmentCode)
        adjustment_ = {line.kouNo, line.gyoNo};
}

// The measured amounts of the priced lines of work item `kouNo`, summed exactly.
model::MoneySum AmountRescale::measuredSum(int kouNo) const
{
    const int measured = amounts() ? P::Amount : P::Cost;
    model::MoneySum sum;
    for (const model::LineRow& own : scope_.tables.lines(scope_.context.misNo, kouNo)) {
        if (pricedKind(own))
            sum += model::checkedCurrency(own.amounts[measured]);
    }
    return sum;
}

// The adjustment line's price raised by `remainder`, exactly; MoneyOutOfRange beyond the
// money range.
double AmountRescale::priceTakingRemainder(
    const model::LineRow& line, const model::MoneySum& remainder) const
{
    const QString& price = amounts() ? line.mTan : line.mGen;
    const model::MoneySum raised
        = remainder + model::checkedCurrency(model::decimalTextValue(price), model::Figure::UnitPrice);
    const std::optional<model::Currency> newPrice = raised.money();
    if (!newPrice)
        throw model::MoneyOutOfRange(raised.toDouble(), model::Figure::UnitPrice);
    return newPrice->toDouble();
}

// The adjustment line takes the difference between the target and the work item's lines.
void AmountRescale::adjust(int kouNo, double target)
{
    if (adjustment_ == std::pair{0, 0})
        return;
    const QString& misNo = scope_.context.misNo;
    auto line = scope_.tables.line(misNo, adjustment_.first, adjustment_.second);
    if (!line)
        return;
    const int measured = amounts() ? P::Amount : P::Cost;
    const double newPrice = priceTakingRemainder(
        *line, model::MoneySum(model::checkedCurrency(target)) - measuredSum(kouNo));
    if (amounts())
        setPrice(*line, newPrice);
    else
        line->mGen = model::decimalText(newPrice);
    line->amounts[measured]
        = model::wholeProduct(scope_.context.amountRounding, quantityOf(*line), newPrice);
    model::ClassifyCosts(*line, scope_.context.costRanges);
    scope_.tables.updateLine(*line);
    if (line->kouNo != kouNo) {
        model::TotalsRollup rollup(scope_);
        rollup.RecalcSubtotalAndTaxLines(line->kouNo);
        rollup.RecalcWorkItemTotals(line->kouNo);
    }
}

} // namespace rova::editor
