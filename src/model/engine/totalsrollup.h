#pragma once

#include "model/engine/enginescope.h"
#include "model/engine/totalsvector.h"

#include <map>
#include <set>
#include <vector>

namespace rova::model {

struct LineRow;
struct ReachedWorkItem;
struct WorkItemRow;

/// Keeps the totals of an estimate tree right after a change: recomputes a changed work item
/// from its lines and carries it up through every line that refers to it and the work items
/// above to the header, tax included; computes the subtotal and tax lines of a work item.
class TotalsRollup {
public:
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

    /// The totals of a work item computed from its lines, with its labour unit price and
    /// cost (the last non-zero ones). Throws MoneyOutOfRange when a total does not fit.
    struct ItemTotals {
        TotalsVector totals;
        double rouTan = 0;
        double rouGen = 0;
    };
    static ItemTotals sumLines(const std::vector<LineRow>& lines);

private:
    /// What the roll-up carries upward: the labour unit price and cost each work item above a
    /// change takes, and whether a top-level line changed (the header is summed again).
    struct Carried {
        std::map<int, std::pair<double, double>> labour; ///< fRouTan, fRouGen by work item
        bool headerReached = false;
    };

    void recalc(const std::set<int>& changed);
    void PropagateItemTotals(ReachedWorkItem& item, bool changed, Carried& carried);
    void carryChange(const LineRow& reference, const WorkItemRow& item, Carried& carried);
    void AdjustRangeLines(int kouNo, TotalsVector& newTotals, TotalsVector& oldTotals, int lineNo);

    EngineScope scope_;
};

} // namespace rova::model
