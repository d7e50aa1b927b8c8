/*
 * Recalculates the formula lines of one work item. RecalcFormulaLines first asks anyLineWaits,
 * which looks only at the master formulas and the work item's lines of the selected kinds, and
 * reads the whole work item only when a line waits. Each waiting line after afterLine is then
 * evaluated against the lines before it, given its amounts and written, all in one transaction.
 * isRecalculatedFormula and computeFormulaLineAmounts are shared with the wholeness check.
 */
#include "model/engine/formulalines.h"

#include "model/engine/costclasses.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/formulalineevaluation.h"

#include <set>
#include <span>
#include <utility>
#include <vector>

namespace rova::model {

namespace {

bool recalculatedInMode(const CalcFormula& formula, FormulaLineSelection mode)
{
    // All takes keiKu 2 or 3; the other mode takes keiKu 3 only.
    if (mode == FormulaLineSelection::All)
        return isRecalculatedFormula(formula);
    return formula.keiKu == 3;
}

} // namespace

FormulaLines::FormulaLines(const EngineScope& scope)
    : scope_(scope)
{
}

bool FormulaLines::selected(const LineRow& line, FormulaLineSelection mode) const
{
    // All takes both formula kinds; the other mode only auto-formula lines.
    return mode == FormulaLineSelection::All ? isFormulaKind(line.gyoKu)
                                             : line.gyoKu == LineAutoFormula;
}

// The work item's lines are read whole only when one of them waits for its formula.
bool FormulaLines::RecalcFormulaLines(int kouNo, FormulaLineSelection mode, int afterLine)
{
    const QString& misNo = scope_.context.misNo;
    // With no header or no waiting line, nothing is read or written and no transaction is opened.
    if (!scope_.tables.header(misNo) || !anyLineWaits(kouNo, mode, afterLine))
        return false;
    // Each evaluated line is changed in this vector too, so a later formula line's sums see the
    // new amounts of earlier ones.
    std::vector<LineRow> lines = scope_.tables.lines(misNo, kouNo);
    // A throw from the loop leaves the transaction uncommitted, so every write of this call is
    // rolled back.
    TablesTransaction transaction(scope_.tables);
    bool evaluated = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LineRow& line = lines[i];
        // Lines at or before afterLine are not evaluated but still count in the sums of the lines
        // after them.
        if (!selected(line, mode) || line.gyoNo <= afterLine)
            continue;
        const auto formula = scope_.tables.calcFormula(line.hinsyu, line.code());
        if (!formula || !recalculatedInMode(*formula, mode))
            continue;
        EvaluateFormulaLine(line, *formula, std::span<const LineRow>(lines.data(), i),
            LineCursor::KindOrder, scope_.context, scope_.services);
        // Amounts follow the evaluation so that they use the new unit price and cost.
        computeFormulaLineAmounts(line, scope_.context);
        scope_.tables.updateLine(line);
        evaluated = true;
    }
    // Committed even when no line was evaluated; the return value tells the two apart.
    transaction.commit();
    return evaluated;
}

// Found through the formulas of the master that recalculate in the mode and the work item's
// formula lines of the selected kinds, never the whole work item.
bool FormulaLines::anyLineWaits(int kouNo, FormulaLineSelection mode, int afterLine) const
{
    std::set<std::pair<int, int>> recalculated;
    for (const auto& [key, formula] : scope_.tables.calcFormulas())
        if (recalculatedInMode(formula, mode))
            recalculated.insert(key);
    // When no master formula recalculates in this mode, no line is read.
    if (recalculated.empty())
        return false;
    const std::vector<int> kinds = mode == FormulaLineSelection::All
        ? std::vector<int>{LineFormula, LineAutoFormula}
        : std::vector<int>{LineAutoFormula};
    for (const int kind : kinds)
        for (const LineRow& line : scope_.tables.linesOfKind(scope_.context.misNo, kouNo, kind))
            if (line.gyoNo > afterLine && recalculated.count({line.hinsyu, line.code()}))
                return true;
    return false;
}

bool isRecalculatedFormula(const CalcFormula& formula)
{
    return formula.keiKu == 2 || formula.keiKu == 3;
}

void computeFormulaLineAmounts(LineRow& line, const EstimateContext& context)
{
    const RoundingMode rounding = context.amountRounding;
    // Estimate amounts change only when fMSu holds a value; otherwise the stored amounts stay.
    if (hasDecimalValue(line.mSu)) {
        const double quantity = line.estimateQuantity();
        line.amounts[0] = wholeProduct(rounding, quantity, decimalTextValue(line.mTan));
        line.souKin = wholeProduct(rounding, quantity, line.souTan, Figure::TaxIncludedAmount);
    }
    // The cost quantity is fMSu or fGSu by the cost basis: fGSu "2.5" and fMGen "100" give a cost
    // of 250, rounded by the amount rounding.
    const QString& costQuantity = context.costsUseEstimateQuantity() ? line.mSu : line.gSu;
    if (hasDecimalValue(costQuantity))
        line.amounts[1]
            = wholeProduct(rounding, decimalTextValue(costQuantity), decimalTextValue(line.mGen));
    // Costs are classified after the amounts, so the cost classes follow the new cost.
    ClassifyCosts(line, context.costRanges);
}

} // namespace rova::model
