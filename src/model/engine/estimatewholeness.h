#pragma once

#include "model/engine/enginescope.h"
#include "model/engine/unwhole.h"

#include <vector>

namespace rova::model {

struct LineRow;

/// Whether an estimate is whole: every line of each work item of the tree holds what its rule
/// gives it, and the totals are what a whole recalculation gives. The rules: the settling step
/// (LineSettling) for normal, compound and price-text lines; the amounts of a formula line the
/// recalculation evaluates follow from its quantities and evaluated prices
/// (computeFormulaLineAmounts; its prices are the formula's, not evaluated here); a subtotal or
/// tax line
/// sums its range (TotalsRollup::computeRangeLines); then the totals of every work item and
/// of the header agree with their lines and every reference line carries its sub-item
/// (TotalsConsistency), which with whole lines is what a whole recalculation stores. Reads
/// only: nothing is written.
class EstimateWholeness {
public:
    explicit EstimateWholeness(const EngineScope& scope);

    /// Everything that is not whole, the lines in work-item and line order, then the first
    /// totals that disagree; empty when the estimate is whole (or has no header).
    UnwholeList find();

    /// What is not whole about the lines of one work item (`lines`, in line order).
    UnwholeList ofLines(const std::vector<LineRow>& lines) const;

private:
    bool recalculatedFormulaLine(const LineRow& line) const;

    EngineScope scope_;
};

} // namespace rova::model
