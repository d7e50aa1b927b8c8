#include "model/unitpriceroundingposition.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace rova::model {

namespace {

struct Band {
    double low;
    double high;
};

// The bands of the choices fTHasu1 to fTHasu6, bounds included; the last one is open above.
constexpr Band Bands[] = {{0, 99}, {100, 999}, {1000, 9999}, {10000, 99999}, {100000, 999999},
    {1000000, std::numeric_limits<double>::infinity()}};
static_assert(std::size(Bands) == std::tuple_size_v<UnitPriceRoundingChoices>);

} // namespace

int UnitPriceRoundingPosition(double value, const UnitPriceRoundingChoices& choices)
{
    if (std::isinf(value))
        return -1;
    for (std::size_t band = 0; band < std::size(Bands); ++band)
        if (value >= Bands[band].low && value <= Bands[band].high)
            return choices[band] - 1;
    return -1;
}

} // namespace rova::model
