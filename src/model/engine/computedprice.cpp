#include "model/engine/computedprice.h"

#include "model/engine/decimaltext.h"
#include "model/engine/estimatecontext.h"

#include <cmath>

namespace rova::model {

double roundComputedPrice(
    double value, std::optional<int> fixedPosition, const EstimateContext& context)
{
    const int position
        = fixedPosition.value_or(UnitPriceRoundingPosition(value, context.unitPricePositions));
    const RoundingMode mode = context.unitPriceRounding;
    if (position < 0)
        return roundDigits(mode, context.unitPriceDecimals, value);
    const double scale = std::pow(10.0, position);
    return scale * roundWhole(mode, value / scale);
}

} // namespace rova::model
