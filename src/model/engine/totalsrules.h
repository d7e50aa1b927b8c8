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

/// The quantities a line's figures are multiplied by: the estimate quantity fMSu, and for the
/// cost side the quantity the cost mode chooses (fGSu, or fMSu in cost mode 2). The one
/// quantity rule of line costs, of what a reference line carries and of the link quantities
/// the material totals multiply by.
struct LineQuantities {
    double estimate = 0;
    double cost = 0;
};
LineQuantities lineQuantities(const LineRow& line, const EstimateContext& context);

/// The one carry rule: what a reference line carries of its sub-item's totals `item`. Each
/// product is taken to four decimals; amounts by the estimate quantity and costs by the cost
/// quantity (lineQuantities), rounded to whole units by the amount rounding, and so are the
/// tax-included amount, the payments and the list-price amount; the tax is rounded by the
/// estimate's tax rounding; the labour-factor totals stay at four decimals. The roll-up, the
/// whole recalculation, the consistency check and the editor's line amounts all use it.
TotalsVector carryThroughReference(
    const TotalsVector& item, const LineRow& reference, const EstimateContext& context);

/// Which carried positions a write touches.
enum class CarriedScope {
    All, ///< every position (the roll-up)
    Recalculation, ///< amounts, tax and labour-factor totals (the whole recalculation)
};

/// Whether position `position` of the totals belongs to `scope`.
bool inScope(int position, CarriedScope scope);

/// Writes carried values and the sub-item's unit values into the reference line. A unit
/// price, cost or payments text longer than its field holds throws MoneyOutOfRange (the
/// sub-item's totals cannot be carried whole).
void storeCarried(
    LineRow& reference, const TotalsVector& item, const TotalsVector& carried, CarriedScope scope);

/// Carries `item` through `reference` (carryThroughReference) and stores the result and the
/// unit values in the line (storeCarried); returns the carried values.
TotalsVector carryIntoReference(LineRow& reference, const TotalsVector& item,
    const EstimateContext& context, CarriedScope scope);

} // namespace rova::model
