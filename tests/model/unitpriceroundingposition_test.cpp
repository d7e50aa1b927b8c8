/*
 * Checks how UnitPriceRoundingPosition maps a value to the choice for its band. Each band runs
 * from a power of ten up to the next power of ten less one, and the position is the band's choice
 * less one. It gives -1 between bands, for negative, NaN or infinite values, and where the band's
 * choice is 0.
 */
#include "model/unitpriceroundingposition.h"

#include <gtest/gtest.h>

#include <limits>

using rova::model::UnitPriceRoundingChoices;
using rova::model::UnitPriceRoundingPosition;

namespace {

// Each band includes its bounds; a value with decimals between two bands has no position, as
// the estimates of earlier versions were computed.
TEST(UnitPriceRoundingPosition, TakesTheChoiceOfTheValuesBand)
{
    // With these choices, 100 falls in the second band, whose choice is 3, so its position is 2. A
    // million falls in the sixth band, whose choice is 8, giving 7.
    const UnitPriceRoundingChoices choices = {2, 3, 4, 5, 6, 8};
    const std::pair<double, int> cases[] = {
        {0, 1},
        {0.5, 1},
        {99, 1},
        {99.5, -1},
        {99.9999, -1},
        {100, 2},
        {999, 2},
        {999.5, -1},
        {1000, 3},
        {9999, 3},
        {9999.99, -1},
        {10000, 4},
        {99999.5, -1},
        {100000, 5},
        {999999.9, -1},
        {1000000, 7},
        {5e12, 7},
        {-0.01, -1},
        {-100, -1},
        {std::numeric_limits<double>::quiet_NaN(), -1},
        {std::numeric_limits<double>::infinity(), -1},
    };
    for (const auto& [value, position] : cases)
        EXPECT_EQ(UnitPriceRoundingPosition(value, choices), position) << value;
}

TEST(UnitPriceRoundingPosition, UnsetChoiceMeansNoPosition)
{
    // Only the last band is set: its 2 gives position 1 for 5000000.
    EXPECT_EQ(UnitPriceRoundingPosition(5000000, {0, 0, 0, 0, 0, 2}), 1);
    // 500 lies in the second band, whose 0 gives -1 even though every other band is set.
    EXPECT_EQ(UnitPriceRoundingPosition(500, {7, 0, 7, 7, 7, 7}), -1);
    EXPECT_EQ(UnitPriceRoundingPosition(99.5, {7, 7, 7, 7, 7, 7}), -1) << "whatever the settings";
}

} // namespace
