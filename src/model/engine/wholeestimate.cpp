/*
 * Runs the whole-tree operations of an estimate, each inside one transaction through
 * runInTransaction. Most are depth-first recursive walks that start at work item 0, the header,
 * and go down the reference lines, with a WorkItemPath entered at each step to stop on a cycle.
 * The totals walks memoize each work item's sums in TotalsWalk::done. A shared sub-item is
 * therefore computed once, and its sums are carried into every line that refers to it. Print codes
 * and subtree flags use the same walk pattern, and the subtree flags follow the parent links
 * instead of the lines.
 */
#include "model/engine/wholeestimate.h"

#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/linkquantities.h"
#include "model/engine/totalsconsistency.h"
#include "model/engine/totalsrollup.h"
#include "model/engine/totalsrules.h"

namespace rova::model {

namespace {

using P = TotalsVector;

/// Copies the positions the whole recalculation writes: amounts, tax, labour-factor totals.
void copyRecalculated(TotalsVector& target, const TotalsVector& source)
{
    // Only positions in the recalculation scope are copied, so header and work-item totals outside
    // it keep their stored values.
    for (int p = 0; p < P::Size; ++p)
        if (inScope(p, CarriedScope::Recalculation))
            target[p] = source[p];
}

} // namespace

WholeEstimate::WholeEstimate(const EngineScope& scope)
    : scope_(scope)
{
}

void WholeEstimate::RecalcWholeEstimate()
{
    // Without a header row there is no estimate to recalculate, and nothing is written.
    auto header = scope_.tables.header(scope_.context.misNo);
    if (!header)
        return;
    runInTransaction(scope_, [&] {
        TotalsWalk walk;
        // Work item 0 is the top: the sum of its lines becomes the header's recalculated totals.
        copyRecalculated(header->totals, recalcItem(0, walk));
        scope_.tables.updateHeader(*header);
    });
}

TotalsVector WholeEstimate::recalcItem(int kouNo, TotalsWalk& walk)
{
    // The path is entered before the memo lookup, so a reference back into a work item still being
    // computed is caught as a cycle rather than returning half-built totals.
    const auto inside = walk.path.enter(kouNo);
    // A sub-item already computed through another reference line returns its stored sums without
    // its lines being read again.
    if (const auto done = walk.done.find(kouNo); done != walk.done.end())
        return done->second;
    const QString& misNo = scope_.context.misNo;
    std::vector<LineRow> lines = scope_.tables.lines(misNo, kouNo);
    for (LineRow& line : lines) {
        // Expense material is cleared before summing, so the sums below already exclude it.
        clearExpenseMaterial(line);
        if (!line.isReference())
            continue;
        // The sub-item is finished before its reference line carries it, so this work item sums
        // settled values.
        const TotalsVector item = recalcItem(line.code(), walk);
        carryIntoReference(line, item, scope_.context, CarriedScope::Recalculation);
        scope_.tables.updateLine(line);
    }
    const TotalsVector totals = TotalsRollup::sumLines(lines).totals;
    // The top has no work-item row; its totals reach the header in RecalcWholeEstimate instead.
    if (kouNo > 0)
        if (auto row = scope_.tables.workItem(misNo, kouNo)) {
            copyRecalculated(row->totals, totals);
            scope_.tables.updateWorkItem(*row);
        }
    walk.done.emplace(kouNo, totals);
    return totals;
}

void WholeEstimate::clearExpenseMaterial(LineRow& line)
{
    // Only item lines of an expense kind, meaning hinsyu at or above FirstExpenseItemKind, with a
    // nonzero material amount are rewritten; others cost no write.
    if (!line.isItemLine() || line.hinsyu < FirstExpenseItemKind || line.amounts[P::Material] == 0)
        return;
    line.amounts[P::Material] = 0;
    line.amounts[P::MaterialCost] = 0;
    scope_.tables.updateLine(line);
}

void WholeEstimate::ConvertLabourFactorTotals()
{
    auto header = scope_.tables.header(scope_.context.misNo);
    if (!header)
        return;
    runInTransaction(scope_, [&] {
        TotalsWalk walk;
        const TotalsVector sums = convertItem(0, walk);
        // Only the two labour-factor totals are replaced; every other header total stays.
        header->totals[P::LabourFactorAllEstimate] = sums[P::LabourFactorAllEstimate];
        header->totals[P::LabourFactorAllCost] = sums[P::LabourFactorAllCost];
        scope_.tables.updateHeader(*header);
    });
}

TotalsVector WholeEstimate::convertItem(int kouNo, TotalsWalk& walk)
{
    const auto inside = walk.path.enter(kouNo);
    if (const auto done = walk.done.find(kouNo); done != walk.done.end())
        return done->second;
    const QString& misNo = scope_.context.misNo;
    std::vector<LineRow> lines = scope_.tables.lines(misNo, kouNo);
    for (LineRow& line : lines) {
        if (!line.isReference())
            continue;
        const TotalsVector item = convertItem(line.code(), walk);
        // A reference to a work item without a row keeps the factors stored on its line, and the
        // roll-up below sums those.
        if (!scope_.tables.workItem(misNo, line.code()))
            continue;
        const TotalsVector carried = carryThroughReference(item, line, scope_.context);
        // Slots 3 and 4 of mKake hold the reference line's carried labour-factor totals for
        // estimate and cost.
        line.mKake[3] = carried[P::LabourFactorAllEstimate];
        line.mKake[4] = carried[P::LabourFactorAllCost];
        scope_.tables.updateLine(line);
    }
    // The sums as the roll-up keeps them (a reference line's share is at four decimals
    // already), so a converted estimate and an edited one agree.
    const TotalsVector sums = TotalsRollup::sumLines(lines).totals;
    if (kouNo > 0)
        if (auto row = scope_.tables.workItem(misNo, kouNo)) {
            row->totals[P::LabourFactorAllEstimate] = sums[P::LabourFactorAllEstimate];
            row->totals[P::LabourFactorAllCost] = sums[P::LabourFactorAllCost];
            scope_.tables.updateWorkItem(*row);
        }
    walk.done.emplace(kouNo, sums);
    return sums;
}

void WholeEstimate::AssignPrintCodes()
{
    runInTransaction(scope_, [&] {
        WorkItemPath path;
        // The top takes code 0, and each newly met work item takes the next number in pre-order.
        int counter = 0;
        assignCodes(0, counter, path);
    });
}

// A sub-item several lines refer to keeps the code its first line gave it.
void WholeEstimate::assignCodes(int kouNo, int& counter, WorkItemPath& path)
{
    const auto inside = path.enter(kouNo);
    // A sub-item reached again through another line keeps its first code, and its subtree is not
    // numbered twice.
    if (!path.firstVisit(kouNo))
        return;
    const QString& misNo = scope_.context.misNo;
    if (auto row = scope_.tables.workItem(misNo, kouNo)) {
        row->prtCD = counter;
        scope_.tables.updateWorkItem(*row);
    }
    ++counter;
    for (const LineRow& line : scope_.tables.lines(misNo, kouNo))
        if (line.isReference())
            assignCodes(line.code(), counter, path);
}

int WholeEstimate::FindInconsistentWorkItem()
{
    return TotalsConsistency(scope_).FindInconsistentWorkItem();
}

void WholeEstimate::MultiplyLinkQuantities(int kouNo, const std::set<int>& selectedWorkItems,
    double& costQuantity, double& estimateQuantity)
{
    if (const auto link = LinkQuantities(scope_, selectedWorkItems).of(kouNo)) {
        estimateQuantity *= link->estimate;
        costQuantity *= link->cost;
    }
}

// Follows the parents (fOKouNo), so each work item is met once unless the parents form a cycle.
template <typename Change>
void WholeEstimate::changeSubtree(int parent, Change change, WorkItemPath& path)
{
    const auto inside = path.enter(parent);
    for (WorkItemRow& child : scope_.tables.childWorkItems(scope_.context.misNo, parent)) {
        // A child row numbered 0 is neither changed nor descended into.
        if (child.kouNo == 0)
            continue;
        change(child);
        scope_.tables.updateWorkItem(child);
        changeSubtree(child.kouNo, change, path);
    }
}

void WholeEstimate::SetSubtreeFlag(int parent, int value)
{
    runInTransaction(scope_, [&] {
        WorkItemPath path;
        changeSubtree(
            parent, [value](WorkItemRow& row) { row.flg = value; }, path);
    });
}

void WholeEstimate::SetSubtreePrintFlag(int parent, int value)
{
    std::vector<int> changed;
    // The services are told of the changes only when runInTransaction reports success, so nothing
    // is reported for a transaction that did not complete.
    const bool done = runInTransaction(scope_, [&] {
        WorkItemPath path;
        changeSubtree(
            parent,
            [&](WorkItemRow& row) {
                row.prtFlg = value;
                changed.push_back(row.kouNo);
            },
            path);
    });
    if (done)
        for (int kouNo : changed)
            scope_.services.workItemPrintFlagChanged(kouNo, value);
}

void WholeEstimate::ClearEstimateWorkRows()
{
    runInTransaction(scope_, [&] { scope_.tables.deleteEstimateRows(scope_.context.misNo); });
}

} // namespace rova::model
