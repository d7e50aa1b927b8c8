// The exact figure money is computed in (model::ExactDecimal), against exact rational
// arithmetic of the rule (support/rationalmoney.h).

#include "model/exactdecimal.h"
#include "support/rationalmoney.h"

#include <gtest/gtest.h>

namespace rova::model::test {
namespace {

using R = rova::test::RationalMoney;

// The exact figure the sites compute in: products, sums and per cents of amounts of fifteen
// digits, rounded in every mode, to decimals and to hundreds, and figures beyond the money range.
TEST(ExactDecimal, RoundsAsTheRuleDoes)
{
    const auto exact = [](const char* text) { return *ExactDecimal::fromText(QString::fromLatin1(text)); };
    struct Case {
        const char* a;
        const char* b;
        int mode;
        int digits;
    };
    const Case cases[] = {{"4458223.083", "2202550.6", 1, 0}, {"900439.545", "89661724.2", 1, 0},
        {"-900439.545", "89661724.2", 3, 0}, {"511328129729977", "0.5", 1, 0},
        {"511328129729977", "0.5", 2, 0}, {"0.00005", "1", 1, 4}, {"0.00015", "1", 1, 4},
        {"12345678901.23456", "7.654321", 1, 1}, {"12345678901.25", "100", 3, -2},
        {"-12345678901.25", "100", 1, -3}};
    for (const Case& c : cases) {
        const std::optional<Currency> rounded
            = (exact(c.a) * exact(c.b)).rounded(RoundingMode(c.mode), c.digits);
        ASSERT_TRUE(rounded) << c.a << " × " << c.b;
        EXPECT_EQ(rounded->toText(), (R::of(c.a) * R::of(c.b)).ruled(c.mode, c.digits))
            << c.a << " × " << c.b << " mode " << c.mode << " at " << c.digits;
    }
    EXPECT_EQ((exact("0.1") + exact("0.2") - exact("0.3")).toText(), u"0");
    EXPECT_EQ((exact("69420.041") + exact("20830.584")).toText(), u"90250.625");
    const ExactDecimal beyond = exact("922337203685477.5807") * ExactDecimal::whole(10);
    EXPECT_FALSE(beyond.rounded(RoundingMode::HalfAwayFromZero, 0));
    EXPECT_THROW(beyond.checkedRounded(RoundingMode::HalfAwayFromZero, 0), MoneyOutOfRange);
    EXPECT_EQ(QString::fromStdString(MoneyOutOfRange(beyond.figure()).what()),
        u"金額 9,223,372,036,854,775.807 は大きすぎます");
}

} // namespace
} // namespace rova::model::test
