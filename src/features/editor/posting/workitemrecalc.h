#pragma once

#include "model/engine/enginescope.h"

namespace rova::db {
class Table;
}

namespace rova::editor {

class LineAmounts;

/// The editor's recalculation of a work item with everything below it (再計算 on work item 0
/// recalculates the whole estimate): depth first through the reference lines, every line is
/// posted again, so that it passes the settling step (model::LineSettlingRule: a price pair
/// that agrees is never changed, a single price is completed, a disagreeing pair follows the
/// price the tax mode leads with, the amounts follow the quantities and prices), a compound
/// line after its price was computed again when asked, a reference line carrying its
/// sub-item; formula, subtotal and tax lines follow, and the sums are stored in the work item
/// or the header.
/// The caller cancels the line table's range and detaches its post handlers and the tax
/// fields' validation, and shows the work item again afterwards.
class WorkItemRecalc {
public:
    /// `lines`, `workItems`, `header`: the window's cursors; the header cursor is on the
    /// estimate's row.
    WorkItemRecalc(db::Table& lines, db::Table& workItems, db::Table& header, LineAmounts& amounts,
        const model::EngineScope& scope);

    /// Recalculates work item `kouNo` and its sub-items. `compoundOption`: 0 keeps compound
    /// prices, 1 to 3 recompute them from value source 0 to 2. All or nothing: an estimate whose references run in a circle is left as it
    /// was, with the message (false); any other error (an amount out of the money range)
    /// leaves it as it was and passes on.
    bool RecalcWorkItem(int kouNo, int compoundOption);

private:
    void recalc(int kouNo, int compoundOption, model::WorkItemPath& path);
    void takeSubItemPrices(int code);
    void recalcLine(int compoundOption);
    void storeTotals(int kouNo);
    void cancelEdits();

    db::Table& lines_;
    db::Table& workItems_;
    db::Table& header_;
    LineAmounts& amounts_;
    model::EngineScope scope_;
};

} // namespace rova::editor
