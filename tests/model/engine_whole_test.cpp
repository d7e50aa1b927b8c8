// Whole-estimate recalculation, cost classes, print codes, consistency check, subtree flags.

#include "engine/enginefixture.h"

#include "model/engine/costclasses.h"
#include "model/engine/decimaltext.h"

namespace rova::test {
namespace {

using namespace rova::model;
using P = TotalsVector;

TEST(EngineCostClasses, ClassByKindAndCodeRange)
{
    CostRanges ranges{};
    ranges[0] = {1001, 1999}; // labour
    ranges[2] = {1500, 1600}; // expenses, overlapping: the first match wins
    ranges[4] = {2001, 2999}; // other 1
    ranges[6] = {3001, 3999}; // other 2
    ranges[8] = {4001, 4999}; // other
    ranges[9] = {5001, std::nullopt}; // no last code: never matches
    struct Case {
        int hinsyu;
        int code;
        int position; // -1: no class
    };
    // Hinsyu 100 and 9899 give material whatever the code. Hinsyu 9900 and 9950 go by code range,
    // so 1550 is labour even though it also lies in the expense range. Codes 5500 and 9000 match
    // no closed range, and hinsyu 0 gets no class.
    for (const Case c :
        {Case{100, 1550, P::Material}, {9899, 8000, P::Material}, {9900, 1550, P::Labour},
            {9900, 1700, P::Labour}, {9950, 2500, P::Other1}, {9900, 3500, P::Other2},
            {9900, 4500, P::Other}, {9900, 5500, -1}, {9900, 9000, -1}, {0, 1550, -1}}) {
        LineRow line;
        line.hinCD = QString::number(c.code);
        line.hinsyu = c.hinsyu;
        line.amounts.fill(7);
        line.amounts[0] = 1000;
        line.amounts[1] = 600;
        ClassifyCosts(line, ranges);
        // The class's pair of positions receives amounts[0] and amounts[1], 1000 and 600, and
        // every other class position is set to 0.
        for (int p = P::Material; p < P::AmountFieldCount; ++p) {
            const bool isClass = c.position >= 0 && (p == c.position || p == c.position + 1);
            const double expected = !isClass ? 0 : (p == c.position ? 1000 : 600);
            EXPECT_EQ(line.amounts[static_cast<std::size_t>(p)], expected)
                << c.hinsyu << "/" << c.code << " position " << p;
        }
    }
    LineRow noCode;
    noCode.amounts.fill(7);
    ClassifyCosts(noCode, ranges);
    // A line without a code is left as it was.
    EXPECT_EQ(noCode.amounts[P::Labour], 7);
}

TEST_F(EngineTest, PrintCodesFollowTheTreeInLineOrder)
{
    build.header();
    build.subItem(0, 3, 1);
    build.subItem(0, 1, 1);
    build.subItem(3, 2, 1);
    // Codes are given depth first in line order: 0, then 3 and its child 2, then 1, which was
    // added before 2 but sits behind 3's subtree.
    whole().AssignPrintCodes();
    EXPECT_EQ(itemAt(0).prtCD, 0);
    EXPECT_EQ(itemAt(3).prtCD, 1);
    EXPECT_EQ(itemAt(2).prtCD, 2);
    EXPECT_EQ(itemAt(1).prtCD, 3);
}

TEST_F(EngineTest, ConsistencyCheck)
{
    build.header();
    build.item(0, 1001, 1, 500, 0, 100, LinePriceText); // counts like any amount
    build.subItem(0, 1, 2);
    build.item(1, 1001, 3, 1000, 600);
    build.payment(0, 9999); // payments are no amount
    rollUpAll();
    EXPECT_EQ(whole().FindInconsistentWorkItem(), -1);
    whole().RecalcWholeEstimate();
    EXPECT_EQ(whole().FindInconsistentWorkItem(), -1);

    LineRow top = lineAt(0, 1);
    top.amounts[0] = 800; // changed without roll-up
    tables.updateLine(top);
    // Work item 0 is the first whose stored totals disagree with its lines, so its number is
    // returned.
    EXPECT_EQ(whole().FindInconsistentWorkItem(), 0);
    rollup().RecalcWorkItemTotals(0);
    EXPECT_EQ(whole().FindInconsistentWorkItem(), -1);

    LineRow inner = lineAt(1, 1);
    inner.amounts[1] = 1;
    tables.updateLine(inner);
    EXPECT_EQ(whole().FindInconsistentWorkItem(), 1);
    WorkItemRow detached = itemAt(1);
    detached.flg = 0;
    tables.updateWorkItem(detached);
    // Once work item 1 has flg 0, the check no longer reports it, even though its lines still
    // disagree.
    EXPECT_EQ(whole().FindInconsistentWorkItem(), -1);
}

TEST_F(EngineTest, WholeRecalculationMatchesTheRollUp)
{
    context.costCalcMode = CostBasis::EstimateQuantity;
    context.amountRounding = RoundingMode::TowardZero;
    build.header();
    build.subItem(0, 1, 1.5, {}, 2);
    build.tax(0, 1, 1);
    build.subItem(1, 2, 3);
    build.item(1, 1001, 1, 333, 111);
    build.item(2, 1002, 2, 777, 555).kake = 0;
    LineRow compound = build.item(2, 1003, 1, 100, 0, 100, LineCompound);
    compound.kake = 0.5;
    tables.updateLine(compound);
    rollUpAll();
    const auto rolled = headerRow().totals;

    HeaderRow cleared = headerRow();
    cleared.totals = TotalsVector();
    tables.updateHeader(cleared);
    whole().RecalcWholeEstimate();
    const auto recalculated = headerRow().totals;
    for (int p = 0; p < P::Size; ++p) {
        // These three positions are left out of the comparison; every other total must match the
        // roll-up.
        if (p != P::TaxIncluded && p != P::Payments && p != P::ListPrice) {
            EXPECT_DOUBLE_EQ(recalculated[p], rolled[p]) << p;
        }
    }
    EXPECT_EQ(recalculated[P::LabourFactorEstimate], 0); // compound lines only in the "all" totals
    // The compound line's factor 0.5 is multiplied by its work item's quantity 3 and by the
    // quantity 1.5 of the top's sub-item line, giving 2.25.
    EXPECT_EQ(recalculated[P::LabourFactorAllEstimate], 2.25);
}

TEST_F(EngineTest, WholeRecalculationClearsMaterialOfExpenseLines)
{
    build.header();
    LineRow expense = build.item(0, 1001, 1, 1000, 0, 9900);
    expense.amounts[P::Material] = 1000;
    expense.amounts[P::MaterialCost] = 5;
    tables.updateLine(expense);
    whole().RecalcWholeEstimate();
    // Hinsyu 9900 makes the line an expense, so its material is cleared and the header keeps only
    // the amount.
    EXPECT_EQ(lineAt(0, 1).amounts[P::Material], 0);
    EXPECT_EQ(headerRow().totals[P::Material], 0);
    EXPECT_EQ(headerRow().totals[P::Amount], 1000);
}

TEST_F(EngineTest, LabourFactorTotalsIncludingCompoundLines)
{
    build.header();
    build.subItem(0, 1, 2, {}, 3);
    LineRow compound = build.item(1, 1001, 4, 100, 0, 100, LineCompound);
    compound.kake = 0.5;
    tables.updateLine(compound);
    build.note(1, "skipped");
    whole().ConvertLabourFactorTotals();
    // The compound factor 0.5 times quantity 4 gives 2. The note line adds nothing. The sub-item
    // line then carries 2 × 2 = 4 on the estimate side and 2 × 3 = 6 on the cost side, and so does
    // the header.
    EXPECT_EQ(itemAt(1).totals[P::LabourFactorAllEstimate], 2);
    EXPECT_EQ(lineAt(0, 1).mKake[3], 4);
    EXPECT_EQ(lineAt(0, 1).mKake[4], 6);
    EXPECT_EQ(headerRow().totals[P::LabourFactorAllEstimate], 4);
    EXPECT_EQ(headerRow().totals[P::LabourFactorAllCost], 6);
}

// Work item 5 hangs under 2 (2 x 3) and is referred to from the top as well (1): the ways up
// add up, each through the chosen work items only.
TEST_F(EngineTest, MultiplyLinkQuantities)
{
    build.header();
    build.subItem(0, 2, 2, {}, 4);
    build.subItem(2, 5, 3, {}, 5);
    build.reference(0, 5, 1);
    struct Case {
        std::set<int> selected;
        double estimate;
        double cost;
    };
    // With nothing selected, estimate 7 = 2 × 3 + 1 and cost 21 = 4 × 5 + 1, the same as selecting
    // 0, 2 and 5. Selecting {2} counts only the step from 2 to 5 (3 and 5). Selecting {0, 5}
    // counts only the direct reference (1).
    for (const Case& c : {Case{{}, 7, 21}, {{2}, 3, 5}, {{0, 5}, 1, 1}, {{0, 2, 5}, 7, 21},
             {{7}, 1, 1}}) {
        double estimate = 1;
        double cost = 1;
        whole().MultiplyLinkQuantities(5, c.selected, cost, estimate);
        EXPECT_EQ(estimate, c.estimate);
        EXPECT_EQ(cost, c.cost);
    }
}

TEST_F(EngineTest, SubtreeFlags)
{
    build.header();
    build.subItem(0, 1, 1);
    build.subItem(1, 2, 1);
    build.subItem(2, 3, 1);
    build.subItem(0, 4, 1);
    // Only the descendants of work item 1 are set, so 2 and 3 become 0, while 1 and 4 keep the 1
    // they were built with.
    whole().SetSubtreeFlag(1, 0);
    EXPECT_EQ(itemAt(1).flg, 1);
    EXPECT_EQ(itemAt(2).flg, 0);
    EXPECT_EQ(itemAt(3).flg, 0);
    EXPECT_EQ(itemAt(4).flg, 1);

    whole().SetSubtreeFlag(0, 0); // the top's own row is no child of itself
    EXPECT_EQ(itemAt(0).flg, 1);
    EXPECT_EQ(itemAt(4).flg, 0);

    // The print flag is set on 2 and 3 only, not on 1. Each change is reported to the services in
    // tree order.
    whole().SetSubtreePrintFlag(1, 1);
    EXPECT_EQ(itemAt(2).prtFlg, 1);
    EXPECT_EQ(itemAt(3).prtFlg, 1);
    EXPECT_EQ(itemAt(1).prtFlg, 0);
    const std::vector<std::pair<int, int>> changes{{2, 1}, {3, 1}};
    EXPECT_EQ(services.printFlagChanges, changes);
}

TEST_F(EngineTest, ClearEstimateWorkRowsKeepsOtherEstimates)
{
    build.header();
    build.subItem(0, 1, 1);
    build.item(1, 1001, 1, 100);
    EstimateContext other = context;
    other.misNo = QStringLiteral("FrmMis_1");
    EstimateBuilder(tables, other).header().item(0, 1001, 1, 100);

    // Only this estimate's header, work items and lines go; the estimate FrmMis_1 keeps its header
    // and its line.
    whole().ClearEstimateWorkRows();
    EXPECT_FALSE(tables.header(context.misNo));
    EXPECT_TRUE(tables.workItems(context.misNo).empty());
    EXPECT_TRUE(tables.lines(context.misNo, 1).empty());
    EXPECT_TRUE(tables.header(other.misNo));
    EXPECT_EQ(tables.lines(other.misNo, 0).size(), 1u);
}

} // namespace
} // namespace rova::test
