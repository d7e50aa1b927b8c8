#pragma once

#include "model/engine/enginescope.h"
#include "model/engine/totalsvector.h"

#include <map>
#include <set>

namespace rova::model {

struct LineRow;

/// Operations on a whole estimate tree: the recalculation from the lines, the labour-factor
/// totals older files lack, print codes, the consistency check before printing, the
/// quantities above a line, the subtree flags and the removal of an estimate's rows. Every
/// walk over the tree stops with a message when a work item refers back to itself; a
/// sub-item that several lines refer to is no cycle (what each walk does with it is said
/// below).
class WholeEstimate {
public:
    explicit WholeEstimate(const EngineScope& scope);

    /// Recomputes every work item reachable from the top, every reference line and the
    /// header from the lines, depth first: the amounts, tax and labour-factor totals (the
    /// tax-included amounts, payments, list prices and labour unit prices stay as they are).
    /// A sub-item several lines refer to is computed once and carried into each of them.
    void RecalcWholeEstimate();

    /// Fills the labour-factor totals that include compound lines (fTKakeF1/F2, the
    /// reference lines' fMKake4/5 and the header's fBuKin2/fBuGen2) by the rules of the
    /// roll-up: sums of the lines, carried through reference lines by the one carry rule.
    /// A sub-item several lines refer to is summed once and carried into each of them.
    void ConvertLabourFactorTotals();

    /// Numbers the work items in the order printing walks the tree: 0 for the top, then each
    /// work item when its first reference line is met (a sub-item several lines refer to is
    /// numbered once).
    void AssignPrintCodes();

    /// The number of the first work item (by number; 0 the header) whose lines do not add up
    /// to the totals kept for it and carried upward, or -1 when all agree (TotalsConsistency).
    int FindInconsistentWorkItem();

    /// Multiplies the quantities by the link quantities of the reference lines above work item
    /// `kouNo`, on every way up to the top or, when `selectedWorkItems` is not empty, up to the
    /// first work item whose parent is not selected (LinkQuantities: the ways add up).
    void MultiplyLinkQuantities(int kouNo, const std::set<int>& selectedWorkItems,
        double& costQuantity, double& estimateQuantity);

    /// Sets the attachment flag fFLG of every work item below `parent`.
    void SetSubtreeFlag(int parent, int value);
    /// Sets the breakdown print flag fPrtFlg of every work item below `parent` and reports
    /// each change to the services (the tree shows it).
    void SetSubtreePrintFlag(int parent, int value);

    /// Deletes the estimate's rows from every work table (header, work items, lines, memo,
    /// grid layout).
    void ClearEstimateWorkRows();

private:
    /// A walk that computes the totals of each work item once.
    struct TotalsWalk {
        WorkItemPath path;
        std::map<int, TotalsVector> done;
    };
    TotalsVector recalcItem(int kouNo, TotalsWalk& walk);
    void clearExpenseMaterial(LineRow& line);
    TotalsVector convertItem(int kouNo, TotalsWalk& walk);
    void assignCodes(int kouNo, int& counter, WorkItemPath& path);
    template <typename Change> void changeSubtree(int parent, Change change, WorkItemPath& path);

    EngineScope scope_;
};

} // namespace rova::model
