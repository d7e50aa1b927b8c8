/*
 * Checks that EstimateContextFactory::fromRows builds an EstimateContext from three sources: an
 * estimate header row, a settings row and the settings mirrors. Each value is expected to come
 * from one particular source. The first test fills all three sources. The second passes an almost
 * empty header with an empty settings row and default mirrors, so every value shows its default.
 */
#include "documents/estimatecontextfactory.h"
#include "model/schema/fieldnames.h"

#include "model/settingsmirrors.h"
#include "model/settingsrow.h"

#include <gtest/gtest.h>

using namespace rova;
using documents::EstimateContextFactory;

namespace {

// Takes the map by value and moves it into the SettingsRow, so the tests can pass
// brace-initialised maps directly.
model::SettingsRow rowOf(QVariantMap values)
{
    return model::SettingsRow(std::move(values));
}

TEST(EstimateContextFactoryTest, TakesEachSettingFromWhereItIsKept)
{
    model::SettingsMirrors mirrors;
    mirrors.AmountRounding = model::RoundingMode::AwayFromZero;
    mirrors.CostCalcMode = model::CostBasis::EstimateQuantity;
    mirrors.UnitPriceDecimals = 0;
    // The header mixes text and numbers, for example fZHasu "2" and fRoumu1 "18500" beside fZRitsu
    // 8. The factory must read both kinds.
    const model::SettingsRow header = rowOf(
        {{fld::fMisNo, "FrmMis_2"}, {fld::fZHasu, "2"}, {fld::fZRitsu, 8}, {fld::fTRitsu, 90},
            {fld::fHasu, 3}, {fld::fRoumu1, "18500"}, {fld::fRoumu5, "20500.5"}});
    const model::SettingsRow settings
        = rowOf({{fld::fTHasu1, 2}, {fld::fTHasu6, 7}, {fld::fFLSu1, 1.5}, {fld::fFMSu1, 2.25},
            {fld::fBunS1, 9000}, {fld::fBunE1, 9099}, {fld::fBunE2, 9199}, {fld::fKinHa, "1"}});

    // From these rows the test expects fZHasu "2" to give TowardZero tax rounding and fHasu 3 to
    // give AwayFromZero unit-price rounding. The amount rounding comes from the mirror.
    const model::EstimateContext context
        = EstimateContextFactory::fromRows(header, settings, mirrors);
    EXPECT_EQ(context.misNo, QStringLiteral("FrmMis_2"));
    EXPECT_EQ(
        context.amountRounding, model::RoundingMode::AwayFromZero); // the mirror, not the record
    EXPECT_TRUE(context.costsUseEstimateQuantity());
    EXPECT_EQ(context.unitPriceDecimals, 0);
    EXPECT_EQ(context.taxRounding, model::RoundingMode::TowardZero);
    EXPECT_EQ(context.taxRate, 8);
    EXPECT_EQ(context.priceRate, 90);
    EXPECT_EQ(context.unitPriceRounding, model::RoundingMode::AwayFromZero);
    // Only fRoumu1 and fRoumu5 are set, so the three prices between them come out as 0. The text
    // "20500.5" keeps its fraction.
    EXPECT_EQ(context.labourPrices, (std::array<double, 5>{18500, 0, 0, 0, 20500.5}));
    // fTHasu1 2 and fTHasu6 7 fill the first and sixth positions. The four positions without a
    // field stay 0.
    EXPECT_EQ(context.unitPricePositions, (model::UnitPriceRoundingChoices{2, 0, 0, 0, 0, 7}));
    EXPECT_EQ(context.formulaConstantL, 1.5);
    EXPECT_EQ(context.formulaConstantM, 2.25);
    // Range 0 runs from fBunS1 9000 to fBunE1 9099, so 9050 lies inside it.
    EXPECT_TRUE(context.costRanges[0].contains(9050));
    EXPECT_FALSE(context.costRanges[0].first == std::nullopt);
    EXPECT_EQ(context.costRanges[1].first, std::nullopt); // no first code: counts from 0
    // Range 1 has only the end fBunE2 9199, so a code of 100 still counts as inside it.
    EXPECT_TRUE(context.costRanges[1].contains(100));
    // Range 2 has neither field, so its end is also absent.
    EXPECT_EQ(context.costRanges[2].last, std::nullopt);
}

TEST(EstimateContextFactoryTest, EmptyHeaderFieldsTakeTheDefaults)
{
    // A fZHasu of "0" gives half-away rounding. The missing fTRitsu gives a price rate of 100, not
    // 0.
    const model::EstimateContext context = EstimateContextFactory::fromRows(
        rowOf({{fld::fZHasu, "0"}}), model::SettingsRow(), model::SettingsMirrors());
    EXPECT_EQ(context.taxRounding, model::RoundingMode::HalfAwayFromZero);
    EXPECT_EQ(context.taxRate, 0);
    EXPECT_EQ(context.priceRate, 100);
    EXPECT_EQ(context.unitPriceRounding, model::RoundingMode::HalfAwayFromZero);
    EXPECT_EQ(context.amountRounding, model::RoundingMode::HalfAwayFromZero);
    EXPECT_FALSE(context.costsUseEstimateQuantity());
}

} // namespace
