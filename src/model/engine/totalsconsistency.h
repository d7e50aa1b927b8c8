#pragma once

#include "model/engine/enginescope.h"
#include "model/engine/referencelines.h"

#include <vector>

namespace rova::model {

struct HeaderRow;
struct WorkItemRow;

/// The check before printing and export: whether every total the roll-up keeps agrees with
/// the lines. It compares the work items the recalculations total, those of the tree
/// (`workItemsInTree`), so a recalculation mends whatever it finds. For each of them in use
/// (attached, fFLG 1) by number, its lines are summed (the roll-up's own sums) and compared
/// with its stored totals, with the unit price and cost of every reference line of the tree
/// that refers to it and with the values each carries (the one carry rule). The header's
/// totals must equal the sums of the top-level lines (the payments only when they come from
/// payment lines). A work item of the tree whose lines are there without its row (a damaged
/// file) is reported as inconsistent.
/// All 22 totals are compared, so a tax, payment or labour-factor total that took another path
/// shows as well as an amount or cost.
class TotalsConsistency {
public:
    explicit TotalsConsistency(const EngineScope& scope);

    /// The number of the first inconsistent work item (0 for the header), or -1 when all agree.
    /// A work item that refers back to itself is reported (with the cycle message) as well; a
    /// sub-item several lines refer to is no cycle.
    int FindInconsistentWorkItem();

private:
    int findCycle();
    void walkReferences(int kouNo, WorkItemPath& path);
    int workItemWithoutRow(const std::set<int>& tree);
    ReferenceLines referenceLinesWithin(const std::set<int>& tree);
    bool headerAgrees(const HeaderRow& header);
    bool workItemAgrees(const WorkItemRow& item, const std::vector<LineRow>& references);

    EngineScope scope_;
};

} // namespace rova::model
