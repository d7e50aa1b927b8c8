/*
 * Sorts a line's amount and cost into cost-class pairs of its amounts array. Ordinary item kinds
 * go to material. Expense kinds go to a class found by the first code range that holds the line's
 * code.
 */
#include "model/engine/costclasses.h"

#include "model/engine/linerow.h"
#include "model/engine/totalsvector.h"

namespace rova::model {

namespace {

/// Class of ranges 1-2, 3-4, 5-6, 7-8 and 9-10.
constexpr std::array<int, 5> RangePairClass = {
    TotalsVector::Labour,
    TotalsVector::Expenses,
    TotalsVector::Other1,
    TotalsVector::Other2,
    TotalsVector::Other,
};

} // namespace

std::optional<int> expenseClassPosition(int code, const CostRanges& ranges)
{
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].contains(code))
            return RangePairClass[i / 2];
    return std::nullopt;
}

void ClassifyCosts(LineRow& line, const CostRanges& ranges)
{
    if (line.hinCD.trimmed().isEmpty())
        return;
    // Every class position is cleared first, so a line of kind 0 or with an unmatched code ends
    // with no class amounts rather than stale ones.
    for (int p = TotalsVector::Material; p < TotalsVector::AmountFieldCount; ++p)
        line.amounts[static_cast<std::size_t>(p)] = 0;
    if (line.hinsyu == 0)
        return;
    std::optional<int> position = TotalsVector::Material;
    if (line.hinsyu >= FirstExpenseItemKind)
        position = expenseClassPosition(line.code(), ranges);
    if (!position)
        return;
    // Each class is a pair: the amount goes to its position and the cost to the position after it.
    line.amounts[static_cast<std::size_t>(*position)] = line.amounts[TotalsVector::Amount];
    line.amounts[static_cast<std::size_t>(*position + 1)] = line.amounts[TotalsVector::Cost];
}

} // namespace rova::model
