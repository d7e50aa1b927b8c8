/*
 * Adds up line rows for the calculators: the totals and quantities of a line range, the amount and
 * cost totals of a work item without its current line, and the labour-factor totals.
 */
#include "features/editor/amounts/calculatorsums.h"

#include "model/engine/linekind.h"
#include "model/moneyoutofrange.h"
#include "model/rounding.h"

namespace rova::editor {

namespace {

/// LineRow::amounts, estimate and cost side by side: the amount, material, labour, expenses,
/// other-1 and other-2.
constexpr std::array<std::size_t, 6> EstimateAmounts = {0, 2, 4, 6, 10, 12};
constexpr std::array<std::size_t, 6> CostAmounts = {1, 3, 5, 7, 11, 13};
constexpr int LabourFactorDecimals = 4;

bool isItemKind(int kind)
{
    // Item kinds form a contiguous range from normal lines to auto-formula lines.
    return kind >= model::LineNormal && kind <= model::LineAutoFormula;
}

} // namespace

std::array<double, 7> SumRangeTotals(const std::vector<model::LineRow>& lines, int first, int last)
{
    std::array<double, 7> sums{};
    for (const model::LineRow& line : lines) {
        // The range is inclusive at both ends.
        if (line.gyoNo < first || line.gyoNo > last)
            continue;
        const bool item = isItemKind(line.gyoKu);
        // Price-text lines add quantities and factor products but no amounts.
        if (!item && line.gyoKu != model::LinePriceText)
            continue;
        if (item) {
            // Slots 0, 3 and 6 hold the amount, the cost amount and the list amount; 1, 2, 4 and 5
            // hold the quantities and their products with the factor.
            sums[0] += line.amounts[0];
            sums[3] += line.amounts[1];
            sums[6] += line.teiKin;
        }
        sums[1] += line.estimateQuantity();
        sums[2] += line.estimateQuantity() * line.kake;
        sums[4] += line.costQuantity();
        sums[5] += line.costQuantity() * line.kake;
    }
    return sums;
}

std::array<double, 13> SumWorkItemTotals(const std::vector<model::LineRow>& lines, int currentLine)
{
    std::array<double, 13> sums{};
    for (const model::LineRow& line : lines) {
        // Skipping the line being edited lets the calculator add its own new value.
        if (!isItemKind(line.gyoKu) || line.gyoNo == currentLine)
            continue;
        for (std::size_t n = 0; n < EstimateAmounts.size(); ++n) {
            sums[n] += line.amounts[EstimateAmounts[n]];
            // Slots 0–5 hold the estimate amounts and 6–11 the cost amounts in the same order, and
            // slot 12 the list amount.
            sums[6 + n] += line.amounts[CostAmounts[n]];
        }
        if (line.isReference())
            sums[0] -= line.mKake[0];
        sums[12] += line.teiKin;
    }
    return sums;
}

std::array<double, 4> SumLabourFactors(const std::vector<model::LineRow>& lines)
{
    std::array<double, 4> sums{};
    for (const model::LineRow& line : lines) {
        if (!isItemKind(line.gyoKu) && line.gyoKu != model::LinePriceText)
            continue;
        if (line.isReference()) {
            // A reference line adds its stored totals instead of a quantity times a factor.
            sums[0] += line.mKake[3];
            sums[1] += line.masTan;
            sums[2] += line.mKake[4];
            sums[3] += line.masGen;
            continue;
        }
        if (line.kake == 0)
            continue;
        const double estimate = line.estimateQuantity() * line.kake;
        const double cost = line.costQuantity() * line.kake;
        sums[0] += estimate;
        sums[2] += cost;
        // Compound lines count only in slots 0 and 2 (the totals including compounds): quantity 3
        // × factor 0.5 adds 1.5 there, and also to slots 1 and 3 when the line is not compound.
        if (line.gyoKu != model::LineCompound) {
            sums[1] += estimate;
            sums[3] += cost;
        }
    }
    for (double& sum : sums)
        sum = model::RoundCurrency(model::RoundingMode::HalfAwayFromZero, LabourFactorDecimals,
            model::checkedCurrency(sum));
    return sums;
}

} // namespace rova::editor
