// A sub-item that two lines refer to (the tree is no tree but no cycle either): every walk of
// the engine takes it, none reports a cycle.

#include "engine/enginefixture.h"

#include "model/engine/totalsrollup.h"

#include <functional>

namespace rova::test {
namespace {

using namespace rova::model;
using P = TotalsVector;

/// 0 -> 1 (line 1) and 2 (line 2); 1 -> an item of 100 and 3 (line 2, quantity 2); 2 -> 3
/// (line 1, quantity 5); 3 -> an item of 10 (labour factor 0.5).
void buildShared(EstimateBuilder& build, MemoryEstimateTables& tables, const QString& misNo)
{
    // Worked totals: item 3 is 1×10 = 10, its line in 1 is 2×10 = 20 and its line in 2 is 5×10 =
    // 50. Item 1 is 100 + 20 = 120, item 2 is 50, and the header sums the two once each: 170.
    build.header();
    build.subItem(0, 1, 1);
    build.subItem(0, 2, 1);
    build.item(1, 1001, 1, 100);
    build.subItem(1, 3, 2);
    build.reference(2, 3, 5);
    // item() returns a copy of the row, so the labour factor set on it only reaches the tables
    // through updateLine.
    LineRow item = build.item(3, 1002, 1, 10);
    item.kake = 0.5;
    tables.updateLine(item);
    (void)misNo;
}

/// Amounts of the shared estimate once both lines carry item 3.
void expectSharedTotals(EngineTest& t)
{
    EXPECT_EQ(t.itemAt(3).totals[P::Amount], 10);
    EXPECT_EQ(t.lineAt(1, 2).amounts[P::Amount], 20);
    EXPECT_EQ(t.lineAt(2, 1).amounts[P::Amount], 50);
    EXPECT_EQ(t.itemAt(1).totals[P::Amount], 120);
    EXPECT_EQ(t.itemAt(2).totals[P::Amount], 50);
    EXPECT_EQ(t.headerRow().totals[P::Amount], 170);
    // -1 means every stored total agrees with a recalculation.
    EXPECT_EQ(t.whole().FindInconsistentWorkItem(), -1);
}

// Lists the work-item numbers of a node's direct children, in the order the tree holds them.
std::vector<int> childrenOf(const WorkItemNode& node)
{
    std::vector<int> numbers;
    for (const WorkItemNode& child : node.children)
        numbers.push_back(child.kouNo);
    return numbers;
}

TEST_F(EngineTest, ASubItemTwoLinesReferToIsNoCycle)
{
    // Each walk runs one engine operation, and check then inspects the result. The name tags any
    // failure through SCOPED_TRACE.
    struct Walk {
        const char* name;
        std::function<void(EngineTest&)> run;
        std::function<void(EngineTest&)> check;
    };
    const std::vector<Walk> walks = {
        {"whole recalculation", [](EngineTest& t) { t.whole().RecalcWholeEstimate(); },
            expectSharedTotals},
        {"roll-up of a change inside it",
            [](EngineTest& t) {
                // The full recalculation runs first so that every total exists before the single
                // change is rolled up from item 3.
                t.whole().RecalcWholeEstimate();
                // Item 3's only line is raised to 20. The roll-up must then reach both parents:
                // 2×20 = 40 in item 1, giving 100 + 40 = 140, and 5×20 = 100 in item 2, giving a
                // header of 140 + 100 = 240.
                LineRow item = t.lineAt(3, 1);
                item.mTan = QStringLiteral("20");
                item.amounts[P::Amount] = item.amounts[P::Material] = 20;
                t.tables.updateLine(item);
                t.rollup().RecalcWorkItemTotals(3);
            },
            [](EngineTest& t) { // both lines carry it, and each work item above them
                EXPECT_EQ(t.lineAt(1, 2).amounts[P::Amount], 40);
                EXPECT_EQ(t.lineAt(2, 1).amounts[P::Amount], 100);
                EXPECT_EQ(t.itemAt(1).totals[P::Amount], 140);
                EXPECT_EQ(t.itemAt(2).totals[P::Amount], 100);
                EXPECT_EQ(t.headerRow().totals[P::Amount], 240);
                EXPECT_EQ(t.whole().FindInconsistentWorkItem(), -1);
            }},
        {"labour factors", [](EngineTest& t) { t.whole().ConvertLabourFactorTotals(); },
            [](EngineTest& t) {
                // Item 3's factor 0.5 is scaled by each line's quantity: 2×0.5 = 1 in item 1 and
                // 5×0.5 = 2.5 in item 2, and the header adds them to 3.5.
                EXPECT_EQ(t.itemAt(3).totals[P::LabourFactorAllEstimate], 0.5);
                EXPECT_EQ(t.lineAt(1, 2).mKake[3], 1);
                EXPECT_EQ(t.lineAt(2, 1).mKake[3], 2.5);
                EXPECT_EQ(t.headerRow().totals[P::LabourFactorAllEstimate], 3.5);
            }},
        {"print codes", [](EngineTest& t) { t.whole().AssignPrintCodes(); },
            [](EngineTest& t) { // 3 keeps the code of its first line
                // Codes follow a depth-first order: 1, then 3 reached from 1, then 2. Reaching 3
                // again from 2 does not give it a new code.
                EXPECT_EQ(t.itemAt(1).prtCD, 1);
                EXPECT_EQ(t.itemAt(3).prtCD, 2);
                EXPECT_EQ(t.itemAt(2).prtCD, 3);
            }},
        {"tree", [](EngineTest& t) { (void)t.editing().FillWorkItemTree(0); },
            [](EngineTest& t) {
                // Both top-level nodes list 3 as their child: the shared item appears under each
                // parent and is not reported as a cycle.
                const auto nodes = t.editing().FillWorkItemTree(0);
                ASSERT_EQ(nodes.size(), 2u);
                EXPECT_EQ(childrenOf(nodes[0]), std::vector<int>{3});
                EXPECT_EQ(childrenOf(nodes[1]), std::vector<int>{3});
            }},
        {"delete", [](EngineTest& t) { t.editing().DeleteEstimateLine(0, 1); },
            [](EngineTest& t) { // 3 stays for the line of 2, which becomes its parent
                EXPECT_FALSE(t.tables.workItem(t.context.misNo, 1));
                EXPECT_TRUE(t.tables.lines(t.context.misNo, 1).empty());
                EXPECT_EQ(t.itemAt(3).oKouNo, 2);
                EXPECT_EQ(t.lineAt(3, 1).code(), 1002);
            }},
        {"copy and paste",
            [](EngineTest& t) {
                // The clipboard is emptied first so that it holds only what these two copies put
                // there.
                t.tables.clearClipboard();
                t.editing().CopyLinesToWork(0, 1);
                t.editing().CopyLinesToWork(0, 2);
                ASSERT_TRUE(t.editing().PasteLinesFromWork(0, 3));
            },
            [](EngineTest& t) { // the pasted copies of 1 and 2 share one copy of 3
                EXPECT_EQ(t.tables.clipboardWorkItems().size(), 3u);
                const int one = t.lineAt(0, 3).code();
                const int two = t.lineAt(0, 4).code();
                const int three = t.lineAt(one, 2).code();
                EXPECT_EQ(t.lineAt(two, 1).code(), three);
                EXPECT_EQ(t.tables.lines(t.context.misNo, three).size(), 1u);
                // The clipboard holds three work items, since the shared 3 is copied only once.
                EXPECT_EQ(t.tables.workItems(t.context.misNo).size(), 7u); // 0 to 3 and 3 new
            }},
    };
    // Every walk starts from freshly built tables with no warnings, so no walk sees the effects of
    // another.
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        tables = MemoryEstimateTables();
        services.warnings.clear();
        buildShared(build, tables, context.misNo);
        walk.run(*this);
        EXPECT_TRUE(services.warnings.isEmpty());
        // A depth of 0 shows that every transaction the walk began was also closed.
        EXPECT_EQ(tables.transactionDepth(), 0);
        walk.check(*this);
    }
}

} // namespace
} // namespace rova::test
