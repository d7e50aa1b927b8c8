#pragma once

#include "features/editor/amounts/amountsettingrules.h"
#include "model/engine/enginescope.h"
#include "model/moneysum.h"

#include <map>
#include <set>
#include <utility>

namespace rova::model {
struct LineRow;
}

namespace rova::editor {

/// What one amount setting works with besides the estimate: the measure, the exclusions, the
/// price bands and the rounding-adjustment line's item kind and code (settings fHaHin,
/// fHaHinCD).
struct AmountSettingOptions {
    AmountMeasure measure = AmountMeasure::Amount;
    AmountExclusions exclusions;
    AmountBandCodes bands{};
    int adjustmentKind = 0;
    int adjustmentCode = 0;
};

/// The current and material totals of work item `kouNo` (0 the estimate) in one measure.
struct AmountTotals {
    double current = 0;
    double material = 0;
};

/// The amount setting's computation on the estimate the scope's key names (the estimate or a
/// trial copy of it): the totals and the fixed part of a work item, the ratio to a target,
/// the rescaling of every adjustable material line of the work item and everything below it,
/// and the rounding-adjustment line that takes the remainder.
class AmountRescale {
public:
    AmountRescale(const model::EngineScope& scope, const AmountSettingOptions& options);

    /// The totals LoadCurrentTotals shows: the amount (tax excluded) or the cost, and the
    /// material total of the same measure.
    AmountTotals totals(int kouNo) const;
    /// F(w): what does not change when the prices are rescaled, the excluded material lines
    /// and the fixed parts of the sub-items (times each reference line's quantity).
    double fixedPart(int kouNo) const;
    /// The ratio that brings work item `kouNo` to `target`.
    AmountRatio ratio(int kouNo, double target) const;

    /// Rescales work item `kouNo` by `ratio`, puts the remainder into the adjustment line and
    /// recomputes the totals up to the header, in one transaction. When a rescaled work item is
    /// referred to by more than one line, every line referring to it takes its new totals (and
    /// so on up to the header).
    void apply(int kouNo, const AmountFraction& ratio, double target);

    /// The adjustment line found (work item, line); (0, 0) for none. It is kept from one run
    /// to the next, as the dialog keeps it.
    std::pair<int, int> adjustmentLine() const { return adjustment_; }
    void setAdjustmentLine(std::pair<int, int> line) { adjustment_ = line; }

private:
    bool amounts() const { return options_.measure == AmountMeasure::Amount; }
    /// What fixedPart has met: the work items it is inside of and those worked out.
    struct FixedPartWalk {
        std::set<int> path;
        std::map<int, double> done;
    };
    double fixedPart(int kouNo, FixedPartWalk& walk) const;
    double quantityOf(const model::LineRow& line) const;
    bool adjustable(const model::LineRow& line) const;
    void rescaleWorkItem(int kouNo, const AmountFraction& ratio, std::set<int>& done);
    void rescaleLine(model::LineRow& line, const AmountFraction& ratio) const;
    void rollUp(const std::set<int>& rescaled);
    void noteAdjustmentLine(const model::LineRow& line);
    void adjust(int kouNo, double target);
    model::MoneySum measuredSum(int kouNo) const;
    double priceTakingRemainder(const model::LineRow& line, const model::MoneySum& remainder) const;
    void setPrice(model::LineRow& line, double price) const;

    model::EngineScope scope_;
    AmountSettingOptions options_;
    std::pair<int, int> adjustment_{0, 0};
};

} // namespace rova::editor
