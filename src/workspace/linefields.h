#pragma once

#include "core/engine/linerow.h"
#include "core/engine/workitemrow.h"

namespace rova::db {
class DataSet;
}

namespace rova::workspace {

/// Moves the fields of a detail line (Q8MEISAI) and of a work item (Q8KBN) between a cursor's
/// current row and the engine's rows. Reads see what the cursor shows (inside a field's
/// validation, the value being proposed); writes assign only the fields whose value changed,
/// so a write fires the handlers of exactly those fields.
class LineFields {
public:
    static core::LineRow readLine(const db::DataSet& lines);
    /// Assigns the fields in which `after` differs from `before`; the cursor is in edit.
    static void writeLineChanges(
        db::DataSet& lines, const core::LineRow& before, const core::LineRow& after);

    static core::WorkItemRow readWorkItem(const db::DataSet& workItems);
    /// Assigns the totals, labour prices, flag and parent of a work item; the cursor is in edit.
    static void writeWorkItem(db::DataSet& workItems, const core::WorkItemRow& row);

    /// Assigns the header's totals (fKin and fGenka as currency); the payments only when
    /// `withPayments`. The cursor is in edit.
    static void writeHeaderTotals(
        db::DataSet& header, const core::TotalsVector& totals, bool withPayments);
};

} // namespace rova::workspace
