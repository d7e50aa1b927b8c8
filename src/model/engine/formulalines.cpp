#include "model/engine/formulalines.h"

#include "model/engine/costclasses.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/formulalineevaluation.h"

#include <span>

namespace rova::model {

namespace {

bool recalculatedInMode(const CalcFormula& formula, FormulaLineSelection mode)
{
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
    return mode == FormulaLineSelection::All ? isFormulaKind(line.gyoKu)
                                             : line.gyoKu == LineAutoFormula;
}

void FormulaLines::RecalcFormulaLines(int kouNo, FormulaLineSelection mode, int afterLine)
{
    const QString& misNo = scope_.context.misNo;
    if (!scope_.tables.header(misNo))
        return;
    std::vector<LineRow> lines = scope_.tables.lines(misNo, kouNo);
    TablesTransaction transaction(scope_.tables);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LineRow& line = lines[i];
        if (!selected(line, mode) || line.gyoNo <= afterLine)
            continue;
        const auto formula = scope_.tables.calcFormula(line.hinsyu, line.code());
        if (!formula || !recalculatedInMode(*formula, mode))
            continue;
        EvaluateFormulaLine(line, *formula, std::span<const LineRow>(lines.data(), i),
            LineCursor::KindOrder, scope_.context, scope_.services);
        computeFormulaLineAmounts(line, scope_.context);
        scope_.tables.updateLine(line);
    }
    transaction.commit();
}

bool isRecalculatedFormula(const CalcFormula& formula)
{
    return formula.keiKu == 2 || formula.keiKu == 3;
}

void computeFormulaLineAmounts(LineRow& line, const EstimateContext& context)
{
    const RoundingMode rounding = context.amountRounding;
    if (hasDecimalValue(line.mSu)) {
        const double quantity = line.estimateQuantity();
        line.amounts[0] = wholeProduct(rounding, quantity, decimalTextValue(line.mTan));
        line.souKin = wholeProduct(rounding, quantity, line.souTan, Figure::TaxIncludedAmount);
    }
    const QString& costQuantity = context.costsUseEstimateQuantity() ? line.mSu : line.gSu;
    if (hasDecimalValue(costQuantity))
        line.amounts[1]
            = wholeProduct(rounding, decimalTextValue(costQuantity), decimalTextValue(line.mGen));
    ClassifyCosts(line, context.costRanges);
}

} // namespace rova::model
