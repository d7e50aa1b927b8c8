// A damaged or hostile estimate whose work items each refer twice to the next, 40 deep: 2^39
// ways lead down to the last one, each shown in the tree below its own line. Every walk of the
// engine ends within a bound and gives what the estimate means: the totals carry the last work
// item through every way, each work item is numbered, copied and deleted once, and the tree
// shows every work item with its sub-items below its first line, cut at its bound with a
// message. Each walk runs in a child test of its own, killed at the bound.

#include "engine/enginefixture.h"

#include "model/engine/enginemessages.h"
#include "model/engine/workitemtree.h"
#include "support/childtest.h"

#include <cmath>
#include <functional>

namespace rova::test {
namespace {

using namespace rova::model;
using P = TotalsVector;

constexpr int kDepth = 40;
/// So small that work item 1, which carries it 2^39 times (twice that after the roll-up's
/// change), totals within the thirteen digits its reference line's unit price holds.
constexpr double kLastPrice = 1;
/// The environment variable that names the walk a child runs.
constexpr const char* kWalkVariable = "ROVA_DOUBLING_TREE_WALK";

/// 0 -> 1; each work item k below 40 refers to k + 1 on lines 1 and 2; 40 holds one item line
/// of kLastPrice (labour factor 0.5).
void buildDoubling(EngineTest& t)
{
    t.build.header();
    t.build.subItem(0, 1, 1);
    for (int k = 1; k < kDepth; ++k) {
        t.build.subItem(k, k + 1, 1);
        t.build.reference(k, k + 1, 1);
    }
    LineRow last = t.build.item(kDepth, 1001, 1, kLastPrice);
    last.kake = 0.5;
    t.tables.updateLine(last);
}

/// The ways from the top down to the last work item.
double ways()
{
    return std::ldexp(1.0, kDepth - 1);
}

std::size_t nodeCount(const std::vector<WorkItemNode>& nodes)
{
    std::size_t count = nodes.size();
    for (const WorkItemNode& node : nodes)
        count += nodeCount(node.children);
    return count;
}

/// The totals carry the last work item's amount through every way, as the check agrees.
void expectTotals(EngineTest& t, double lastAmount)
{
    EXPECT_EQ(t.itemAt(kDepth).totals[P::Amount], lastAmount);
    EXPECT_EQ(t.itemAt(1).totals[P::Amount], ways() * lastAmount);
    EXPECT_EQ(t.headerRow().totals[P::Amount], ways() * lastAmount);
    EXPECT_EQ(t.whole().FindInconsistentWorkItem(), -1);
}

struct Walk {
    const char* name;
    std::function<void(EngineTest&)> run;
};

const std::vector<Walk>& walks()
{
    static const std::vector<Walk> list = {
        {"whole recalculation",
            [](EngineTest& t) {
                t.whole().RecalcWholeEstimate();
                expectTotals(t, kLastPrice);
            }},
        {"roll-up of a change at the bottom",
            [](EngineTest& t) {
                t.whole().RecalcWholeEstimate();
                editor::postQuantity(t.scope(), kDepth, 1, 2);
                expectTotals(t, 2 * kLastPrice);
            }},
        {"labour factors",
            [](EngineTest& t) {
                t.whole().ConvertLabourFactorTotals();
                EXPECT_EQ(t.headerRow().totals[P::LabourFactorAllEstimate], ways() * 0.5);
            }},
        {"print codes",
            [](EngineTest& t) {
                t.whole().AssignPrintCodes();
                for (int k = 1; k <= kDepth; ++k)
                    EXPECT_EQ(t.itemAt(k).prtCD, k);
            }},
        {"link quantities",
            [](EngineTest& t) {
                double cost = 1;
                double estimate = 1;
                t.whole().MultiplyLinkQuantities(kDepth, {}, cost, estimate);
                EXPECT_EQ(estimate, ways());
                EXPECT_EQ(cost, ways());
            }},
        {"tree",
            [](EngineTest& t) {
                const std::vector<WorkItemNode> nodes = t.editing().FillWorkItemTree(0);
                EXPECT_EQ(t.services.warnings, QStringList{WorkItemTreeCutMessage.toString()});
                EXPECT_LE(nodeCount(nodes), MaxWorkItemTreeNodes + 2 * kDepth);
                // The first line of each work item leads to the next with its sub-items.
                const std::vector<WorkItemNode>* level = &nodes;
                for (int k = 1; k <= kDepth; ++k) {
                    ASSERT_FALSE(level->empty()) << k;
                    EXPECT_EQ(level->front().kouNo, k);
                    EXPECT_EQ(level->front().children.size(), k < kDepth ? 2u : 0u) << k;
                    level = &level->front().children;
                }
            }},
        {"delete",
            [](EngineTest& t) {
                t.editing().DeleteEstimateLine(0, 1);
                EXPECT_EQ(t.tables.workItems(t.context.misNo).size(), 1u);
                EXPECT_EQ(t.tables.lineCount(), 0u);
            }},
        {"copy and paste",
            [](EngineTest& t) {
                t.tables.clearClipboard();
                t.editing().CopyLinesToWork(0, 1);
                ASSERT_TRUE(t.editing().PasteLinesFromWork(0, 2));
                EXPECT_EQ(t.tables.clipboardWorkItems().size(), std::size_t(kDepth));
                EXPECT_EQ(t.tables.workItems(t.context.misNo).size(), std::size_t(2 * kDepth + 1));
            }},
    };
    return list;
}

TEST_F(EngineTest, DoublingTreeWalkInAChild)
{
    const QString name = qEnvironmentVariable(kWalkVariable);
    if (name.isEmpty())
        GTEST_SKIP() << "run by DoublingTree.EveryWalkEndsWithinABound";
    buildDoubling(*this);
    for (const Walk& walk : walks())
        if (name == QString::fromLatin1(walk.name)) {
            walk.run(*this);
            EXPECT_EQ(tables.transactionDepth(), 0);
            return;
        }
    FAIL() << "no walk " << name.toStdString();
}

TEST(DoublingTree, EveryWalkEndsWithinABound)
{
    for (const Walk& walk : walks()) {
        SCOPED_TRACE(walk.name);
        const BoundedChildRun run
            = runChildTestWithin(QStringLiteral("EngineTest.DoublingTreeWalkInAChild"),
                kWalkVariable, QString::fromLatin1(walk.name), kChildWorkBound, qint64(2) << 30);
        EXPECT_TRUE(run.ended) << "still walking at the bound";
        EXPECT_TRUE(run.passed()) << run.output.toStdString();
    }
}

} // namespace
} // namespace rova::test
