#pragma once

#include "model/engine/enginescope.h"

namespace rova::model {

struct CalcFormula;
struct EstimateContext;
struct LineRow;

/// Whether the recalculation evaluates a line of `formula` again (fKeiKu 2 formula or 3
/// automatic formula).
bool isRecalculatedFormula(const CalcFormula& formula);

/// The amounts of a formula line from its quantities and evaluated prices: the amount and the
/// tax-included amount by the estimate quantity, the cost by the quantity the cost mode
/// chooses (each only when that quantity holds a number), split into the cost classes.
void computeFormulaLineAmounts(LineRow& line, const EstimateContext& context);

/// The formula lines RecalcFormulaLines takes.
enum class FormulaLineSelection {
    /// Automatic formula lines (kind 3) whose formula is recalculated automatically (fKeiKu 3).
    AutomaticOnly = 0,
    /// Formula lines of kinds 2 and 3 whose formula is recalculated (fKeiKu 2 or 3).
    All = 1,
};

/// Re-evaluates the formula lines of a work item after a change and recomputes their
/// amounts, in line order, so each formula sees the fresh values of the lines above it.
class FormulaLines {
public:
    explicit FormulaLines(const EngineScope& scope);

    /// Re-evaluates the `selection` of the work item's formula lines. Lines numbered `afterLine`
    /// or below and lines without a formula row are left alone. True when a line was
    /// evaluated.
    bool RecalcFormulaLines(int kouNo, FormulaLineSelection selection, int afterLine);

private:
    bool selected(const LineRow& line, FormulaLineSelection mode) const;
    /// Whether a selected line after `afterLine` has a formula the mode recalculates.
    bool anyLineWaits(int kouNo, FormulaLineSelection mode, int afterLine) const;

    EngineScope scope_;
};

} // namespace rova::model
