// The rounding of the batch changes (RoundChangedPrice) and the replace of texts
// (ReplaceInText).

#include "features/masters/edits/changedvalue.h"
#include "features/masters/edits/replaceintext.h"

#include <gtest/gtest.h>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;
using model::RoundingMode;

struct PriceCase {
    double base;
    int percent;
    PriceDigits digits;
    RoundingMode mode;
    double expected;
};

// The cases show a result rounded to the chosen unit only when it is above that unit. For example,
// 1000 at 85% gives 850, which becomes 900 half away from zero and 800 toward zero. Otherwise the
// result keeps one decimal: 6 at 110% stays 6.6 under tens, and -1000 at 85% stays -850.
TEST(RoundChangedPrice, RoundsByTheUnitOnlyAboveIt)
{
    const auto hundreds = PriceDigits(3);
    const auto tens = PriceDigits::Tens;
    // Zero is expected to stay zero even under AwayFromZero. The TenMillions row shows a large
    // base cut down to its top digits.
    const PriceCase cases[] = {
        {1000, 80, hundreds, RoundingMode::HalfAwayFromZero, 800},
        {1000, 85, hundreds, RoundingMode::HalfAwayFromZero, 900},
        {1000, 85, hundreds, RoundingMode::TowardZero, 800},
        {6, 110, tens, RoundingMode::HalfAwayFromZero, 6.6},
        {-1000, 85, hundreds, RoundingMode::HalfAwayFromZero, -850},
        {123.9, 100, PriceDigits::Whole, RoundingMode::TowardZero, 123},
        {123.1, 100, PriceDigits::Whole, RoundingMode::AwayFromZero, 124},
        {12.34, 100, PriceDigits::OneDecimal, RoundingMode::HalfAwayFromZero, 12.3},
        {12.31, 100, PriceDigits::OneDecimal, RoundingMode::AwayFromZero, 12.4},
        {123456789, 100, PriceDigits::TenMillions, RoundingMode::HalfAwayFromZero, 120000000},
        {0, 100, hundreds, RoundingMode::AwayFromZero, 0},
    };
    // Each failure names the base and the percentage, so a broken row can be found among the
    // cases.
    for (const PriceCase& c : cases)
        EXPECT_DOUBLE_EQ(
            RoundChangedPrice(PercentOf(c.percent, c.base), c.digits, c.mode), c.expected)
            << c.base << " x " << c.percent << "%";
}

// 0.25 at 50% is 0.125, which rounds to two decimals as 0.13 half away from zero or 0.12 toward
// zero. 1.2345 at 110% is about 1.358, and with no decimals away from zero that gives 2.
TEST(RoundChangedPrice, LabourFactorsRoundToTheirDecimals)
{
    EXPECT_DOUBLE_EQ(
        RoundChangedLabourFactor(PercentOf(50, 0.25), 2, RoundingMode::HalfAwayFromZero), 0.13);
    EXPECT_DOUBLE_EQ(
        RoundChangedLabourFactor(PercentOf(50, 0.25), 2, RoundingMode::TowardZero), 0.12);
    EXPECT_DOUBLE_EQ(
        RoundChangedLabourFactor(PercentOf(110, 1.2345), 0, RoundingMode::AwayFromZero), 2);
}

// One call of ReplaceInText: the text before it, the search, the replacement and whether case must
// match.
struct ReplaceCase {
    QString value;
    QString search;
    QString replacement;
    bool matchCase;
    QString expected; ///< the value after; equal to `value` when nothing is replaced
};

// Matches do not overlap and are found only in the original text. Full-width letters are not
// folded to their half-width forms. An empty search or empty value leaves the text as it was.
TEST(ReplaceInText, ReplacesEveryMatchOnce)
{
    const ReplaceCase cases[] = {
        {u"鉄筋ｺﾝｸﾘｰﾄ 基礎ｺﾝｸﾘｰﾄ"_s, u"ｺﾝｸﾘｰﾄ"_s, u"生ｺﾝ"_s, false, u"鉄筋生ｺﾝ 基礎生ｺﾝ"_s},
        {u"10mm 20MM 30Mm"_s, u"mm"_s, u"ｍｍ"_s, false, u"10ｍｍ 20ｍｍ 30ｍｍ"_s},
        {u"10mm 20MM 30Mm"_s, u"mm"_s, u"ｍｍ"_s, true, u"10ｍｍ 20MM 30Mm"_s},
        {u"Abc aBC"_s, u"b"_s, u"X"_s, false, u"AXc aXC"_s},
        {u"ＭＭ mm"_s, u"ｍｍ"_s, u"x"_s, false, u"ＭＭ mm"_s}, // full-width letters never fold
        {u"AaA"_s, u"A"_s, u"AA"_s, true, u"AAaAA"_s}, // the replacement is not searched again
        {u"AaA"_s, u"a"_s, u"aa"_s, false, u"aaaaaa"_s},
        {u"表示"_s, u"\\"_s, u"x"_s, false, u"表示"_s}, // 表 is 0x95 0x5C in CP932
        {u""_s, u"a"_s, u"b"_s, false, u""_s},
        {u"abc"_s, u""_s, u"b"_s, false, u"abc"_s},
    };
    for (const ReplaceCase& c : cases) {
        // ReplaceInText changes its argument in place, so each case works on a copy and keeps
        // c.value for the comparisons.
        QString value = c.value;
        const bool replaced = ReplaceInText(value, {c.search, c.replacement, c.matchCase});
        EXPECT_EQ(value, c.expected) << c.value.toStdString() << " / " << c.search.toStdString();
        // The return value must be true exactly when the text changed. A search that finds nothing
        // has to report false.
        EXPECT_EQ(replaced, c.expected != c.value) << c.value.toStdString();
    }
}

} // namespace
} // namespace rova::masters::test
