#pragma once

#include "model/engine/unwhole.h"

namespace rova::model {

struct EstimateContext;
struct LineRow;

/// The settling step every line passes before it is written, and so the rule of a whole line:
/// a line is whole when this step leaves it as it is. It settles the lines a recalculation
/// settles one by one, the normal, compound and price-text lines (with a code, referring to no
/// work item):
/// - a price-text line (単価文字) holds no price: its unit price, tax-included price, cost and
///   list price are 0, and so its amounts;
/// - the unit price and the tax-included price are a settled pair (LinePricePair::settled, a
///   disagreeing pair led by the price the line's kind follows in the estimate's tax mode);
/// - the amounts follow from the quantities and prices (computeLineAmounts).
/// Every other line takes its values from other lines, where the engine keeps them: a
/// reference line carries its sub-item (the carry rule of the roll-up), a subtotal or tax line
/// sums its range, a formula line is evaluated over the lines above it (EstimateWholeness
/// checks them with the estimate).
class LineSettling {
public:
    explicit LineSettling(const EstimateContext& context);

    /// Whether the step settles `line` (else it leaves it as it is).
    static bool settles(const LineRow& line);
    /// Makes `line` whole; true when a value changed. An amount outside the money range throws
    /// MoneyOutOfRange.
    bool settle(LineRow& line) const;
    /// What the step would change in `line`: empty when it is whole.
    UnwholeList unwhole(const LineRow& line) const;

private:
    const EstimateContext& context_;
};

} // namespace rova::model
