// The material totals' rows and lists built from counted lines: merging of equal items, the
// frame of kind, group, material, expense and grand-total rows, the cost classes, the kind view.

#include "features/editor/materials/materialtotals.h"
#include "features/editor/materials/materialtotalschartdata.h"
#include "model/engine/decimaltext.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace rova::editor::test {
namespace {

/// A stored quantity as the exact figure it stands for.
model::ExactDecimal exact(double quantity)
{
    // The test quantity goes through checkedCurrency before it becomes an ExactDecimal, so figures
    // like 2 or 6 reach the builder in the same exact form as the quantities it sums.
    return model::ExactDecimal(model::checkedCurrency(quantity));
}

// Builds one counted line whose stored and exact quantities are equal on both the estimate side
// and the cost side, so a test changes only the side it needs.
MaterialTotalsLine line(
    int kind, const char* code, double quantity, double price, double cost, const char* unit = "個")
{
    MaterialTotalsLine l;
    l.itemKind = kind;
    l.code = QString::fromLatin1(code);
    // The name is 品 followed by the code, which is what the name column expectations below look
    // for, such as 品10001.
    l.name = QStringLiteral("品") + l.code;
    l.unit = QString::fromUtf8(unit);
    l.storedQuantity = l.storedCostQuantity = quantity;
    l.quantity = l.costQuantity = exact(quantity);
    l.unitPrice = price;
    l.unitCost = cost;
    // Amounts are rounded half away from zero. For example, 1 × 300.5 gives 301, the figure the
    // chart test expects for its 鋼材 slice.
    l.amount = model::roundWhole(model::RoundingMode::HalfAwayFromZero, quantity * price);
    l.costAmount = model::roundWhole(model::RoundingMode::HalfAwayFromZero, quantity * cost);
    return l;
}

// Uses code ranges for three cost classes. The tests put expense codes 1500 and 1600 under 労務費,
// 2500 under 諸経費, and 3500 under the first other class once that class has a name. The kind names
// give the captions of group rows such as 1100 and kind rows such as 1101.
MaterialTotalsSettings settings(MaterialTotalsView view = MaterialTotalsView::Details)
{
    MaterialTotalsSettings s;
    s.view = view;
    s.costRanges[0] = {1000, 1999}; // 労務費
    s.costRanges[2] = {2000, 2999}; // 諸経費
    s.costRanges[4] = {3000, 3999}; // その他１ when named
    s.kindNames = {{1100, QStringLiteral("鋼材")}, {1101, QStringLiteral("鉄筋")},
        {1200, QStringLiteral("木材")}, {9900, QStringLiteral("経費")},
        {9901, QStringLiteral("人件費")}};
    return s;
}

/// Cells of a result as the grid shows them: rows from 1 below the captions.
QString cell(const MaterialTotalsResult& result, int row, int column)
{
    // The grid counts rows from 1, so row 1 is index 0. value() gives an empty string for a
    // missing column instead of failing.
    return result.rows.at(std::size_t(row - 1)).value(column);
}

QStringList column(const MaterialTotalsResult& result, int column)
{
    // Collects one column across every row, with empty strings where a row has no text in that
    // column.
    QStringList texts;
    for (const QStringList& row : result.rows)
        texts << row.value(column);
    return texts;
}

TEST(MaterialTotals, EqualItemsMergeIntoOneRowRecomputedFromTheSummedQuantity)
{
    struct Case {
        const char* what;
        double costQuantity2, costQuantity3;
        bool costsUseEstimateQuantity;
    };
    // In the second case the cost quantities 7 and 9 must be ignored. Cost then uses the summed
    // estimate quantity 5, so both cases expect a cost amount of 4,500.
    for (const Case& c : {Case{"cost quantities 2 and 3", 2, 3, false},
             Case{"cost mode 2 takes the estimate quantity", 7, 9, true}}) {
        auto first = line(1101, "1001", 2, 1200, 900);
        auto second = line(1101, "1001", 3, 1200, 900);
        first.storedCostQuantity = c.costQuantity2;
        first.costQuantity = exact(c.costQuantity2);
        second.storedCostQuantity = c.costQuantity3;
        second.costQuantity = exact(c.costQuantity3);
        MaterialTotalsSettings s = settings();
        s.costsUseEstimateQuantity = c.costsUseEstimateQuantity;
        // The two lines share kind, code and price, so they merge. The merged row is 5 × 1,200 =
        // 6,000, its cost is 5 × 900 = 4,500, and its profit rate is 1,500 / 6,000 = 25.0.
        const MaterialTotalsResult result = buildMaterialTotals({first, second}, s);
        // 1100 group row, 1101 kind row, the item, 小分類計, 品種小計, 材料費小計, 合計.
        ASSERT_EQ(result.rows.size(), 7u) << c.what;
        EXPECT_EQ(cell(result, 3, MtCode), u"1001"_s);
        EXPECT_EQ(cell(result, 3, MtQuantity), u"5"_s) << c.what;
        EXPECT_EQ(cell(result, 3, MtUnitPrice), u"1,200"_s);
        EXPECT_EQ(cell(result, 3, MtAmount), u"6,000"_s);
        EXPECT_EQ(cell(result, 3, MtUnitCost), u"900"_s);
        EXPECT_EQ(cell(result, 3, MtCostAmount), u"4,500"_s) << c.what;
        EXPECT_EQ(cell(result, 3, MtProfit), u"1,500"_s);
        EXPECT_EQ(cell(result, 3, MtProfitRate), u"25.0"_s);
        EXPECT_EQ(cell(result, 3, MtItemKind), u"1101"_s);
        EXPECT_EQ(result.amount.toText(), u"6000"_s);
        EXPECT_EQ(result.costAmount.toText(), u"4500"_s) << c.what;
    }
}

TEST(MaterialTotals, DetailViewFramesKindsGroupsMaterialsExpensesAndTheGrandTotal)
{
    MaterialTotalsSettings s = settings();
    s.otherClass1 = QStringLiteral("運搬費");
    // The two 2001 lines differ in price (50 and 60), so they stay two rows. The 3001 line of kind
    // 1200 sits directly under its group row.
    const MaterialTotalsResult result
        = buildMaterialTotals({line(1101, "10001", 1, 100, 80), line(1101, "2001", 2, 50, 40),
                                  line(1101, "2001", 1, 60, 40), line(1200, "3001", 1, 1000, 700),
                                  line(9901, "1500", 1, 300, 300), line(9901, "3500", 1, 200, 100)},
            s);
    EXPECT_EQ(column(result, MtCode),
        (QStringList{u"1100"_s, u"1101"_s, u"10001"_s, u"2001"_s, u"2001"_s, {}, {}, u"1200"_s,
            u"3001"_s, {}, {}, u"9900"_s, u"9901"_s, u"1500"_s, {}, u"3500"_s, {}, {}, {}}));
    EXPECT_EQ(column(result, MtName),
        (QStringList{u"鋼材"_s, u"鉄筋"_s, u"品10001"_s, u"品2001"_s, u"品2001"_s,
            u"小　分　類  計"_s, u"品  種  小  計"_s, u"木材"_s, u"品3001"_s, u"品  種  小  計"_s,
            u"材　料　費　小　計"_s, u"経費"_s, u"人件費"_s, u"品1500"_s, u"労　務　費　小　計"_s,
            u"品3500"_s, u"運搬費　小　計"_s, u"経　費　合　計"_s, u"合　  　    計"_s}))
        << "10001 before 2001: text order; different prices stay two rows; kind 1200 on its "
           "group's row";
    // The 小分類計 is 100 + 2 × 50 + 60 = 260, and adding 3001's 1,000 gives the 材料費小計 of 1,260.
    EXPECT_EQ(cell(result, 6, MtAmount), u"260"_s);
    EXPECT_EQ(cell(result, 11, MtAmount), u"1,260"_s);
    // The grand total is 1,260 + 300 + 200 = 1,760 against a cost of 1,300. Its profit rate is 460
    // / 1,760 ≈ 26.1.
    EXPECT_EQ(cell(result, 19, MtAmount), u"1,760"_s);
    EXPECT_EQ(cell(result, 19, MtCostAmount), u"1,300"_s);
    EXPECT_EQ(cell(result, 19, MtProfitRate), u"26.1"_s);
    // Each material group gives three entries, amount then cost then profit: 260/200/60 for 1100
    // and 1000/700/300 for 1200.
    EXPECT_EQ(result.kindGroupTotals,
        (QStringList{u"260"_s, u"200"_s, u"60"_s, u"1000"_s, u"700"_s, u"300"_s}));
    // These expectations read costClassTotals as amount, cost, profit triples: 0–2 for materials,
    // 3–5 for 労務費, 6 for the 諸経費 amount, and 9 for the first other class's amount.
    EXPECT_EQ(result.costClassTotals[0], u"1260"_s);
    EXPECT_EQ(result.costClassTotals[3], u"300"_s);
    EXPECT_EQ(result.costClassTotals[5], u"0"_s);
    EXPECT_EQ(result.costClassTotals[9], u"200"_s);
    EXPECT_TRUE(result.costClassTotals[6].isEmpty()) << "諸経費 has no row";
}

TEST(MaterialTotals, LumpSumLinesMergeWhateverTheirPrices)
{
    // The units " 式" and "式" both count as a lump sum at quantity 1. Those two lines merge by
    // adding their prices, 100 + 250 = 350, and their costs, 50 + 200 = 250.
    const MaterialTotalsResult result = buildMaterialTotals(
        {line(1101, "1001", 1, 100, 50, " 式"), line(1101, "1001", 1, 250, 200, "式"),
            line(1101, "1001", 2, 250, 200, "式")},
        settings());
    EXPECT_EQ(cell(result, 3, MtQuantity), u"1"_s);
    EXPECT_EQ(cell(result, 3, MtCostQuantity), u"1"_s);
    EXPECT_EQ(cell(result, 3, MtUnitPrice), u"350"_s);
    EXPECT_EQ(cell(result, 3, MtUnitCost), u"250"_s);
    EXPECT_EQ(cell(result, 3, MtAmount), u"350"_s);
    EXPECT_EQ(cell(result, 4, MtQuantity), u"2"_s) << "two 式 is no lump sum";
}

TEST(MaterialTotals, AMultipliedQuantityRecomputesTheLinesAmount)
{
    auto deep = line(1101, "1001", 2, 1000, 600);
    // The stored quantity stays 2, but the amounts must follow the exact quantity 6: 6 × 1,000 =
    // 6,000, 6 × 600 = 3,600, and labour is 6 × 0.5 = 3.0000.
    deep.quantity = exact(6); // a sub-item used with quantity 3
    deep.costQuantity = exact(6);
    deep.labourFactor = 0.5;
    const MaterialTotalsResult result = buildMaterialTotals({deep}, settings());
    EXPECT_EQ(cell(result, 3, MtQuantity), u"6"_s);
    EXPECT_EQ(cell(result, 3, MtAmount), u"6,000"_s);
    EXPECT_EQ(cell(result, 3, MtCostAmount), u"3,600"_s);
    EXPECT_EQ(cell(result, 3, MtLabour), u"3.0000"_s);
}

TEST(MaterialTotals, ExpenseOnlyAndMaterialOnlyEstimatesLackTheOtherSidesRows)
{
    // A lone 2500 line falls in the 諸経費 range, so only entry 6 is filled. The material entries and
    // the kind group list stay empty.
    const MaterialTotalsResult expenses
        = buildMaterialTotals({line(9901, "2500", 1, 300, 200)}, settings());
    EXPECT_FALSE(column(expenses, MtName).contains(u"材　料　費　小　計"_s));
    EXPECT_TRUE(expenses.costClassTotals[0].isEmpty());
    EXPECT_TRUE(expenses.costClassTotals[2].isEmpty());
    EXPECT_EQ(expenses.costClassTotals[6], u"300"_s);
    EXPECT_TRUE(expenses.kindGroupTotals.isEmpty());

    const MaterialTotalsResult materials
        = buildMaterialTotals({line(1101, "1001", 1, 300, 200)}, settings());
    EXPECT_FALSE(column(materials, MtName).contains(u"経　費　合　計"_s));
    EXPECT_EQ(materials.costClassTotals[0], u"300"_s);
}

TEST(MaterialTotals, EveryRunOfACostClassAddsToItsTotals)
{
    // 1500 and 1600 both fall in 1000–1999 but sit under different kinds, so 労務費 gets two subtotal
    // rows. Its totals still add both runs: 1,100 amount, 550 cost, 550 profit.
    const MaterialTotalsResult result
        = buildMaterialTotals({line(9901, "1500", 1, 100, 50), line(9901, "2500", 1, 10, 5),
                                  line(9902, "1600", 1, 1000, 500)},
            settings());
    EXPECT_EQ(column(result, MtName).count(u"労　務　費　小　計"_s), 2);
    EXPECT_EQ(result.costClassTotals[3], u"1100"_s);
    EXPECT_EQ(result.costClassTotals[4], u"550"_s);
    EXPECT_EQ(result.costClassTotals[5], u"550"_s);
}

TEST(MaterialTotals, KindViewPutsSubtotalsOnTheKindAndGroupRows)
{
    // In the kind view no item rows are shown. 1001 and 1002 add up to 200 on both the 1101 kind
    // row and the 1100 group row.
    const MaterialTotalsResult result = buildMaterialTotals(
        {line(1101, "1001", 1, 100, 80), line(1101, "1002", 1, 100, 80),
            line(1200, "3001", 1, 1000, 700), line(9901, "1500", 1, 300, 300)},
        settings(MaterialTotalsView::Kinds));
    EXPECT_EQ(column(result, MtCode),
        (QStringList{u"1100"_s, u"1101"_s, u"1200"_s, {}, u"9900"_s, {}, {}, {}}));
    EXPECT_EQ(column(result, MtName),
        (QStringList{u"鋼材"_s, u"鉄筋"_s, u"木材"_s, u"材　料　費　小　計"_s, u"経費"_s,
            u"労　務　費　小　計"_s, u"経　費　合　計"_s, u"合　  　    計"_s}));
    EXPECT_EQ(column(result, MtAmount),
        (QStringList{
            u"200"_s, u"200"_s, u"1,000"_s, u"1,200"_s, {}, u"300"_s, u"300"_s, u"1,500"_s}))
        << "kind 1200 is shown on its group's row, which carries the group subtotal";
    // Kind rows carry amounts but no quantity.
    EXPECT_TRUE(cell(result, 2, MtQuantity).isEmpty());
}

TEST(MaterialTotals, CompoundLinesCountAtMasterPricesWhenAsked)
{
    auto compound = line(1101, "1001", 2, 500, 400);
    compound.compound = true;
    compound.masterPrice = 450;
    compound.masterCost = 300;
    MaterialTotalsSettings s = settings();
    // By default the compound line counts at its own price: 2 × 500 = 1,000.
    EXPECT_EQ(cell(buildMaterialTotals({compound}, s), 3, MtAmount), u"1,000"_s);
    s.compoundAtMasterPrices = true;
    // At master prices it counts as 2 × 450 = 900, with a cost of 2 × 300 = 600.
    const MaterialTotalsResult master = buildMaterialTotals({compound}, s);
    EXPECT_EQ(cell(master, 3, MtUnitPrice), u"450"_s);
    EXPECT_EQ(cell(master, 3, MtAmount), u"900"_s);
    EXPECT_EQ(cell(master, 3, MtCostAmount), u"600"_s);
}

TEST(MaterialTotals, NoLinesGiveNoRows)
{
    // With no lines there are no frame rows at all, and the class totals stay empty rather than
    // "0".
    const MaterialTotalsResult result = buildMaterialTotals({}, settings());
    EXPECT_TRUE(result.rows.empty());
    EXPECT_TRUE(result.amount.isZero());
    EXPECT_TRUE(result.costClassTotals[0].isEmpty());
}

TEST(MaterialTotalsChart, SlicesOfKindGroupsAndCostClassesAndTheShareBar)
{
    MaterialTotalsSettings s = settings();
    const MaterialTotalsResult result
        = buildMaterialTotals({line(1101, "1001", 1, 300.5, 100), line(1200, "3001", 1, 500, 300),
                                  line(9901, "1500", 1, 199.5, 100)},
            s);
    // The slices are 鋼材 301 and 木材 500 from the group subtotals, plus 労務費 200 from 199.5 rounded.
    const MaterialTotalsChartData data = materialTotalsChartData(result, {}, {});
    ASSERT_EQ(data.slices.size(), 3u);
    EXPECT_EQ(data.slices[0].first, u"鋼材"_s);
    EXPECT_EQ(data.slices[0].second, 301) << "the group subtotal, rounded as the row";
    EXPECT_EQ(data.slices[1].first, u"木材"_s);
    EXPECT_EQ(data.slices[2].first, u"労務費"_s) << "classes without lines give no slice";
    EXPECT_EQ(data.slices[2].second, 200);
    EXPECT_EQ(data.materials, 801);
    EXPECT_EQ(data.total, 1001);
    // Materials are 801 of a 1,001 total, which shows as 80% against 20% for expenses.
    EXPECT_EQ(data.materialLabel, u"材料費　80%"_s);
    EXPECT_EQ(data.expenseLabel, u"経費　20%"_s);

    MaterialTotalsResult decimals;
    // Only entries 0 and 3 are set, so the total is 600.5 + 150.25 = 750.75, with the decimals
    // kept.
    decimals.costClassTotals[0] = u"600.5"_s; // entries with decimals are numbers
    decimals.costClassTotals[3] = u"150.25"_s;
    EXPECT_EQ(materialTotalsChartData(decimals, {}, {}).total, 750.75);

    const MaterialTotalsChartData materialsOnly = materialTotalsChartData(
        buildMaterialTotals({line(1101, "1001", 1, 300, 100)}, s), {}, {});
    EXPECT_EQ(materialsOnly.materialLabel, u"材料費　100%"_s);
    EXPECT_EQ(materialsOnly.expenseLabel, u"経費　0%"_s);
    EXPECT_EQ(materialsOnly.total - materialsOnly.materials, 0);
    // An empty result has a zero total, and both labels show 0% instead of dividing by zero.
    const MaterialTotalsChartData none = materialTotalsChartData({}, {}, {});
    EXPECT_EQ(none.materialLabel, u"材料費　0%"_s) << "a zero total shows 0 %";
    EXPECT_EQ(none.expenseLabel, u"経費　0%"_s);
}

} // namespace
} // namespace rova::editor::test
