#pragma once

#include "model/engine/linerow.h"
#include "model/engine/workitemrow.h"

#include <optional>

namespace rova::model {
class EngineServices;
struct EstimateContext;
} // namespace rova::model

namespace rova::db {
class Table;
}

namespace rova::editor {

struct CompoundFormula;
class LineMasters;

/// The money of the line being edited in the editor's line table: its amounts from its
/// quantities and prices, its compound unit price and cost from the compound formula of its
/// item kind, and the default code of a line typed without one. The computations work on the
/// engine's line row, so they are tested without tables; the table routines read the current
/// row (inside a field's validation, with the value being proposed), compute, and assign the
/// fields that changed.
class LineAmounts {
public:
    /// `lines` and `workItems`: the window's line and work-item cursors; `context`: the
    /// estimate's rounding, tax and cost settings, kept up to date by the window.
    LineAmounts(db::Table& lines, db::Table& workItems, LineMasters& masters,
        const model::EstimateContext& context, model::EngineServices& services);

    /// Amounts of the current line; nothing for a line without code. A reference line takes
    /// its breakdown from the sub-item's totals (when the sub-item exists), an item line
    /// is split into the cost classes.
    void CalcLineAmounts();

    /// Compound unit price and cost of the current line from the formula of its item kind's
    /// compound code; `valueSource` (0 master values, 1 master value or else the line's,
    /// 2 the line's) goes to the evaluator. Nothing changes without a formula.
    void CalcCompoundPrice(int valueSource);
    /// The compound value of the current line by the price formula (`price`) or the cost
    /// formula of its item kind's compound price, from value source `valueSource`, without
    /// changing the line; nullopt when the kind has no compound price.
    std::optional<double> CompoundValue(bool price, int valueSource);

    /// Gives a line without code the default code `defaultCode` (0: none) without filling it
    /// from the items master, and the kind `defaultKind`, or else the kind of the code's
    /// classification.
    void DefaultCodeForLine(int defaultCode, int defaultKind);

    /// The amounts of `line` from its quantities and prices. A reference line whose work item
    /// `subItem` exists carries that work item's totals by the engine's one carry rule
    /// (carryThroughReference), unit values included.
    static void computeAmounts(model::LineRow& line, const model::WorkItemRow* subItem,
        const model::EstimateContext& context);

    /// The compound unit price, tax-included price and cost of `line` by `formula`.
    static void computeCompoundPrice(model::LineRow& line, const CompoundFormula& formula,
        int labourClass, int valueSource, const model::EstimateContext& context,
        model::EngineServices& services);

    /// `formula` with every "T" replaced by the letter of labour class `labourClass` (1 C,
    /// 2 D, 3 Q, 4 R, 5 S); other classes keep the T.
    static QString withLabourClass(QString formula, int labourClass);

private:
    std::optional<model::WorkItemRow> subItemOf(const model::LineRow& line);
    void ensureEditing();

    db::Table& lines_;
    db::Table& workItems_;
    LineMasters& masters_;
    const model::EstimateContext& context_;
    model::EngineServices& services_;
    /// Set while CalcLineAmounts writes: the fields it changes call it back.
    bool calculating_ = false;
};

} // namespace rova::editor
