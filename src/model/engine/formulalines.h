#pragma once

#include "model/engine/enginescope.h"

namespace rova::model {

/// Re-evaluates the formula lines of a work item after a change and recomputes their
/// amounts, in line order, so each formula sees the fresh values of the lines above it.
struct LineRow;

/// The formula lines RecalcFormulaLines takes.
enum class FormulaLineSelection {
    /// Automatic formula lines (kind 3) whose formula is recalculated automatically (fKeiKu 3).
    AutomaticOnly = 0,
    /// Formula lines of kinds 2 and 3 whose formula is recalculated (fKeiKu 2 or 3).
    All = 1,
};

class FormulaLines {
public:
    explicit FormulaLines(const EngineScope& scope);

    /// Re-evaluates the `selection` of the work item's formula lines. Lines numbered `afterLine`
    /// or below and lines without a formula row are left alone.
    void RecalcFormulaLines(int kouNo, FormulaLineSelection selection, int afterLine);

private:
    bool selected(const LineRow& line, FormulaLineSelection mode) const;
    void computeAmounts(LineRow& line) const;

    EngineScope scope_;
};

} // namespace rova::model
