/*
 * Builds estimates row by row into estimate tables for the engine tests, and drives edits and
 * roll-ups through the same engine calls the editor makes. EstimateBuilder appends the header and
 * the top work item, then lines; each line is numbered after the last line of its work item. Each
 * builder method returns a reference to last_, so the row it gives is overwritten by the next
 * append. EngineTest holds the tables and a context whose misNo and tax rate every row takes, and
 * reads rows back. The editor functions change lines in the tables, then recalculate subtotal and
 * tax lines before the work item totals.
 */
#include "enginefixture.h"

#include "model/engine/decimaltext.h"

#include <functional>
#include <set>

namespace rova::test {

using namespace rova::model;

EstimateBuilder::EstimateBuilder(
    EstimateTables& tables, HeaderAppender appendHeader, const EstimateContext& context)
    : tables_(tables)
    , appendHeader_(std::move(appendHeader))
    , context_(context)
{
}

// The lambda keeps a reference to tables, so the tables must outlive the builder.
EstimateBuilder::EstimateBuilder(MemoryEstimateTables& tables, const EstimateContext& context)
    : EstimateBuilder(
        tables, [&tables](const HeaderRow& row) { tables.appendHeader(row); }, context)
{
}

// Call this before any line: it adds work item 0, whose oKouNo is 0, as the root. rollUpAll starts
// its walk from that root.
EstimateBuilder& EstimateBuilder::header(int nyuKu)
{
    HeaderRow header;
    header.misNo = context_.misNo;
    header.nyuKu = nyuKu;
    appendHeader_(header);
    WorkItemRow top;
    top.misNo = context_.misNo;
    top.kouNo = 0;
    top.oKouNo = 0;
    tables_.appendWorkItem(top);
    return *this;
}

int EstimateBuilder::nextLineNo(int kouNo)
{
    const auto lines = tables_.lines(context_.misNo, kouNo);
    // Takes the last line the tables return for the work item: if that line is number 5 the new
    // one is 6, and an empty work item starts at 1.
    return lines.empty() ? 1 : lines.back().gyoNo + 1;
}

// Callers set only kouNo, because misNo and gyoNo are always overwritten here. A zero sHin is
// taken from the row's code.
LineRow& EstimateBuilder::append(LineRow row)
{
    row.misNo = context_.misNo;
    row.gyoNo = nextLineNo(row.kouNo);
    if (row.sHin == 0)
        row.sHin = row.code();
    tables_.appendLine(row);
    last_ = row;
    return last_;
}

LineRow& EstimateBuilder::item(
    int kouNo, int code, double quantity, double price, double cost, int hinsyu, int kind)
{
    LineRow row;
    row.kouNo = kouNo;
    row.hinCD = QString::number(code);
    row.gyoKu = kind;
    row.hinsyu = hinsyu;
    row.mSu = row.gSu = decimalText(quantity);
    row.mTan = decimalText(price);
    row.mGen = decimalText(cost);
    // Both amounts are the quantity times the unit figure, rounded by the context's mode. For
    // example, 3 × 1.5 gives 4.5 before rounding.
    row.amounts[0] = roundWhole(context_.amountRounding, quantity * price);
    row.amounts[1] = roundWhole(context_.amountRounding, quantity * cost);
    ClassifyCosts(row, context_.costRanges);
    return append(row);
}

// The work item is registered before the parent gets its reference line. The name is set after
// append, so updateLine is needed to write it into the tables.
LineRow& EstimateBuilder::subItem(
    int parent, int kouNo, double quantity, const QString& name, double costQuantity)
{
    WorkItemRow item;
    item.misNo = context_.misNo;
    item.kouNo = kouNo;
    item.oKouNo = parent;
    tables_.appendWorkItem(item);
    LineRow& row = reference(parent, kouNo, quantity, costQuantity);
    row.mei = name;
    tables_.updateLine(row);
    return row;
}

LineRow& EstimateBuilder::reference(int parent, int kouNo, double quantity, double costQuantity)
{
    LineRow row;
    row.kouNo = parent;
    row.hinCD = QString::number(kouNo);
    row.mSu = decimalText(quantity);
    // A negative costQuantity means the cost quantity is the same as the quantity.
    row.gSu = decimalText(costQuantity < 0 ? quantity : costQuantity);
    return append(row);
}

LineRow& EstimateBuilder::subtotal(int kouNo, int first, int last)
{
    LineRow row;
    row.kouNo = kouNo;
    row.hinCD = QString::number(SpecialSubtotal);
    row.gyoKu = LineSubtotal;
    row.setRange(first, last);
    return append(row);
}

LineRow& EstimateBuilder::tax(int kouNo, int first, int last)
{
    LineRow row;
    row.kouNo = kouNo;
    row.hinCD = QString::number(SpecialTax);
    row.gyoKu = LineTax;
    row.setRange(first, last);
    return append(row);
}

LineRow& EstimateBuilder::payment(int kouNo, double amount)
{
    LineRow row;
    row.kouNo = kouNo;
    row.hinCD = QString::number(SpecialPayment);
    row.gyoKu = LinePayment;
    // The payment amount is stored as given, without rounding.
    row.amounts[0] = amount;
    return append(row);
}

LineRow& EstimateBuilder::note(int kouNo, const QString& text)
{
    LineRow row;
    row.kouNo = kouNo;
    row.hinCD = QString::number(SpecialNote);
    row.gyoKu = LineNote;
    row.mei = text;
    return append(row);
}

EngineTest::EngineTest()
{
    context.misNo = QStringLiteral("FrmMis");
    context.taxRate = 10;
}

// A missing line fails the test but gives an empty row, so the test can go on.
LineRow EngineTest::lineAt(int kouNo, int gyoNo)
{
    const auto row = tables.line(context.misNo, kouNo, gyoNo);
    EXPECT_TRUE(row.has_value()) << "line " << kouNo << "/" << gyoNo;
    return row.value_or(LineRow{});
}

WorkItemRow EngineTest::itemAt(int kouNo)
{
    const auto row = tables.workItem(context.misNo, kouNo);
    EXPECT_TRUE(row.has_value()) << "work item " << kouNo;
    return row.value_or(WorkItemRow{});
}

HeaderRow EngineTest::headerRow()
{
    return tables.header(context.misNo).value_or(HeaderRow{});
}

void EngineTest::postQuantity(int kouNo, int gyoNo, double quantity)
{
    editor::postQuantity(scope(), kouNo, gyoNo, quantity);
}

void EngineTest::rollUpAll()
{
    editor::rollUpAll(scope());
}

std::vector<int> EngineTest::lineNumbers(int kouNo)
{
    std::vector<int> numbers;
    for (const LineRow& line : tables.lines(context.misNo, kouNo))
        numbers.push_back(line.gyoNo);
    return numbers;
}

namespace editor {

// ASSERT_TRUE ends this void function early when the line is missing. Amounts are recomputed from
// the stored unit price and cost texts.
void setQuantity(const EngineScope& scope, int kouNo, int gyoNo, double quantity)
{
    auto line = scope.tables.line(scope.context.misNo, kouNo, gyoNo);
    ASSERT_TRUE(line.has_value());
    line->mSu = line->gSu = decimalText(quantity);
    const RoundingMode rounding = scope.context.amountRounding;
    line->amounts[0] = roundWhole(rounding, quantity * decimalTextValue(line->mTan));
    line->amounts[1] = roundWhole(rounding, quantity * decimalTextValue(line->mGen));
    ClassifyCosts(*line, scope.context.costRanges);
    scope.tables.updateLine(*line);
}

void postQuantity(const EngineScope& scope, int kouNo, int gyoNo, double quantity)
{
    setQuantity(scope, kouNo, gyoNo, quantity);
    TotalsRollup(scope).RecalcSubtotalAndTaxLines(kouNo);
    TotalsRollup(scope).RecalcWorkItemTotals(kouNo);
}

// Only the quantity changes here. The totals recalculated are those of the sub-item the line
// refers to, not those of kouNo.
void postReferenceQuantity(const EngineScope& scope, int kouNo, int gyoNo, double quantity)
{
    auto line = scope.tables.line(scope.context.misNo, kouNo, gyoNo);
    ASSERT_TRUE(line.has_value());
    line->mSu = line->gSu = decimalText(quantity);
    scope.tables.updateLine(*line);
    TotalsRollup(scope).RecalcWorkItemTotals(line->code());
}

// Walks the tree depth first, so every referenced sub-item is rolled up before the work item that
// refers to it. The done set also stops a reference cycle from recursing forever.
void rollUpAll(const EngineScope& scope)
{
    std::set<int> done;
    std::function<void(int)> visit = [&](int kouNo) {
        if (!done.insert(kouNo).second)
            return; // a shared sub-item is rolled up once
        for (const LineRow& line : scope.tables.lines(scope.context.misNo, kouNo))
            if (line.isReference())
                visit(line.code());
        TotalsRollup(scope).RecalcSubtotalAndTaxLines(kouNo);
        TotalsRollup(scope).RecalcWorkItemTotals(kouNo);
    };
    visit(0);
}

// Renumbering and the pending range shifts follow the delete, so subtotal and tax ranges still
// point at the same lines when totals are recalculated.
void deleteLine(const EngineScope& scope, int kouNo, int gyoNo)
{
    TreeEditing editing(scope);
    editing.DeleteEstimateLine(kouNo, gyoNo);
    editing.RenumberLines(kouNo);
    editing.ApplyPendingRangeShifts(kouNo);
    TotalsRollup(scope).RecalcSubtotalAndTaxLines(kouNo);
    TotalsRollup(scope).RecalcWorkItemTotals(kouNo);
}

// The clipboard is cleared first, then each line from first to last inclusive is copied in order.
// After that the copied ranges are rebased against kouNo.
void copyLines(const EngineScope& scope, int kouNo, int first, int last)
{
    TreeEditing editing(scope);
    scope.tables.clearClipboard();
    for (int g = first; g <= last; ++g)
        editing.CopyLinesToWork(kouNo, g);
    editing.RebaseClipboardRanges(kouNo);
}

} // namespace editor

} // namespace rova::test
