#pragma once

namespace rova::model {

struct EstimateContext;
struct LineRow;

/// The amounts of a line from its own quantities and prices, as a typed line gets them: the
/// amount, the tax-included amount and the list-price amount by the estimate quantity, the cost
/// by the cost quantity (lineQuantities), each rounded to whole units by the amount rounding;
/// an item line's amounts are then split into the cost classes. A line without a code keeps
/// its amounts. The editor's line amounts, the
/// paste and the detail-line import all use it (a reference line takes its sub-item's totals by
/// the carry rule instead).
void computeLineAmounts(LineRow& line, const EstimateContext& context);

} // namespace rova::model
