#pragma once

#include <array>
#include <optional>

namespace rova::model {

struct LineRow;

/// One code range of the expense classes (fBunSn, fBunEn); a range without a last code never
/// matches, a missing first code counts as 0.
struct CostRange {
    std::optional<int> first;
    std::optional<int> last;

    bool contains(int code) const { return last && first.value_or(0) <= code && code <= *last; }
    bool operator==(const CostRange&) const = default;
};

using CostRanges = std::array<CostRange, 10>;

/// The pair of amount positions (TotalsVector order) that an expense code belongs to, or
/// nullopt when it lies in no range. Ranges are tried 1 to 10; the first match wins.
std::optional<int> expenseClassPosition(int code, const CostRanges& ranges);

/// Splits the line's amount and cost into the cost classes by its item kind and code: kinds 1
/// to 9899 are material, expense kinds go by the code ranges, kind 0 into no class. A line
/// without a code is left as it is.
void ClassifyCosts(LineRow& line, const CostRanges& ranges);

} // namespace rova::model
