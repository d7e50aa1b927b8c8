#pragma once

#include "model/engine/enginescope.h"
#include "model/engine/totalsvector.h"

#include <vector>

namespace rova::model {

struct LineRow;

/// Keeps the totals of an estimate tree right after a change: recomputes one work item from
/// its lines and carries the difference up through the reference lines and parent work items
/// to the header, tax included; computes the subtotal and tax lines of a work item.
class TotalsRollup {
public:
    explicit TotalsRollup(const EngineScope& scope);

    /// Recomputes work item `kouNo` from its lines and rolls the change up to the header
    /// (0 recomputes the header from the top-level lines). A work item that no chain of
    /// reference lines connects to the top (detached or orphaned) changes no header total.
    void RecalcWorkItemTotals(int kouNo);

    /// Recomputes every tax line, then every subtotal line of the work item.
    void RecalcSubtotalAndTaxLines(int kouNo);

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
    void recalc(int kouNo);
    bool PropagateItemTotals(
        int kouNo, double rouGen, double rouTan, TotalsVector& newTotals, TotalsVector& oldTotals);
    void AdjustRangeLines(int kouNo, TotalsVector& newTotals, TotalsVector& oldTotals, int lineNo);

    EngineScope scope_;
};

} // namespace rova::model
