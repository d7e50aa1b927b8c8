#pragma once

#include "model/engine/linerow.h"

#include <array>
#include <vector>

namespace rova::editor {

/// The sums of a line range the range calculator offers, in the order of its choice: 見積計,
/// 見積数, 歩掛計(見積 ), 原価計, 原価数, 歩掛計(原価 ), 定価金額計. Item lines (kinds 0 to 3)
/// add their amounts, quantities and labour factors; price-text lines only their quantities
/// and labour factors; other lines nothing.
std::array<double, 7> SumRangeTotals(const std::vector<model::LineRow>& lines, int first, int last);

/// The totals of a work item the total calculator offers, in the order of its choice: 見積計,
/// the estimate material, labour, expense, other-1 and other-2 amounts, 原価計, the same five
/// costs, 定価金額計. Item lines (kinds 0 to 3) other than line `currentLine` count; a
/// sub-item reference line counts without its tax.
std::array<double, 13> SumWorkItemTotals(const std::vector<model::LineRow>& lines, int currentLine);

/// The labour-factor totals the labour-cost calculator offers, in the order of its choice:
/// 見積数（複合含む）, 見積数（複合除く）, 原価数（複合含む）, 原価数（複合除く）, each rounded to
/// four decimals. Item and price-text lines with a labour factor add quantity × factor (a
/// compound line only to the sums that include compound lines); a sub-item reference line adds
/// the totals it carries.
std::array<double, 4> SumLabourFactors(const std::vector<model::LineRow>& lines);

} // namespace rova::editor
