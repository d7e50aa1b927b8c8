#pragma once

#include "model/engine/totalsvector.h"

namespace rova::model {

struct EstimateContext;
struct LineRow;

/// What one line adds to the totals of its work item: the amounts of lines that count
/// (countsInTotals), the tax of tax lines, the carried values of reference lines, the
/// labour-factor products of item lines (compound lines only into the "all" positions) and the
/// payments of payment lines. The one definition used by the roll-up, the whole
/// recalculation and the consistency check.
TotalsVector lineContribution(const LineRow& line);

/// True when the line's labour unit price and cost take part in its work item's (a line that
/// counts in the totals).
bool carriesLabourPrice(const LineRow& line);

/// The values a reference line carries (positions 0 to 21 of the line).
TotalsVector carriedValues(const LineRow& reference);

/// The sub-item totals multiplied by the reference line's quantities: amounts by the estimate
/// quantity, costs by the cost quantity (estimate quantity in cost mode 2), each rounded by
/// the amount rounding; the tax by the tax rounding; labour-factor totals unrounded.
TotalsVector carryThroughReference(
    const TotalsVector& item, const LineRow& reference, const EstimateContext& context);

/// Which carried positions a write touches.
enum class CarriedScope {
    All, ///< every position (the roll-up)
    Recalculation, ///< amounts, tax and labour-factor totals (the whole recalculation)
};

/// Writes carried values and the sub-item's unit values into the reference line.
void storeCarried(
    LineRow& reference, const TotalsVector& item, const TotalsVector& carried, CarriedScope scope);

} // namespace rova::model
