#pragma once

#include <QString>

namespace rova::db {
class Session;
}

namespace rova::model {
struct EngineScope;
}

namespace rova::editor {

/// What the range sort does: lines `first` to `last` of a work item, and whether equal lines
/// are merged (数量を集計する).
struct RangeSortRequest {
    int kouNo = 0;
    int first = 0;
    int last = 0;
    bool merge = true;
};

/// The highest number of lines a work item may have for the range sort.
inline constexpr int MaxSortedLines = 999;

/// The range sort: lines `first` to `last` of the work item are put in order of item kind and
/// code (equal ones in line order). With `merge`, an item line (kinds 0 to 3, code 1000 or
/// above) whose kind, code, unit-price text and cost text equal those of the group before it
/// is added into the group's first line (amounts and tax-included amount summed; quantities
/// summed, or for a group opened by a 一式 line the unit price and cost become the summed
/// amounts) and deleted; a 一式 line opens its own group after a line of another quantity.
/// The lines after the range then close up, and the subtotal and tax ranges follow every
/// deleted line. The work item's formula lines, subtotal and tax lines and totals are
/// recomputed, all in one transaction. `session`: the session of the work tables. False, after
/// the message and with nothing changed, when the estimate's references run in a circle.
bool SortLineRange(
    const model::EngineScope& scope, db::Session& session, const RangeSortRequest& request);

} // namespace rova::editor
