/*
 * Rounds a formula's unit price or cost in the estimate's rounding mode, after checking it lies in
 * the money range.
 */
#include "model/engine/computedprice.h"

#include "model/engine/decimaltext.h"
#include "model/engine/estimatecontext.h"
#include "model/exactdecimal.h"
#include "model/moneyoutofrange.h"

namespace rova::model {

double roundComputedPrice(
    double value, std::optional<int> fixedPosition, const EstimateContext& context)
{
    const int position
        = fixedPosition.value_or(UnitPriceRoundingPosition(value, context.unitPricePositions));
    // A fixed position of 2 gives digits -2, which rounds to hundreds; a negative position means
    // no position applies, so the unit-price decimals are used.
    const int digits = position < 0 ? context.unitPriceDecimals : -position;
    return ExactDecimal(checkedCurrency(value))
        .checkedRounded(context.unitPriceRounding, digits)
        .toDouble();
}

} // namespace rova::model
