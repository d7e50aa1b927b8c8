// Tree editing: delete, copy, paste, renumber, range bookkeeping, the work-item tree.

#include "engine/enginefixture.h"

#include "model/engine/decimaltext.h"
#include "model/engine/enginemessages.h"

namespace rova::test {
namespace {

using namespace rova::model;
using P = TotalsVector;

class TreeEditingTest : public EngineTest {
public:
    // Wraps editor::deleteLine, which, as DeletionShiftsRanges shows, also renumbers the lines,
    // shifts the ranges behind the deleted line and recalculates the range lines.
    // DeleteEstimateLine does none of that on its own.
    void deleteLine(int kouNo, int gyoNo) { editor::deleteLine(scope(), kouNo, gyoNo); }
    void copyLines(int kouNo, int first, int last)
    {
        editor::copyLines(scope(), kouNo, first, last);
    }
    std::pair<int, int> rangeOf(int kouNo, int gyoNo)
    {
        const LineRow line = lineAt(kouNo, gyoNo);
        return {line.rangeFirst(), line.rangeLast()};
    }
    /// Seven item lines and a subtotal over them at line 8.
    void sevenLinesAndSubtotal()
    {
        build.header();
        for (int i = 1; i <= 7; ++i)
            build.item(0, 1000 + i, 1, 100 * i);
        build.subtotal(0, 1, 7);
        rollUpAll();
    }
};

TEST_F(TreeEditingTest, DeletingAReferenceLineTakesTheSubtree)
{
    build.header();
    build.item(0, 1001, 1, 100);
    build.subItem(0, 1, 1);
    build.subItem(1, 2, 1);
    build.item(2, 1002, 1, 100);
    build.item(1, 1003, 1, 100);
    build.item(0, 1004, 1, 100);
    rollUpAll();

    editing().DeleteEstimateLine(0, 2);
    EXPECT_FALSE(tables.workItem(context.misNo, 1));
    EXPECT_FALSE(tables.workItem(context.misNo, 2));
    EXPECT_TRUE(tables.lines(context.misNo, 1).empty());
    EXPECT_TRUE(tables.lines(context.misNo, 2).empty());
    EXPECT_EQ(lineNumbers(0), (std::vector<int>{1, 3})); // renumbered by the caller
}

// The blank line has no code, so it names no work item, and deleting it must leave work item 0 in
// place.
TEST_F(TreeEditingTest, DeletingALineWithoutCodeKeepsTheTop)
{
    build.header();
    build.item(0, 1001, 1, 100);
    build.append([] {
        LineRow blank;
        blank.kouNo = 0;
        return blank;
    }());
    editing().DeleteEstimateLine(0, 2);
    EXPECT_TRUE(tables.workItem(context.misNo, 0));
    EXPECT_EQ(lineNumbers(0), std::vector<int>{1});
}

TEST_F(TreeEditingTest, DeletionShiftsRanges)
{
    sevenLinesAndSubtotal();
    deleteLine(0, 3);
    EXPECT_EQ(lineAt(0, 7).gyoKu, LineSubtotal);
    EXPECT_EQ(rangeOf(0, 7), std::make_pair(1, 6));
    EXPECT_EQ(lineAt(0, 7).amounts[0], 2500);

    tables = MemoryEstimateTables();
    build.header();
    for (int i = 1; i <= 7; ++i)
        build.item(0, 1000 + i, 1, 100);
    // Nothing is rolled up here, so only the range is checked, not amounts.
    build.subtotal(0, 2, 7);
    deleteLine(0, 1);
    EXPECT_EQ(rangeOf(0, 7), std::make_pair(1, 6));
}

TEST_F(TreeEditingTest, SeveralDeletionsAccumulate)
{
    sevenLinesAndSubtotal();
    build.subtotal(0, 5, 7); // line 9
    editing().DeleteEstimateLine(0, 2);
    editing().DeleteEstimateLine(0, 6);
    editing().RenumberLines(0);
    editing().ApplyPendingRangeShifts(0);
    EXPECT_EQ(rangeOf(0, 6), std::make_pair(1, 5));
    EXPECT_EQ(rangeOf(0, 7), std::make_pair(4, 5));
    EXPECT_EQ(lineAt(0, 7).mKake[0], 0);
}

TEST_F(TreeEditingTest, InsertShiftsRangesBehindAndJoinsAtTheEdges)
{
    struct Case {
        int position;
        std::pair<int, int> range;
    };
    // subtotal at line 8 over 3..7
    for (const Case& c : {Case{2, {5, 9}}, {3, {3, 9}}, {5, {3, 9}}, {8, {3, 9}}, {9, {3, 7}}}) {
        tables = MemoryEstimateTables();
        build.header();
        for (int i = 1; i <= 7; ++i)
            build.item(0, 1000 + i, 1, 100);
        build.subtotal(0, 3, 7);
        editing().ShiftRangesForInsert(0, 2, c.position);
        EXPECT_EQ(rangeOf(0, 8), c.range) << c.position;
    }
}

TEST_F(TreeEditingTest, PasteMovesFollowingLinesAndRanges)
{
    build.header();
    for (int i = 1; i <= 6; ++i)
        build.item(0, 1000 + i, 1, 100);
    build.subtotal(0, 6, 6); // line 7
    build.subItem(0, 1, 1); // line 8
    for (int i = 1; i <= 4; ++i)
        build.item(1, 2000 + i, 1, 10);
    rollUpAll();

    tables.clearClipboard();
    editing().CopyLinesToWork(0, 1);
    editing().CopyLinesToWork(0, 8);
    editing().RebaseClipboardRanges(0);
    ASSERT_TRUE(editing().PasteLinesFromWork(0, 5));

    EXPECT_EQ(lineNumbers(0).size(), 10u);
    EXPECT_EQ(lineAt(0, 5).hinCD, QStringLiteral("1001"));
    // Work item 1 already exists, so the copied sub-item gets the next free number, 2, and its
    // four lines are copied under it.
    EXPECT_EQ(lineAt(0, 6).code(), 2); // sub-item 1 pasted as 2
    EXPECT_EQ(lineAt(0, 7).hinCD, QStringLiteral("1005"));
    EXPECT_EQ(rangeOf(0, 9), std::make_pair(8, 8)); // the subtotal, moved by 2
    EXPECT_EQ(tables.lines(context.misNo, 2).size(), 4u);
    EXPECT_EQ(itemAt(2).oKouNo, 0);
    // The header total is the original 600 + 40 plus the pasted 100 and the 40 of the copied work
    // item. The subtotal adds nothing to it.
    EXPECT_EQ(headerRow().totals[P::Amount], 600 + 40 + 100 + 40);
    EXPECT_EQ(whole().FindInconsistentWorkItem(), -1);
}

TEST_F(TreeEditingTest, PastedSubItemsKeepFreeNumbers)
{
    build.header();
    build.subItem(0, 5, 1);
    build.item(5, 1001, 1, 100);
    rollUpAll();
    tables.clearClipboard();
    editing().CopyLinesToWork(0, 1);

    // The clipboard survives clearing the estimate's rows; only the estimate is emptied.
    whole().ClearEstimateWorkRows(); // into an estimate without work item 5
    build.header();
    ASSERT_TRUE(editing().PasteLinesFromWork(0, 1));
    EXPECT_EQ(lineAt(0, 1).code(), 5);
    // Work item 5 was taken by the first paste, so the second copy gets the lowest free number, 1,
    // as NextFreeWorkItemNo(5) would give when 5 is in use.
    ASSERT_TRUE(editing().PasteLinesFromWork(0, 2));
    EXPECT_EQ(lineAt(0, 2).code(), 1);
    EXPECT_EQ(lineAt(1, 1).hinCD, QStringLiteral("1001"));
    EXPECT_EQ(itemAt(1).flg, 1);
    // Both pasted copies carry 100, giving 200.
    EXPECT_EQ(headerRow().totals[P::Amount], 200);
}

TEST_F(TreeEditingTest, PasteRefusedBeyond999WorkItems)
{
    build.header();
    // These rows have no lines; they only take up work-item numbers 1..998.
    for (int n = 1; n <= 998; ++n) {
        WorkItemRow row;
        row.misNo = context.misNo;
        row.kouNo = n;
        row.oKouNo = DetachedParentNo;
        tables.appendWorkItem(row);
    }
    build.subItem(0, 999, 1); // 999 work items now
    tables.clearClipboard();
    editing().CopyLinesToWork(0, 1);
    const std::size_t lines = tables.lineCount();
    // Pasting needs one more work-item number than are free, so it is refused before any line is
    // written. The only message is the yes-only warning.
    EXPECT_FALSE(editing().PasteLinesFromWork(0, 1));
    EXPECT_EQ(services.yesOnlyWarnings, QStringList{TooManyWorkItemsMessage.toString()});
    EXPECT_EQ(tables.lineCount(), lines);
}

TEST_F(TreeEditingTest, OverflowInTheMiddleOfAPasteUndoesTheWholePaste)
{
    build.header();
    build.item(0, 1001, 1, 100);
    // The codes "1" and "2" name work items that have no rows, so copying them leaves the
    // clipboard without work items.
    for (const char* code : {"1", "2"}) { // references whose work items have no rows
        LineRow reference;
        reference.kouNo = 0;
        reference.hinCD = QString::fromLatin1(code);
        reference.mSu = QStringLiteral("1");
        build.append(reference);
    }
    tables.clearClipboard();
    editing().CopyLinesToWork(0, 2);
    editing().CopyLinesToWork(0, 3);
    ASSERT_TRUE(tables.clipboardWorkItems().empty()); // so the count check passes
    // Number 500 is left free. The first pasted reference takes it, and the second finds no
    // number, which fails the paste partway.
    for (int n = 1; n <= MaxWorkItemNo; ++n) {
        if (n == 500)
            continue; // the one free number: the first reference fits, the second does not
        WorkItemRow row;
        row.misNo = context.misNo;
        row.kouNo = n;
        row.oKouNo = DetachedParentNo;
        tables.appendWorkItem(row);
    }
    const std::size_t lines = tables.lineCount();

    EXPECT_FALSE(editing().PasteLinesFromWork(0, 1));
    EXPECT_EQ(services.yesOnlyWarnings, QStringList{TooManyWorkItemsMessage.toString()});
    EXPECT_EQ(tables.lineCount(), lines);
    EXPECT_FALSE(tables.workItem(context.misNo, 500));
    EXPECT_EQ(lineAt(0, 1).hinCD, QStringLiteral("1001"));
    EXPECT_EQ(tables.transactionDepth(), 0);
}

TEST_F(TreeEditingTest, BlockPastedBackAtItsOldLinesKeepsItsRanges)
{
    sevenLinesAndSubtotal();
    copyLines(0, 5, 8); // lines 5..7 and the subtotal over 1..7
    // The subtotal's range 1..7 reaches before the copied block. In the clipboard it starts at the
    // block's first line and ends at its third.
    ASSERT_EQ(tables.clipboardLines().back().rangeFirst(), 1);
    ASSERT_EQ(tables.clipboardLines().back().rangeLast(), 3);
    for (int g = 8; g >= 5; --g)
        editing().DeleteEstimateLine(0, g);
    editing().RenumberLines(0);
    editing().ApplyPendingRangeShifts(0);
    ASSERT_TRUE(editing().PasteLinesFromWork(0, 5));
    EXPECT_EQ(rangeOf(0, 8), std::make_pair(5, 7));
    EXPECT_EQ(lineAt(0, 8).amounts[0], 500 + 600 + 700);
}

// Lines 2..4 (200, 300 and a range line) copied and pasted into another estimate at line 1 or
// behind two lines: a range reaching before the copied block starts at the block's first line,
// one left at 0 names no line wherever it lands.
TEST_F(TreeEditingTest, PastedRangesReachingBeforeTheBlockStartAtItsFirstLine)
{
    struct Case {
        int kind;
        std::pair<int, int> range;
        int pasteAt;
        std::pair<int, int> pasted;
        double amount; ///< of the pasted range line
    };
    const Case cases[] = {
        {LineSubtotal, {1, 3}, 1, {1, 2}, 500}, // one line before the block
        {LineSubtotal, {2, 3}, 1, {1, 2}, 500}, // the block's own lines
        {LineTax, {1, 3}, 1, {1, 2}, 50},
        {LineTax, {1, 3}, 3, {3, 4}, 50},
        {LineSubtotal, {1, 3}, 3, {3, 4}, 500},
        {LineSubtotal, {0, 0}, 1, {0, 0}, 0}, // a range the user left empty
        {LineSubtotal, {0, 0}, 3, {0, 0}, 0},
        {LineTax, {0, 3}, 3, {0, 4}, 0}, // a first line left at 0 names no line to start at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.range.first << ".." << c.range.second
                                        << " at " << c.pasteAt);
        tables = MemoryEstimateTables();
        build.header();
        for (int i = 1; i <= 3; ++i)
            build.item(0, 1000 + i, 1, 100 * i);
        if (c.kind == LineTax)
            build.tax(0, c.range.first, c.range.second);
        else
            build.subtotal(0, c.range.first, c.range.second);
        rollUpAll();
        copyLines(0, 2, 4);

        whole().ClearEstimateWorkRows();
        build.header();
        for (int i = 1; i < c.pasteAt; ++i)
            build.item(0, 2000 + i, 1, 150);
        rollUpAll();
        ASSERT_TRUE(editing().PasteLinesFromWork(0, c.pasteAt));
        // The range line is the third line of the pasted block.
        const int rangeLineNo = c.pasteAt + 2;
        EXPECT_EQ(rangeOf(0, rangeLineNo), c.pasted);
        EXPECT_EQ(lineAt(0, rangeLineNo).amounts[0], c.amount);
        EXPECT_EQ(whole().FindInconsistentWorkItem(), -1);
    }
}

TEST_F(TreeEditingTest, WorkItemTreeNodes)
{
    build.header();
    build.subItem(0, 7, 1, QStringLiteral("基礎工事"));
    build.subItem(0, 12, 1);
    build.subItem(7, 3, 1, QStringLiteral("型枠"));
    WorkItemRow hidden = itemAt(12);
    hidden.prtFlg = 1;
    // Setting prtFlg to 1 is what makes node 12 show NotPrintedImage for both its images.
    tables.updateWorkItem(hidden);

    // The nodes start under work item 0 and follow the line order, 7 before 12. Work item 3 hangs
    // under 7.
    const auto nodes = editing().FillWorkItemTree(0);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].text, QStringLiteral("7   基礎工事"));
    EXPECT_EQ(nodes[0].imageIndex, 0);
    EXPECT_EQ(nodes[0].selectedIndex, 1);
    ASSERT_EQ(nodes[0].children.size(), 1u);
    EXPECT_EQ(nodes[0].children[0].text, QStringLiteral("3   型枠"));
    EXPECT_EQ(nodes[1].text, QStringLiteral("12 "));
    EXPECT_EQ(nodes[1].imageIndex, WorkItemNode::NotPrintedImage);
    EXPECT_EQ(nodes[1].selectedIndex, WorkItemNode::NotPrintedImage);
}

TEST_F(TreeEditingTest, NextFreeWorkItemNo)
{
    build.header();
    build.subItem(0, 1, 1);
    build.subItem(0, 3, 1);
    // A free number asked for is returned as is. A taken one, such as 3, or the top 0, gives the
    // lowest free number, 2, because 0 and 1 are in use.
    EXPECT_EQ(editing().NextFreeWorkItemNo(5), 5);
    EXPECT_EQ(editing().NextFreeWorkItemNo(3), 2);
    EXPECT_EQ(editing().NextFreeWorkItemNo(0), 2);
}

} // namespace
} // namespace rova::test
