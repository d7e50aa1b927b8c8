// Work-item totals, subtotal and tax lines, the roll-up to the header.

#include "engine/enginefixture.h"

#include "model/engine/decimaltext.h"
#include "model/engine/enginemessages.h"
#include "model/engine/totalsrules.h"

#include <functional>

namespace rova::test {
namespace {

using namespace rova::model;
using P = TotalsVector;

// Codes 1 to 999 are references and 1000 to 90999 are items; 0, negatives and 91000 and above are
// neither. Line kinds 0 to 4 and 7 count in totals, while 5, 6, 8 and 11 do not.
TEST(EngineLineRules, CodesAndKinds)
{
    struct Case {
        int code;
        bool reference;
        bool item;
    };
    for (const Case c : {Case{0, false, false}, {1, true, false}, {999, true, false},
             {1000, false, true}, {1001, false, true}, {90999, false, true}, {91000, false, false},
             {91004, false, false}, {-5, false, false}}) {
        EXPECT_EQ(isReferenceCode(c.code), c.reference) << c.code;
        EXPECT_EQ(isItemCode(c.code), c.item) << c.code;
    }
    for (int kind : {0, 1, 2, 3, 4, 7})
        EXPECT_TRUE(countsInTotals(kind)) << kind;
    for (int kind : {5, 6, 8, 11})
        EXPECT_FALSE(countsInTotals(kind)) << kind;
}

TEST(EngineLineRules, ContributionOfEachKind)
{
    // amounts[0] and amounts[1] feed Amount and Cost, while souKin and teiKin feed TaxIncluded and
    // ListPrice.
    LineRow line;
    line.hinCD = QStringLiteral("1001");
    line.mSu = QStringLiteral("2");
    line.gSu = QStringLiteral("3");
    line.kake = 0.5;
    line.amounts[0] = 100;
    line.amounts[1] = 60;
    line.souKin = 110;
    line.teiKin = 120;

    const TotalsVector normal = lineContribution(line);
    EXPECT_EQ(normal[P::Amount], 100);
    EXPECT_EQ(normal[P::Cost], 60);
    EXPECT_EQ(normal[P::TaxIncluded], 110);
    EXPECT_EQ(normal[P::ListPrice], 120);
    // Labour factors scale kake by the quantities: 0.5×2 = 1 with the estimate quantity and 0.5×3
    // = 1.5 with the cost quantity.
    EXPECT_EQ(normal[P::LabourFactorEstimate], 1);
    EXPECT_EQ(normal[P::LabourFactorCost], 1.5);
    EXPECT_EQ(normal[P::LabourFactorAllEstimate], 1);

    line.gyoKu = LineCompound; // only into the "all" labour-factor totals
    const TotalsVector compound = lineContribution(line);
    EXPECT_EQ(compound[P::LabourFactorEstimate], 0);
    EXPECT_EQ(compound[P::LabourFactorAllCost], 1.5);

    line.gyoKu = LinePriceText; // amounts count
    EXPECT_EQ(lineContribution(line)[P::Amount], 100);

    line.gyoKu = LineTax;
    EXPECT_EQ(lineContribution(line)[P::Tax], 100);

    // A payment line moves its amount out of Amount and into Payments.
    line.gyoKu = LinePayment;
    const TotalsVector payment = lineContribution(line);
    EXPECT_EQ(payment[P::Amount], 0);
    EXPECT_EQ(payment[P::Payments], 100);

    // Subtotals, notes and item titles contribute an all-zero vector.
    for (int kind : {LineSubtotal, LineNote, LineItemTitle}) {
        line.gyoKu = kind;
        EXPECT_EQ(lineContribution(line).values(), TotalsVector().values()) << kind;
    }
}

// One unit of 1001 at 1000 costs 2×1000 = 2000 for item 1. The reference line stores that as the
// text unit price "2000", and 3×2000 = 6000 becomes both its amount and the header total.
TEST_F(EngineTest, WorkedExampleCarriesQuantityTimesUnitPrice)
{
    build.header();
    build.subItem(0, 1, 3);
    build.item(1, 1001, 2, 1000);
    rollup().RecalcWorkItemTotals(1);

    const LineRow reference = lineAt(0, 1);
    EXPECT_EQ(reference.mTan, QStringLiteral("2000"));
    EXPECT_EQ(reference.amounts[0], 6000);
    EXPECT_EQ(itemAt(1).totals[P::Amount], 2000);
    EXPECT_EQ(headerRow().totals[P::Amount], 6000);
}

// The sub-item has an estimate quantity of 3 and a cost quantity of 2 over an item costing 700.
// Mode 1 gives 2×700 = 1400 and mode 2 gives 3×700 = 2100, on the line and in the header alike.
TEST_F(EngineTest, CostQuantityFollowsCostMode)
{
    for (int mode : {1, 2}) {
        tables = MemoryEstimateTables();
        context.costCalcMode = CostBasis(mode);
        build.header();
        build.subItem(0, 1, 3, {}, 2); // estimate quantity 3, cost quantity 2
        build.item(1, 1001, 1, 1000, 700);
        rollup().RecalcWorkItemTotals(1);
        EXPECT_EQ(lineAt(0, 1).amounts[1], mode == 1 ? 1400 : 2100) << mode;
        EXPECT_EQ(headerRow().totals[P::Cost], mode == 1 ? 1400 : 2100) << mode;
    }
}

// 1.5×333 = 499.5: modes 1 and 3 round it to 500 and mode 2 to 499.
TEST_F(EngineTest, ReferenceQuantityRoundsByAmountRounding)
{
    struct Case {
        int mode;
        double expected;
    };
    for (const Case c : {Case{1, 500}, {2, 499}, {3, 500}}) {
        tables = MemoryEstimateTables();
        context.amountRounding = RoundingMode(c.mode);
        build.header();
        build.subItem(0, 1, 1.5);
        build.item(1, 1001, 1, 333);
        rollup().RecalcWorkItemTotals(1);
        EXPECT_EQ(lineAt(0, 1).amounts[0], c.expected) << c.mode;
    }
}

// The note adds nothing to the subtotal, and a subtotal whose range names no existing line yields
// 0.
TEST_F(EngineTest, TaxLinesCountKindsZeroToThreeSubtotalsZeroToFour)
{
    build.header();
    build.item(0, 1001, 1, 1000); // 1
    build.item(0, 1002, 1, 2000); // 2
    build.tax(0, 1, 2); // 3: 10 % of 3000
    build.note(0, "memo"); // 4
    build.subtotal(0, 1, 4); // 5: 1000 + 2000 + 300
    build.subtotal(0, 30, 40); // 6: first line missing
    rollup().RecalcSubtotalAndTaxLines(0);

    const LineRow tax = lineAt(0, 3);
    // masTan holds the taxed base, 1000 + 2000 = 3000.
    EXPECT_EQ(tax.masTan, 3000);
    EXPECT_EQ(tax.amounts[0], 300);
    EXPECT_EQ(lineAt(0, 5).amounts[0], 3300);
    EXPECT_EQ(lineAt(0, 6).amounts[0], 0);
}

// 10 % of 1235 is 123.5: modes 1 and 3 give 124 and mode 2 gives 123.
TEST_F(EngineTest, TaxRoundsByTheEstimatesTaxRounding)
{
    struct Case {
        int mode;
        double expected;
    };
    for (const Case c : {Case{1, 124}, {2, 123}, {3, 124}}) {
        tables = MemoryEstimateTables();
        context.taxRounding = RoundingMode(c.mode);
        build.header();
        build.item(0, 1001, 1, 1235);
        build.tax(0, 1, 1);
        rollup().RecalcSubtotalAndTaxLines(0);
        EXPECT_EQ(lineAt(0, 2).amounts[0], c.expected) << c.mode;
    }
}

// Before the change: 1000 carried up, 100 of tax, subtotal 1100. The header takes 1100, so the
// subtotal line is not counted a second time.
TEST_F(EngineTest, ParentTaxLineFollowsAChangeBelow)
{
    build.header();
    build.subItem(0, 1, 1);
    build.tax(0, 1, 1);
    build.subtotal(0, 1, 2);
    build.item(1, 1001, 1, 1000);
    rollUpAll();
    EXPECT_EQ(headerRow().totals[P::Amount], 1100);

    // Setting quantity 3 on item 1's line must also update the parent's tax and subtotal: 3000,
    // tax 300, subtotal 3300.
    postQuantity(1, 1, 3);
    EXPECT_EQ(lineAt(0, 2).amounts[0], 300);
    EXPECT_EQ(lineAt(0, 3).amounts[0], 3300);
    EXPECT_EQ(headerRow().totals[P::Amount], 3300);
    EXPECT_EQ(headerRow().totals[P::Tax], 300);
}

// The item always totals its payment; the header takes it only when nyuKu is 0.
TEST_F(EngineTest, PaymentsReachTheHeaderOnlyWithoutManualEntry)
{
    for (int nyuKu : {0, 1}) {
        tables = MemoryEstimateTables();
        build.header(nyuKu);
        build.subItem(0, 1, 1);
        build.payment(1, 5000);
        rollup().RecalcWorkItemTotals(1);
        EXPECT_EQ(itemAt(1).totals[P::Payments], 5000) << nyuKu;
        EXPECT_EQ(headerRow().totals[P::Payments], nyuKu == 0 ? 5000 : 0) << nyuKu;
    }
}

// 1001's zero labour price is passed over. 18000 from 1002 reaches both items 1 and 2, and 1002's
// rouGen reaches the header's reference line.
TEST_F(EngineTest, LabourUnitPriceIsTheLastNonZeroAlongThePath)
{
    build.header();
    build.subItem(0, 1, 1);
    build.subItem(1, 2, 1);
    build.item(2, 1001, 1, 100).rouTan = 0;
    LineRow labour = build.item(2, 1002, 1, 100);
    labour.rouTan = 18000;
    labour.rouGen = 15000;
    tables.updateLine(labour);
    build.item(2, 1003, 1, 100);
    rollup().RecalcWorkItemTotals(2);
    for (int kouNo : {1, 2})
        EXPECT_EQ(itemAt(kouNo).rouTan, 18000) << kouNo;
    EXPECT_EQ(lineAt(0, 1).rouGen, 15000);
}

// A detached work item and one whose parent has no line referring to it each get their own totals,
// but neither adds to the header's 100.
TEST_F(EngineTest, DetachedAndOrphanedWorkItemsLeaveTheHeaderAlone)
{
    build.header();
    build.item(0, 1001, 1, 100);
    rollup().RecalcWorkItemTotals(0);
    WorkItemRow detached;
    detached.misNo = context.misNo;
    detached.kouNo = 5;
    detached.flg = 0;
    detached.oKouNo = DetachedParentNo;
    tables.appendWorkItem(detached);
    WorkItemRow orphan = detached;
    orphan.kouNo = 6;
    orphan.flg = 1;
    orphan.oKouNo = 0; // no reference line reaches it
    tables.appendWorkItem(orphan);
    build.item(5, 1001, 1, 7000);
    build.item(6, 1001, 1, 9000);

    rollup().RecalcWorkItemTotals(5);
    rollup().RecalcWorkItemTotals(6);
    EXPECT_EQ(itemAt(5).totals[P::Amount], 7000);
    EXPECT_EQ(itemAt(6).totals[P::Amount], 9000);
    EXPECT_EQ(headerRow().totals[P::Amount], 100);
}

// Lines with an empty code or code "0" and quantity 5 are neither items nor references. They add
// nothing, raise no warning and create no reference to work item 0.
TEST_F(EngineTest, EmptyOrZeroCodeIsNoReference)
{
    build.header();
    build.item(0, 1001, 1, 100);
    LineRow empty;
    empty.kouNo = 0;
    empty.mSu = QStringLiteral("5");
    build.append(empty); // empty code
    empty.hinCD = QStringLiteral("0");
    build.append(empty);
    rollup().RecalcWorkItemTotals(0);
    whole().RecalcWholeEstimate();
    EXPECT_EQ(headerRow().totals[P::Amount], 100);
    EXPECT_TRUE(services.warnings.isEmpty());
    EXPECT_EQ(tables.referenceLine(context.misNo, 0), std::nullopt);
}

/// An estimate whose work items 1 and 2 refer to each other, below a top-level reference
/// to 1; item 1 also refers to itself when `selfReference` is set.
void buildCycle(EstimateBuilder& build, MemoryEstimateTables& tables, bool selfReference)
{
    // The back line has code "1", so it refers to work item 1 from inside 2 (giving 1 -> 2 -> 1)
    // or from inside 1 itself.
    build.header();
    build.subItem(0, 1, 1);
    build.item(1, 1001, 1, 100);
    build.subItem(1, 2, 1);
    LineRow back;
    back.kouNo = selfReference ? 1 : 2;
    back.hinCD = QStringLiteral("1");
    back.mSu = QStringLiteral("1");
    build.append(back);
    (void)tables;
}

// Every walk must stop with exactly one cycle warning, add or remove no lines, and leave no
// transaction open.
TEST_F(EngineTest, CyclicEstimatesStopWithAMessage)
{
    const std::vector<std::pair<const char*, std::function<void(EngineTest&)>>> walks = {
        {"whole recalculation", [](EngineTest& t) { t.whole().RecalcWholeEstimate(); }},
        {"labour factors", [](EngineTest& t) { t.whole().ConvertLabourFactorTotals(); }},
        {"print codes", [](EngineTest& t) { t.whole().AssignPrintCodes(); }},
        {"consistency", [](EngineTest& t) { t.whole().FindInconsistentWorkItem(); }},
        {"tree", [](EngineTest& t) { t.editing().FillWorkItemTree(0); }},
        {"delete", [](EngineTest& t) { t.editing().DeleteEstimateLine(0, 1); }},
        {"copy", [](EngineTest& t) { t.editing().CopyLinesToWork(0, 1); }},
        {"subtree flag", [](EngineTest& t) { t.whole().SetSubtreeFlag(1, 0); }},
        {"roll-up", [](EngineTest& t) { t.rollup().RecalcWorkItemTotals(2); }},
        {"link quantities",
            [](EngineTest& t) {
                // Starting from 2, the link quantities must leave the estimate factor at 1 when
                // the walk meets the cycle.
                double cost = 1;
                double estimate = 1;
                t.whole().MultiplyLinkQuantities(2, {}, cost, estimate);
                EXPECT_EQ(estimate, 1);
            }},
    };
    for (bool selfReference : {false, true})
        for (const auto& [name, walk] : walks) {
            if (selfReference && std::string(name) == "subtree flag")
                continue; // walks parents, which hold no cycle here
            tables = MemoryEstimateTables();
            services.warnings.clear();
            buildCycle(build, tables, selfReference);
            if (!selfReference) { // parents 1 -> 2 -> 1 for the walks over parents
                WorkItemRow one = itemAt(1);
                one.oKouNo = 2;
                tables.updateWorkItem(one);
            }
            // The line count is taken before the walk so that it can be checked afterwards.
            const std::size_t lines = tables.lineCount();
            walk(*this);
            ASSERT_EQ(services.warnings.size(), 1) << name << " " << selfReference;
            EXPECT_EQ(services.warnings[0], CyclicEstimateMessage.toString()) << name;
            EXPECT_EQ(tables.lineCount(), lines) << name;
            EXPECT_EQ(tables.transactionDepth(), 0) << name;
        }
}

// Neither 1 nor 2 is reachable from the header, so only the climb of parents from 1 meets the
// cycle.
TEST_F(EngineTest, RollUpThroughACycleStopsWithAMessage)
{
    build.header();
    build.subItem(2, 1, 1); // 1 is referenced only from 2 ...
    build.item(1, 1001, 1, 100);
    LineRow back;
    back.kouNo = 1; // ... and 2 only from 1
    back.hinCD = QStringLiteral("2");
    back.mSu = QStringLiteral("1");
    build.append(back);
    WorkItemRow two;
    two.misNo = context.misNo;
    two.kouNo = 2;
    // Giving 2 the parent 1 closes the loop of parents that the roll-up climbs from 1.
    two.oKouNo = 1;
    tables.appendWorkItem(two);

    rollup().RecalcWorkItemTotals(1);
    ASSERT_EQ(services.warnings.size(), 1);
    EXPECT_EQ(services.warnings[0], CyclicEstimateMessage.toString());
    EXPECT_EQ(headerRow().totals[P::Amount], 0);
    // Item 1's total stays 0 and the header's stays 0, because the roll-up's changes are undone
    // along with the warning.
    EXPECT_EQ(itemAt(1).totals[P::Amount], 0); // rolled back
}

} // namespace
} // namespace rova::test
