#include "model/unitpriceroundingposition.h"

#include <gtest/gtest.h>

#include <limits>

using rova::model::UnitPriceRoundingChoices;
using rova::model::UnitPriceRoundingPosition;

namespace {

TEST(UnitPriceRoundingPosition, TakesTheChoiceOfTheValuesBand)
{
    const UnitPriceRoundingChoices choices = {2, 3, 4, 5, 6, 8};
    const std::pair<double, int> cases[] = {
        {0, 1},
        {99, 1},
        {99.5, 1}, // between the old inclusive bands
        {100, 2},
        {999.5, 2},
        {1000, 3},
        {9999.99, 3},
        {10000, 4},
        {100000, 5},
        {999999.9, 5},
        {1000000, 7},
        {5e12, 7},
        {-0.01, -1},
        {-100, -1},
        {std::numeric_limits<double>::quiet_NaN(), -1},
    };
    for (const auto& [value, position] : cases)
        EXPECT_EQ(UnitPriceRoundingPosition(value, choices), position) << value;
}

TEST(UnitPriceRoundingPosition, UnsetChoiceMeansNoPosition)
{
    EXPECT_EQ(UnitPriceRoundingPosition(5000000, {0, 0, 0, 0, 0, 2}), 1);
    EXPECT_EQ(UnitPriceRoundingPosition(500, {7, 0, 7, 7, 7, 7}), -1);
}

} // namespace
