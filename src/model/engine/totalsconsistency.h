#pragma once

#include "model/engine/enginescope.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/referencelines.h"
#include "model/engine/totalsvector.h"

#include <vector>

namespace rova::model {

struct HeaderRow;
struct WorkItemRow;

/// How the values a reference line carries are judged. They depend on two settings of the
/// settings record, the amount rounding and the cost quantity; every other figure the check
/// compares is a sum. The check before printing and saving judges the figures stored: an
/// estimate carried under other settings than today's, saved and opened later, agrees with
/// itself (its next recalculation settles it at today's). Whether an estimate is whole at the
/// context's settings judges the carry by those.
enum class CarriedFigures {
    AsStored, ///< what any amount rounding and cost quantity carries
    AtTheContext, ///< what the context's amount rounding and cost quantity carry
};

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
    explicit TotalsConsistency(
        const EngineScope& scope, CarriedFigures carried = CarriedFigures::AsStored);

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
    bool carriesItsSubItem(const LineRow& reference, const TotalsVector& sums) const;

    EngineScope scope_;
    /// The contexts a reference line's carry is judged by (CarriedFigures).
    std::vector<EstimateContext> carryContexts_;
};

} // namespace rova::model
