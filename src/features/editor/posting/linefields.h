#pragma once

#include "model/engine/linerow.h"
#include "model/engine/workitemrow.h"

namespace rova::db {
class DataSet;
}

namespace rova::editor {

/// Moves the fields of a detail line (Q8MEISAI) and of a work item (Q8KBN) between a cursor's
/// current row and the engine's rows. Reads see what the cursor shows (inside a field's
/// validation, the value being proposed); writes assign only the fields whose value changed,
/// so a write fires the handlers of exactly those fields.
class LineFields {
public:
    static model::LineRow readLine(const db::DataSet& lines);
    /// Assigns the fields in which `after` differs from `before`; the cursor is in edit.
    static void writeLineChanges(
        db::DataSet& lines, const model::LineRow& before, const model::LineRow& after);

    static model::WorkItemRow readWorkItem(const db::DataSet& workItems);
    /// Assigns the totals, labour prices, flag and parent of a work item; the cursor is in edit.
    static void writeWorkItem(db::DataSet& workItems, const model::WorkItemRow& row);

    /// Assigns the header's totals (fKin and fGenka as currency); the payments only when
    /// `withPayments`. The cursor is in edit.
    static void writeHeaderTotals(
        db::DataSet& header, const model::TotalsVector& totals, bool withPayments);
    /// Whether the header holds these totals already, as writeHeaderTotals stores them.
    static bool headerHoldsTotals(
        const db::DataSet& header, const model::TotalsVector& totals, bool withPayments);
};

} // namespace rova::editor
