/*
 * Computes a typed line's amounts from its quantities and prices, each rounded to whole units by
 * the estimate's amount rounding. It then splits them into cost classes when the line's code is
 * 1000 or above.
 */
#include "model/engine/lineamountrule.h"

#include "model/engine/costclasses.h"
#include "model/engine/decimaltext.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/linerow.h"
#include "model/engine/totalsrules.h"
#include "model/rounding.h"

namespace rova::model {

void computeLineAmounts(LineRow& line, const EstimateContext& context)
{
    if (line.hinCD.trimmed().isEmpty())
        return;
    using P = TotalsVector;
    const RoundingMode rounding = context.amountRounding;
    // The estimate quantity drives the amount, tax-included and list-price amounts; the cost
    // quantity drives the cost alone.
    const auto [q, costQ] = lineQuantities(line, context);
    line.amounts[P::Amount] = wholeProduct(rounding, q, decimalTextValue(line.mTan));
    line.souKin = wholeProduct(rounding, q, line.souTan, Figure::TaxIncludedAmount);
    line.teiKin = wholeProduct(rounding, q, line.teiTan);
    line.amounts[P::Cost] = wholeProduct(rounding, costQ, decimalTextValue(line.mGen));
    if (line.code() >= 1000)
        ClassifyCosts(line, context.costRanges);
}

} // namespace rova::model
