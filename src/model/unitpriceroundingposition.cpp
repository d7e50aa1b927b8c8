#include "model/unitpriceroundingposition.h"

#include <cmath>

namespace rova::model {

namespace {

// The band of a non-negative value: 0 below 100, 1 below 1000, ... 5 from
// 1,000,000 on.
std::size_t bandOf(double value)
{
    std::size_t band = 0;
    for (double bound = 100; band + 1 < UnitPriceRoundingChoices{}.size() && value >= bound;
         bound *= 10)
        ++band;
    return band;
}

} // namespace

int UnitPriceRoundingPosition(double value, const UnitPriceRoundingChoices& choices)
{
    if (!(value >= 0) || std::isinf(value))
        return -1;
    return choices[bandOf(value)] - 1;
}

} // namespace rova::model
