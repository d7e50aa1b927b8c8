/*
 * Rounds a computed unit price with the context's rounding mode, either to a number of decimals or
 * to a power-of-ten position.
 */
#include "core/engine/computedprice.h"

#include "core/engine/decimaltext.h"
#include "core/engine/estimatecontext.h"

#include <cmath>

namespace rova::core {

double roundComputedPrice(
    double value, std::optional<int> fixedPosition, const EstimateContext& context)
{
    // An explicit fixedPosition overrides the position that the context's bands choose from the
    // value's magnitude.
    const int position
        = fixedPosition.value_or(UnitPriceRoundingPosition(value, context.unitPricePositions));
    const int mode = context.unitPriceRounding;
    // A negative position means decimal rounding, and it uses unitPriceDecimals rather than the
    // position itself.
    if (position < 0)
        return roundDigits(mode, context.unitPriceDecimals, value);
    // For example, position 2 gives a scale of 100, so 12345 is rounded as 123.45 to a whole
    // number and scaled back to 12300 or 12400, depending on the mode.
    const double scale = std::pow(10.0, position);
    return scale * roundWhole(mode, value / scale);
}

} // namespace rova::core
