/*
 * Tests rounding of Currency, an amount with four decimals held as a 64-bit value scaled by 10000.
 * RoundCurrency is checked by stored mode and digit count, on extreme amounts, against negative
 * zero, and against rounding done on the digits of the amount's text. roundedRatio, roundedProduct
 * and RoundWithPercent take an exact product, ratio or percent to four decimals, half to even, and
 * then round by mode. roundedProduct refuses a product beyond the range with a message. RoundOnce
 * and roundedDecimalText round a written number only once.
 */
#include "model/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>

using rova::model::Currency;
using rova::model::RoundCurrency;
using rova::model::RoundingMode;
using rova::model::RoundWithPercent;

namespace {

Currency amount(const char* text)
{
    // fromText's result is dereferenced unchecked, so every text passed here must be a valid
    // amount.
    return *Currency::fromText(QString::fromLatin1(text));
}

struct RoundCase {
    // Kept as an int and cast, so stored values outside the enumeration can be tried.
    int mode; ///< as stored
    int digits;
    const char* value;
    double expected;
};

TEST(RoundCurrency, RoundsTheExactDecimalValueByMode)
{
    // The cases show mode 1 rounding halves away from zero (-2.5 to -3), mode 2 toward zero (-2.9
    // to -2) and mode 3 away from zero (0.0001 to 1). Mode 0 acts as 1, and any other mode leaves
    // the value. Digits of 4 or more keep the value, because it has only four decimals.
    const RoundCase cases[] = {
        {1, 2, "1.145", 1.15}, // decimal halves round up, whatever their binary image
        {1, 2, "1.115", 1.12},
        {1, 2, "2.675", 2.68},
        {1, 2, "1.1449", 1.14},
        {1, 0, "2.5", 3},
        {1, 0, "-2.5", -3},
        {2, 0, "-2.5", -2},
        {3, 0, "-2.5", -3},
        {2, 0, "-2.9", -2},
        {3, 2, "1.001", 1.01},
        {3, 2, "1.0000", 1},
        {0, 1, "0.05", 0.1}, // 0 acts as 1
        {1, 0, "-0.4", 0},
        {7, 0, "1.7", 1.7}, // unknown modes leave the value
        {-1, 0, "1.7", 1.7},
        {1, -2, "149.5", 150}, // digits <= 0: whole units
        {3, 0, "0.0001", 1},
        {1, 3, "1.2345", 1.235},
        {2, 3, "-1.2345", -1.234},
        {1, 4, "1.2345", 1.2345},
        {3, 9, "1.2345", 1.2345},
    };
    for (const RoundCase& c : cases)
        EXPECT_EQ(RoundCurrency(RoundingMode(c.mode), c.digits, amount(c.value)), c.expected)
            << "mode " << c.mode << ", digits " << c.digits << ", value " << c.value;
}

TEST(RoundCurrency, HandlesTheExtremeAmounts)
{
    // The smallest scaled value is -922,337,203,685,477.5808. Rounded away from zero, it gives
    // -922337203685478, which is beyond the Currency range but returned as a double.
    const Currency smallest = Currency::fromScaled(std::numeric_limits<std::int64_t>::min());
    const Currency largest = Currency::fromScaled(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(RoundCurrency(RoundingMode::AwayFromZero, 0, smallest), -922337203685478.0);
    EXPECT_EQ(RoundCurrency(RoundingMode::AwayFromZero, 0, largest), 922337203685478.0);
    EXPECT_EQ(RoundCurrency(RoundingMode::TowardZero, 0, largest), 922337203685477.0);
}

TEST(RoundCurrency, NeverGivesNegativeZero)
{
    // -0.4 to whole units and -0.009 toward zero at two decimals both give 0, whose sign bit must
    // be clear.
    EXPECT_FALSE(std::signbit(RoundCurrency(RoundingMode::HalfAwayFromZero, 0, amount("-0.4"))));
    EXPECT_FALSE(std::signbit(RoundCurrency(RoundingMode::TowardZero, 2, amount("-0.009"))));
}

// Decimal rounding done on the digits of the amount's text: the first dropped
// digit decides, half away from zero.
double decimalHalfAwayFromZero(Currency value, int digits)
{
    // Builds "[-]whole.ffff" with four decimals. For example, scaled -12345 gives "-1.2345".
    // std::abs is safe only because the random values stay off the 64-bit minimum.
    const QString text = QStringLiteral("%1%2.%3")
                             .arg(QLatin1String(value.scaled() < 0 ? "-" : ""))
                             .arg(std::abs(value.scaled()) / 10000)
                             .arg(std::abs(value.scaled()) % 10000, 4, 10, QLatin1Char('0'));
    // The index of the first dropped digit. With digits from 0 to 3 it always lies within the four
    // decimals.
    const qsizetype cut = text.indexOf(u'.') + 1 + digits;
    const bool up = text[cut] >= u'5';
    // Truncates at the cut and pads back to four decimals. Then one unit of the kept last digit is
    // added away from zero if the dropped digit was 5 or more. For example, -1.2345 at three
    // decimals keeps -1.2340 and adds -0.0010, giving -1.2350.
    const Currency kept = *Currency::fromText(text.left(cut) + QString(4 - digits, u'0'));
    std::int64_t unit = 1;
    for (int d = digits; d < 4; ++d)
        unit *= 10;
    const std::int64_t away = text.startsWith(u'-') ? -unit : unit;
    return Currency::fromScaled(kept.scaled() + (up ? away : 0)).toDouble();
}

TEST(RoundCurrency, AgreesWithDecimalRoundingHalfAwayFromZero)
{
    std::mt19937_64 random(20240611);
    // The whole range (but the last yen, which rounding away from zero would leave): a whole
    // result is a whole double however many digits it has.
    constexpr std::int64_t reach = std::numeric_limits<std::int64_t>::max() - 10'000;
    std::uniform_int_distribution<std::int64_t> scaled(-reach, reach);
    std::uniform_int_distribution<std::int64_t> small(-200'000, 200'000);
    std::uniform_int_distribution<int> digits(0, 3);
    for (int i = 0; i < 20000; ++i) {
        // Even iterations span the whole range, and odd ones stay within ±20 units, where halves
        // and near-zero values come often.
        const Currency value = Currency::fromScaled(i % 2 == 0 ? scaled(random) : small(random));
        const int d = digits(random);
        ASSERT_EQ(RoundCurrency(RoundingMode::HalfAwayFromZero, d, value),
            decimalHalfAwayFromZero(value, d))
            << value.toText().toStdString() << " to " << d << " decimals";
        // Four digits is the full precision, so the value must come back unchanged.
        ASSERT_EQ(RoundCurrency(RoundingMode::HalfAwayFromZero, 4, value), value.toDouble());
        const double whole = RoundCurrency(RoundingMode(1 + i % 3), 0, value);
        // Modes 1 to 3 at zero digits must give a value with no fraction.
        ASSERT_EQ(whole, std::trunc(whole)) << value.toText().toStdString();
        ASSERT_EQ(
            rova::model::roundedCurrency(RoundingMode::HalfAwayFromZero, d, value)->toDouble(),
            decimalHalfAwayFromZero(value, d));
    }
}

// A product or a quotient of an amount is taken to four decimals (a half to the even
// neighbour) and then rounded by the mode, exactly over the whole range.
TEST(RoundedRatio, TakesTheExactRatioToFourDecimalsThenRounds)
{
    // Each case multiplies the value by numerator/denominator exactly, takes the result to four
    // decimals half to even, and then rounds by the mode. 790123457122555 × 100/110 is
    // 718294051929595.4545…: mode 1 gives …595 and mode 3 gives …596. A zero denominator, or a
    // result beyond the range, gives no value.
    const struct {
        int mode;
        int digits;
        const char* value;
        std::int64_t numerator, denominator;
        std::optional<const char*> expected;
    } cases[] = {
        {1, 0, "790123457122555", 100, 110, "718294051929595"}, // .4545…
        {3, 0, "790123457122555", 100, 110, "718294051929596"},
        {1, 0, "838488366986797", 10, 100, "83848836698680"}, // 83,848,836,698,679.7
        {2, 0, "838488366986797", 10, 100, "83848836698679"},
        {1, 0, "-1000.5", 10, 100, "-100"}, // -100.05 by its magnitude
        {3, 0, "-1000.5", 10, 100, "-101"},
        {2, 0, "99.9999", 10, 100, "10"}, // 9.99999 is 10.0000 at four decimals
        {3, 0, "0.0004", 10, 100, "0"}, // 0.00004 is 0.0000
        {3, 0, "0.0005", 10, 100, "0"}, // 0.00005: a half, to the even 0.0000
        {3, 0, "0.0015", 10, 100, "1"}, // 0.00015: to the even 0.0002
        {7, 0, "1.23456", 1, 3, "0.4115"}, // an unknown mode keeps four decimals
        {1, 0, "1000", 1, 0, std::nullopt},
        {1, 0, "922337203685477", 11, 10, std::nullopt},
        {1, 2, "-922337203685477.5808", -1, 1, "922337203685477.58"},
    };
    for (const auto& c : cases) {
        const auto result = rova::model::roundedRatio(
            RoundingMode(c.mode), c.digits, amount(c.value), c.numerator, c.denominator);
        ASSERT_EQ(result.has_value(), c.expected.has_value()) << c.value;
        if (result)
            EXPECT_EQ(result->toText(), QString::fromLatin1(*c.expected)) << c.value;
    }
}

// A product beyond the range is refused naming every digit of it, and the figure it was for.
TEST(RoundedProduct, NamesTheExactProductBeyondTheRange)
{
    using rova::model::Figure;
    using rova::model::roundedProduct;
    // 80000 × 9876543202 is exactly 790,123,456,160,000, which fits, so no refusal.
    EXPECT_EQ(
        roundedProduct(RoundingMode::HalfAwayFromZero, 0, amount("80000"), amount("9876543202"))
            .toText(),
        u"790123456160000");
    EXPECT_EQ(
        roundedProduct(RoundingMode::AwayFromZero, 0, amount("123456.789"), amount("7000000.1"))
            .toText(),
        u"864197535346"); // 864,197,535,345.6789 up
    // Returns the refusal's message, or an empty text if the product fitted. The figure decides
    // the label the message names.
    const auto refusal = [](const char* quantity, const char* price, Figure figure) {
        try {
            roundedProduct(
                RoundingMode::HalfAwayFromZero, 0, amount(quantity), amount(price), figure);
        } catch (const rova::model::MoneyOutOfRange& error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    // The messages name the full exact product, including a decimal digit when the price has one.
    EXPECT_EQ(refusal("99999999999", "9999999999999", Figure::Amount),
        u"金額 999,999,999,989,900,000,000,001 は大きすぎます");
    EXPECT_EQ(refusal("99999999999", "9999999999.9", Figure::Amount),
        u"金額 999,999,999,980,000,000,000.1 は大きすぎます");
    EXPECT_EQ(refusal("-100000", "9899990100", Figure::TaxIncludedAmount),
        u"税込金額 -989,999,010,000,000 は大きすぎます");
}

TEST(RoundWithPercent, RaisesOrLowersThenRounds)
{
    // 1000 raised by 8% is 1080. 999 lowered by 15% is 849.15, which gives 849 toward zero and 850
    // away from zero. 10.3 raised by 5% is 10.815, which gives 10.82. Lowering by 100% gives 0.
    EXPECT_EQ(RoundWithPercent(RoundingMode::HalfAwayFromZero, 0, 8, amount("1000")), 1080);
    EXPECT_EQ(RoundWithPercent(RoundingMode::TowardZero, 0, -15, amount("999")), 849);
    EXPECT_EQ(RoundWithPercent(RoundingMode::AwayFromZero, 0, -15, amount("999")), 850);
    EXPECT_EQ(
        RoundWithPercent(RoundingMode::HalfAwayFromZero, 2, 5, amount("10.3")), 10.82); // 10.815
    EXPECT_EQ(RoundWithPercent(RoundingMode::HalfAwayFromZero, 0, -100, amount("123")), 0);
}

TEST(RoundWithPercent, TakesTheRaisedAmountToTheNearestEvenOnAnExactHalf)
{
    // Mode 7 leaves the raised amount unrounded, so the halves show.
    const std::pair<std::int64_t, double> cases[] = {
        {5, 0.0006}, // 5.5 units -> 6
        {15, 0.0016}, // 16.5 units -> 16
        {-15, -0.0016}, {-5, -0.0006}, {14, 0.0015}, // 15.4 units -> 15
    };
    for (const auto& [scaled, expected] : cases)
        EXPECT_EQ(RoundWithPercent(RoundingMode(7), 0, 10, Currency::fromScaled(scaled)), expected)
            << scaled;
}

// A number written with more decimals than money keeps is rounded once, from its digits as
// written: never to money's four first and then again (0.00049 at three decimals went to 0.0005,
// then 0.001).
TEST(RoundOnce, RoundsTheDigitsAsWrittenOnce)
{
    // Texts in exponent form, or beyond the range, give no value. The others are rounded from
    // their written digits, so 0.00049 at three decimals is 0 and not 0.001.
    const struct {
        int mode;
        int digits;
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {1, 3, "0.00049", 0},
        {1, 3, "0.0004999", 0},
        {1, 3, "0.0005", 0.001},
        {1, 3, "1.0005", 1.001},
        {1, 3, "-1.00049", -1},
        {1, 0, "2.49999", 2},
        {1, 0, "-2.5", -3},
        {2, 3, "1.99999", 1.999},
        {3, 3, "0.00001", 0.001},
        {3, 3, "-0.00000", 0},
        {3, 0, "12", 12},
        {1, 3, "1e3", std::nullopt},
        {1, 3, "999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto rounded = rova::model::roundedDecimalText(
            RoundingMode(c.mode), c.digits, QString::fromLatin1(c.text));
        EXPECT_EQ(rounded ? std::optional(rounded->toDouble()) : std::nullopt, c.expected)
            << c.text;
    }
    using rova::model::Figure;
    // A double is rounded once as well: 0.00049 goes to 0, while 1.0005 at three decimals goes to
    // 1.001.
    EXPECT_EQ(rova::model::RoundOnce(
                  RoundingMode::HalfAwayFromZero, 3, 0.00049, Figure::EstimateQuantity),
        0);
    EXPECT_EQ(
        rova::model::RoundOnce(RoundingMode::HalfAwayFromZero, 3, 1.0005, Figure::EstimateQuantity),
        1.001);
    // The rate is a percent. 0.0049 at 10% is 0.00049, and -12345.678 at 99999% is
    // -12,345,554.54322, which gives -12345554.544 away from zero.
    EXPECT_EQ(rova::model::RoundAtRate(RoundingMode::HalfAwayFromZero, 3, amount("0.0049"), 10,
                  Figure::EstimateQuantity),
        0)
        << "0.00049 exactly";
    EXPECT_EQ(rova::model::RoundAtRate(RoundingMode::AwayFromZero, 3, amount("-12345.678"), 99999,
                  Figure::EstimateQuantity),
        -12345554.544);
    // 1e300 is far beyond the range of an amount, so RoundOnce throws instead of rounding.
    EXPECT_THROW(
        rova::model::RoundOnce(RoundingMode::HalfAwayFromZero, 3, 1e300, Figure::EstimateQuantity),
        std::range_error);
}

TEST(RoundWithPercent, RefusesARaiseBeyondTheLargestAmount)
{
    const Currency largest = Currency::fromScaled(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(
        RoundWithPercent(RoundingMode::HalfAwayFromZero, 0, 10, largest), std::range_error);
    // Half of 922,337,203,685,477.5807 is 461,168,601,842,738.79…, which toward zero gives
    // 461168601842738.
    EXPECT_EQ(RoundWithPercent(RoundingMode::TowardZero, 0, -50, largest), 461168601842738.0);
}

} // namespace
