#pragma once

#include "model/engine/enginescope.h"
#include "model/engine/linerow.h"
#include "model/engine/totalsvector.h"

#include <map>
#include <set>
#include <vector>

namespace rova::model {

class MoneySum;
struct HeaderRow;
struct RangeShare;
struct ReachedWorkItem;
struct WorkItemRow;

/// Keeps the totals of an estimate tree right after a change: recomputes a changed work item
/// from its lines and carries it up through every line that refers to it and the work items
/// above to the header, tax included; computes the subtotal and tax lines of a work item. The
/// change of one line is carried by its difference instead, at a cost that does not grow with
/// the lines of its work item.
class TotalsRollup {
public:
    /// One line of a work item as it was before a change and as it is after it.
    struct LineChange {
        LineRow before;
        LineRow after;
    };

    explicit TotalsRollup(const EngineScope& scope);

    /// Recomputes work item `kouNo` from its lines and rolls the change up to the header
    /// (0 recomputes the header from the top-level lines): every line that refers to it
    /// carries its new totals, and so on through each work item above, up to the header. A
    /// work item that no chain of reference lines connects to the top (detached or orphaned)
    /// changes no header total.
    void RecalcWorkItemTotals(int kouNo);
    /// The same for work items changed together: each is recomputed from its lines and each
    /// work item above them is settled once, after everything below it.
    void RecalcWorkItemTotals(const std::set<int>& changed);

    /// After line `before.gyoNo` of work item `kouNo` changed from `before` to what the line
    /// table holds now: the subtotal and tax lines whose range holds it, the work item's totals
    /// and everything above, to the header, take the line's change, exactly as recomputing the
    /// range lines and the work item from their lines gives them. False, with nothing written,
    /// when the change is more than one line's (a reference or a subtotal or tax line before or
    /// after, a changed labour unit price or cost): then RecalcSubtotalAndTaxLines and
    /// RecalcWorkItemTotals.
    bool RollUpLineChange(int kouNo, const LineRow& before);

    /// Recomputes every tax line, then every subtotal line of the work item.
    void RecalcSubtotalAndTaxLines(int kouNo);
    /// The same over a work item's lines `lines` (in line order), in place: every tax line,
    /// then every subtotal line (which sees the fresh taxes). Returns the positions of the
    /// range lines in `lines`.
    static std::vector<std::size_t> computeRangeLines(
        std::vector<LineRow>& lines, const EstimateContext& context);

    /// Sums lines `first` to `last` of kinds 0 to 4 (stopping at the subtotal line itself)
    /// into the subtotal line `target`. `lines` are the work item's lines in line order.
    static void CalcSubtotalLine(
        LineRow& target, const std::vector<LineRow>& lines, int last, int first, int self);

    /// Computes the taxable base (lines of kinds 0 to 3 in the range) and the tax of `target`.
    static void CalcTaxLine(LineRow& target, const std::vector<LineRow>& lines, int last, int first,
        int self, const EstimateContext& context);

    /// The totals of a work item computed from its lines, exactly (ExactTotals), with its labour
    /// unit price and cost (the last non-zero ones). Throws MoneyOutOfRange when a total does
    /// not fit.
    struct ItemTotals {
        TotalsVector totals;
        double rouTan = 0;
        double rouGen = 0;
    };
    static ItemTotals sumLines(const std::vector<LineRow>& lines);

private:
    /// What the roll-up carries upward: the labour unit price and cost each work item above a
    /// change takes, whether a top-level line changed (the header is settled again), and the
    /// lines of each work item that changed on the way.
    struct Carried {
        std::map<int, std::pair<double, double>> labour; ///< fRouTan, fRouGen by work item
        bool headerReached = false;
        std::map<int, std::vector<LineChange>> changes;
    };

    void recalc(const std::set<int>& changed);
    void rollUpByDifference(int kouNo, const LineChange& change);
    void settleHeader(HeaderRow& header, const TotalsVector& sums);
    void PropagateItemTotals(ReachedWorkItem& item, bool changed, Carried& carried);
    void settleByDifference(ReachedWorkItem& item, bool changed, Carried& carried);
    void storeAndCarryUp(ReachedWorkItem& item, bool changed, Carried& carried);
    void carryToReference(const LineRow& found, const WorkItemRow& item, Carried& carried);
    void carryChange(const LineRow& reference, const WorkItemRow& item, Carried& carried);
    void noteChange(int kouNo, const LineChange& change, Carried& carried);
    std::vector<LineChange> AdjustRangeLines(int kouNo, const LineChange& change);
    LineChange retax(int kouNo, int gyoNo, const MoneySum& baseChange);
    void addToSubtotal(int kouNo, int gyoNo, const RangeShare& taken);

    EngineScope scope_;
};

} // namespace rova::model
