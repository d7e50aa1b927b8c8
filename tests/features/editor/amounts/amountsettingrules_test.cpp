// The amount setting's rules: which lines keep their prices, the rounding position a price's
// band gives, the rescaled price, the ratio, and the settings file kinset.dat.

#include "features/editor/amounts/amountsettingfile.h"
#include "features/editor/amounts/amountsettingrules.h"

#include "support/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace rova::editor::test {
namespace {

using model::RoundingMode;

/// The ratio `numerator` / `denominator` of two whole amounts.
AmountFraction fraction(std::int64_t numerator, std::int64_t denominator)
{
    return {model::Currency::fromScaled(numerator * model::Currency::Scale),
        model::Currency::fromScaled(denominator * model::Currency::Scale)};
}

TEST(AmountSettingRulesTest, ExclusionPairsMatchKindAndCodeTogetherAndEveryPairIsTried)
{
    AmountExclusions kinds;
    kinds.kinds = {1200, 1300, 0, 0, 0};
    AmountExclusions pair;
    pair.kinds = {1200, 0, 0, 0, 0};
    pair.codes = {1001, 0, 0, 0, 0};
    AmountExclusions codeOnly;
    codeOnly.codes = {0, 0, 0, 0, 5001};
    struct Case {
        const AmountExclusions& exclusions;
        int kind;
        int code;
        bool excluded;
    } const cases[] = {
        {kinds, 1300, 1001, true}, // the second pair decides although the first does not match
        {kinds, 1200, 7777, true}, {kinds, 1400, 1001, false}, {pair, 1200, 1001, true},
        {pair, 1200, 1002, false}, {pair, 1300, 1001, false}, {codeOnly, 100, 5001, true},
        {codeOnly, 9000, 5001, true}, {codeOnly, 100, 5002, false},
        {AmountExclusions{}, 0, 0, false}, // empty boxes exclude nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.exclusions.excludes(c.kind, c.code), c.excluded) << c.kind << "/" << c.code;
}

TEST(AmountSettingRulesTest, APriceTakesThePositionOfItsWholeBand)
{
    const AmountBandCodes bands{1, 2, 2, 3, 4, 7};
    struct Case {
        double price;
        int position;
    } const cases[] = {{0, 0}, {99, 0}, {99.5, -1}, {100, 1}, {1234, 1}, {9999, 1}, {10000, 2},
        {999999, 3}, {1000000, 6}, {9999999, 6}, {10000000, -1}, {-5, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(amountBandPosition(c.price, bands), c.position) << c.price;
    EXPECT_EQ(amountBandPosition(1234, AmountBandCodes{}), -1); // 初期設定
}

TEST(AmountSettingRulesTest, RescaledPricesRoundAtTheBandOfTheOldPrice)
{
    AmountBandCodes tens{};
    tens[2] = 2; // ComboT3 on "10"
    struct Case {
        double price;
        AmountFraction ratio;
        RoundingMode mode;
        int decimals;
        double expected;
    } const cases[] = {
        {1234, fraction(13, 10), RoundingMode::HalfAwayFromZero, 0, 1600},
        {1234, fraction(13, 10), RoundingMode::TowardZero, 0, 1600},
        {1234, fraction(13, 10), RoundingMode::AwayFromZero, 0, 1610},
        {1000, fraction(11, 10), RoundingMode::AwayFromZero, 0, 1100}, // no float error rounds it up
        {99.5, fraction(13, 10), RoundingMode::HalfAwayFromZero, 1, 129.4}, // between bands: decimals
        {99.5, fraction(13, 10), RoundingMode::HalfAwayFromZero, 0, 129},
        {50, fraction(13, 10), RoundingMode::AwayFromZero, 0, 65},
        // Outside the bands at eleven whole digits: the exact quotient is …733.4995, where the
        // price times a double ratio came to …733.5 and rounded up.
        {78263092572.1, fraction(364943, 7355), RoundingMode::HalfAwayFromZero, 0,
            3883285899733},
        {-2.5, fraction(1, 1), RoundingMode::HalfAwayFromZero, 0, -3}, // away from zero
    };
    for (const Case& c : cases) {
        const PriceRounding rounding{tens, c.mode, c.decimals};
        EXPECT_DOUBLE_EQ(rescaledPrice(c.price, c.ratio, rounding), c.expected)
            << c.price << " mode " << int(c.mode);
    }
}

// In a band the price is first counted in units of the band's position: that product is what
// is taken to four decimals, so 12.49996 tens become 12.5 and round up to 130.
TEST(AmountSettingRulesTest, APriceInABandIsTakenInUnitsOfItsPositionBeforeItIsRounded)
{
    struct Case {
        int band; // of ComboT2
        AmountFraction ratio;
        RoundingMode mode;
        double expected;
    } const cases[] = {
        {2, fraction(1249996, 1000000), RoundingMode::HalfAwayFromZero, 130},
        {4, fraction(49996, 10000), RoundingMode::HalfAwayFromZero, 1000}, // the empty entry
        {4, fraction(49996, 10000), RoundingMode::TowardZero, 0},
        {2, fraction(-1249996, -1000000), RoundingMode::HalfAwayFromZero, 130}, // fixed part above the material
    };
    for (const Case& c : cases) {
        AmountBandCodes bands{};
        bands[1] = c.band;
        const PriceRounding rounding{bands, c.mode, 0};
        EXPECT_DOUBLE_EQ(rescaledPrice(100, c.ratio, rounding), c.expected)
            << c.band << " mode " << int(c.mode);
    }
}

TEST(AmountSettingRulesTest, TheRatioBringsTheAdjustableMaterialToTheTarget)
{
    using Outcome = AmountRatio::Outcome;
    struct Case {
        RatioInputs in;
        Outcome outcome;
        AmountFraction ratio;
    } const cases[] = {
        {{150000, 100000, 0, 180000}, Outcome::Ratio, fraction(130000, 100000)},
        {{150000, 100000, 20000, 180000}, Outcome::Ratio, fraction(110000, 80000)},
        {{150000, 0, 0, 180000}, Outcome::NothingChanges, {}}, // no material
        {{150000, 100000, 100000, 180000}, Outcome::NoAdjustableMaterial, {}},
        {{150000, 100000, 0, 40000}, Outcome::Negative, fraction(-10000, 100000)},
        {{150000, 100000, 20000, 70000}, Outcome::NothingChanges, {}}, // R = 0
        // Fifteen-digit totals: the quotient is kept as its two amounts, never as a double.
        {{900000000000000.5, 800000000000000, 1, 900000000000000.5}, Outcome::Ratio,
            {model::Currency::fromScaled(7999999999999990000),
                model::Currency::fromScaled(7999999999999990000)}},
    };
    for (const Case& c : cases) {
        const AmountRatio r = computeAmountRatio(c.in);
        EXPECT_EQ(r.outcome, c.outcome) << c.in.target;
        EXPECT_EQ(r.ratio.numerator, c.ratio.numerator) << c.in.target;
        EXPECT_EQ(r.ratio.denominator, c.ratio.denominator) << c.in.target;
    }
    EXPECT_FALSE(amountRatioMessage(Outcome::Negative).isEmpty());
}

class AmountSettingFileTest : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes)
    {
        const QString name = dir.file(QStringLiteral("kinset.dat"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return name;
    }
    rova::test::TempDir dir;
};

TEST_F(AmountSettingFileTest, WritesTwoLinesAndReadsThemBack)
{
    AmountSettingFile file;
    file.bands = {0, 0, 0, 2, 3, 3};
    file.exclusionTexts = {QStringLiteral("1200"), {}, {}, QStringLiteral("5001")};
    const QString name = dir.file(QStringLiteral("kinset.dat"));
    ASSERT_TRUE(file.write(name));
    QFile raw(name);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), QByteArray("0,0,0,2,3,3\r\n1200,,,5001,,,,,,\r\n"));
    const auto read = AmountSettingFile::read(name);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bands, file.bands);
    EXPECT_TRUE(read->hasExclusions);
    EXPECT_EQ(read->exclusionTexts, file.exclusionTexts);
}

TEST_F(AmountSettingFileTest, InvalidContentIsIgnoredAndBandCodesClamped)
{
    EXPECT_FALSE(AmountSettingFile::read(dir.file(QStringLiteral("missing.dat"))));
    EXPECT_FALSE(AmountSettingFile::read(write("1,2,x,4,5,6\r\n")));
    EXPECT_FALSE(AmountSettingFile::read(write("1,2,3\r\n")));
    const auto clamped = AmountSettingFile::read(write("9,9,9,-1,9,9\r\n"));
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->bands, (AmountBandCodes{2, 4, 4, 0, 6, 7}));
    EXPECT_FALSE(clamped->hasExclusions);
    const auto badSecond = AmountSettingFile::read(write("0,0,0,0,0,0\r\n12;34,,\r\n"));
    ASSERT_TRUE(badSecond);
    EXPECT_FALSE(badSecond->hasExclusions);
}

} // namespace
} // namespace rova::editor::test
