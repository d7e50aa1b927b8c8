#include "model/currency.h"

#include <gtest/gtest.h>

#include <limits>

using rova::model::Currency;

namespace {

constexpr std::int64_t MaxScaled = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinScaled = std::numeric_limits<std::int64_t>::min();

struct DoubleCase {
    double value;
    std::int64_t scaled;
};

TEST(CurrencyFromDouble, TakesTheNearestAmountOfTheExactValue)
{
    const DoubleCase cases[] = {
        {1.5, 15000},
        {-2.675, -26750},
        {1234567.891, 12345678910},
        {0.03125, 312}, // exactly 312.5 units: to the even neighbour
        {0.09375, 938}, // exactly 937.5 units: to the even neighbour
        {-0.03125, -312},
        {0.00025, 3}, // the double lies just above 2.5 units
        {0.00035, 3}, // the double lies just below 3.5 units
        {0.00155, 15},
        {-0.00035, -3},
        {0.0, 0},
    };
    for (const DoubleCase& c : cases) {
        const std::optional<Currency> amount = Currency::fromDouble(c.value);
        ASSERT_TRUE(amount) << c.value;
        EXPECT_EQ(amount->scaled(), c.scaled) << c.value;
    }
}

// From 2^39 (549,755,813,888) the nearest four decimals of a double may lie a unit away from the
// figure it was made from; the figure is read from its shortest text.
TEST(CurrencyFromDouble, TakesTheFigureADoubleWasMadeFromAboveTwoToThe39)
{
    const DoubleCase cases[] = {
        {1071081893944.19, 10710818939441900}, // the double is …944.18994140625
        {714882674118.19, 7148826741181900},
        {-766794286256.81, -7667942862568100}, // …256.81005859375
        {549755813887.9999, 5497558138879999},
        {922337203685477.5, MaxScaled - 807},
    };
    for (const DoubleCase& c : cases) {
        const std::optional<Currency> amount = Currency::fromDouble(c.value);
        ASSERT_TRUE(amount) << c.value;
        EXPECT_EQ(amount->scaled(), c.scaled) << c.value;
    }
}

TEST(CurrencyFromDouble, RefusesValuesWithoutAnAmount)
{
    for (double value : {std::numeric_limits<double>::infinity(),
             std::numeric_limits<double>::quiet_NaN(), 1e15, -1e15})
        EXPECT_FALSE(Currency::fromDouble(value)) << value;
    EXPECT_EQ(Currency::fromDouble(-922337203685477.5)->scaled(), MinScaled + 808);
}

// An amount of whole yen beyond 900,000,000,000 (its scaled value beyond 2^53) is its double
// exactly, so a file or an undo snapshot that keeps it as a double gives it back unchanged.
TEST(CurrencyToDouble, GivesTheNearestDoubleOfTheAmount)
{
    const DoubleCase cases[] = {
        {500000000036290.0, 5000000000362900000},
        {-884997000000100.0, -8849970000001000000},
        {1234567.891, 12345678910},
        {-0.0001, -1},
        {922337203685477.625, MaxScaled}, // .5807, between .5 and .625
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(Currency::fromScaled(c.scaled).toDouble(), c.value) << c.scaled;
}

struct TextCase {
    const char16_t* text;
    std::optional<std::int64_t> scaled;
};

TEST(CurrencyFromText, ReadsPlainDecimalsExactly)
{
    const TextCase cases[] = {
        {u"1080", 10800000},
        {u"-0.25", -2500},
        {u"+7", 70000},
        {u".5", 5000},
        {u"3.", 30000},
        {u"1.145", 11450},
        {u"1.00005", 10000}, // dropped half: to the even neighbour
        {u"1.00015", 10002},
        {u"1.000051", 10001}, // beyond the half
        {u"-1.00025", -10002},
        {u"922337203685477.5807", MaxScaled},
        {u"-922337203685477.5808", MinScaled},
        {u"922337203685477.5808", std::nullopt},
        {u"922337203685477.58075", std::nullopt}, // rounds past the largest amount
        {u"99999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u".", std::nullopt},
        {u"1.2.3", std::nullopt},
        {u"1,000", std::nullopt},
        {u" 1", std::nullopt},
        {u"1e3", std::nullopt},
        {u"１", std::nullopt},
    };
    for (const TextCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const std::optional<Currency> amount = Currency::fromText(text);
        ASSERT_EQ(amount.has_value(), c.scaled.has_value()) << text.toStdString();
        if (amount) {
            EXPECT_EQ(amount->scaled(), *c.scaled) << text.toStdString();
        }
    }
}

TEST(CurrencyToText, WritesTheShortestDecimalThatReadsBack)
{
    const std::pair<std::int64_t, const char*> cases[] = {
        {10800000, "1080"},
        {-2500, "-0.25"},
        {1, "0.0001"},
        {0, "0"},
        {MinScaled, "-922337203685477.5808"},
        {MaxScaled, "922337203685477.5807"},
    };
    for (const auto& [scaled, text] : cases) {
        const Currency amount = Currency::fromScaled(scaled);
        EXPECT_EQ(amount.toText(), QLatin1String(text));
        EXPECT_EQ(Currency::fromText(amount.toText()), amount);
    }
}

} // namespace
