/*
 * Holds the rules for what each line adds to its work item's 22-position totals and what a
 * reference line carries up from its sub-item. lineContribution builds a line's share from its
 * amount fields, its tax, the carried values of a reference line or the labour-factor products of
 * an item line. carryThroughReference multiplies a sub-item's totals by the reference line's
 * quantities, and storeCarried writes the result into the line's fields; carryIntoReference does
 * both in that order. The fields addReferenceCarry reads back (mKake[0], masTan, masGen, tanStr,
 * mKake[3], mKake[4]) are the ones storeCarried writes, so the two mappings must change together.
 */
#include "model/engine/totalsrules.h"

#include "model/engine/decimaltext.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/linerow.h"
#include "model/schema/linefieldwidths.h"

namespace rova::model {

namespace {

using P = TotalsVector;

// Positions 0 to 13 come from the amounts array in order; the tax-included total comes from souKin
// and the list-price total from teiKin.
void addAmounts(TotalsVector& v, const LineRow& line)
{
    for (int p = 0; p < P::AmountFieldCount; ++p)
        v[p] += line.amounts[static_cast<std::size_t>(p)];
    v[P::TaxIncluded] += line.souKin;
    v[P::ListPrice] += line.teiKin;
}

void addReferenceCarry(TotalsVector& v, const LineRow& line)
{
    v[P::Tax] += line.mKake[0];
    v[P::LabourFactorEstimate] += line.masTan;
    v[P::LabourFactorCost] += line.masGen;
    // The payments a reference carries are kept as text in tanStr and parsed back to a number
    // here.
    v[P::Payments] += decimalTextValue(line.tanStr);
    v[P::LabourFactorAllEstimate] += line.mKake[3];
    v[P::LabourFactorAllCost] += line.mKake[4];
}

// Example: estimate quantity 3 and kake 0.5 add 1.5 to both "all" positions, and also to positions
// 15 and 16 unless the line is a compound line.
void addLabourFactors(TotalsVector& v, const LineRow& line)
{
    const double estimate = line.estimateQuantity() * line.kake;
    const double cost = line.costQuantity() * line.kake;
    v[P::LabourFactorAllEstimate] += estimate;
    v[P::LabourFactorAllCost] += cost;
    if (line.gyoKu != LineCompound) {
        v[P::LabourFactorEstimate] += estimate;
        v[P::LabourFactorCost] += cost;
    }
}

} // namespace

bool inScope(int position, CarriedScope scope)
{
    if (scope == CarriedScope::All)
        return true;
    // Recalculation covers positions 0 to 16 plus 19 and 20; tax-included (17), payments (18) and
    // list price (21) belong only to All.
    return position <= P::LabourFactorCost || position == P::LabourFactorAllEstimate
        || position == P::LabourFactorAllCost;
}

bool carriesLabourPrice(const LineRow& line)
{
    return countsInTotals(line.gyoKu);
}

TotalsVector lineContribution(const LineRow& line)
{
    TotalsVector v;
    if (countsInTotals(line.gyoKu)) {
        addAmounts(v, line);
        // A tax line's first amount goes into Amount through addAmounts and into Tax as well.
        if (line.gyoKu == LineTax)
            v[P::Tax] += line.amounts[0];
        // A reference line adds its carried values instead of labour-factor products, since the
        // line's own quantity and kake are not what it stands for.
        if (line.isReference())
            addReferenceCarry(v, line);
        else if (line.isItemLine())
            addLabourFactors(v, line);
    }
    // Payments are checked outside the countsInTotals test, so a payment line adds its payments
    // whether or not it counts in the totals.
    if (line.gyoKu == LinePayment)
        v[P::Payments] += line.amounts[0];
    return v;
}

TotalsVector carriedValues(const LineRow& reference)
{
    TotalsVector v;
    // Unlike lineContribution, this reads a reference line's fields without checking
    // countsInTotals.
    addAmounts(v, reference);
    addReferenceCarry(v, reference);
    return v;
}

LineQuantities lineQuantities(const LineRow& line, const EstimateContext& context)
{
    const double estimate = line.estimateQuantity();
    return {estimate, context.costsUseEstimateQuantity() ? estimate : line.costQuantity()};
}

TotalsVector carryThroughReference(
    const TotalsVector& item, const LineRow& reference, const EstimateContext& context)
{
    const auto [q, c] = lineQuantities(reference, context);
    const RoundingMode rounding = context.amountRounding;
    TotalsVector v;
    for (int p = 0; p < P::AmountFieldCount; ++p)
        v[p] = wholeProduct(rounding, P::isCostField(p) ? c : q, item[p]);
    // Tax always uses the estimate quantity and the estimate's tax rounding, not the amount
    // rounding.
    v[P::Tax] = wholeProduct(context.taxRounding, q, item[P::Tax]);
    v[P::LabourFactorEstimate] = currencyProduct(q, item[P::LabourFactorEstimate]);
    v[P::LabourFactorCost] = currencyProduct(c, item[P::LabourFactorCost]);
    v[P::TaxIncluded] = wholeProduct(rounding, q, item[P::TaxIncluded], Figure::TaxIncludedAmount);
    for (int p : {P::Payments, P::ListPrice})
        v[p] = wholeProduct(rounding, q, item[p]);
    v[P::LabourFactorAllEstimate] = currencyProduct(q, item[P::LabourFactorAllEstimate]);
    v[P::LabourFactorAllCost] = currencyProduct(c, item[P::LabourFactorAllCost]);
    return v;
}

void storeCarried(
    LineRow& reference, const TotalsVector& item, const TotalsVector& carried, CarriedScope scope)
{
    // The unit price and cost written are the sub-item's own totals, not the carried products.
    reference.mTan = decimalTextWithin(item[P::Amount], schema::kLinePriceWidth, Figure::UnitPrice);
    reference.mGen = decimalTextWithin(item[P::Cost], schema::kLinePriceWidth, Figure::UnitCost);
    for (int p = 0; p < P::AmountFieldCount; ++p)
        reference.amounts[static_cast<std::size_t>(p)] = carried[p];
    reference.mKake[0] = carried[P::Tax];
    reference.masTan = carried[P::LabourFactorEstimate];
    reference.masGen = carried[P::LabourFactorCost];
    reference.mKake[3] = carried[P::LabourFactorAllEstimate];
    reference.mKake[4] = carried[P::LabourFactorAllCost];
    // Recalculation stops here and leaves souTan, teiTan, souKin, tanStr and teiKin as they were.
    if (!inScope(P::TaxIncluded, scope))
        return;
    reference.souTan = item[P::TaxIncluded];
    reference.teiTan = item[P::ListPrice];
    reference.souKin = carried[P::TaxIncluded];
    reference.tanStr = decimalTextWithin(carried[P::Payments], schema::kLinePriceTextWidth);
    reference.teiKin = carried[P::ListPrice];
}

TotalsVector carryIntoReference(LineRow& reference, const TotalsVector& item,
    const EstimateContext& context, CarriedScope scope)
{
    const TotalsVector carried = carryThroughReference(item, reference, context);
    storeCarried(reference, item, carried, scope);
    return carried;
}

} // namespace rova::model
