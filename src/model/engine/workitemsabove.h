#pragma once

#include "model/engine/linerow.h"
#include "model/engine/workitemrow.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace rova::model {

class EstimateTables;

/// A work item a change reaches, its row (none for the top or a work item without one) and the
/// lines that refer to it (none for the top, a detached work item or one without a row: a
/// change stops there).
struct ReachedWorkItem {
    int kouNo = 0;
    std::optional<WorkItemRow> row;
    std::vector<LineRow> references;
};

/// The work items in `changed` and every work item above them along the reference lines,
/// each once and after every reached work item below it, so that a work item is settled
/// before the lines that refer to it carry it. A sub-item several lines refer to leads to each
/// of their work items. A work item that refers back to itself raises CyclicEstimate.
std::vector<ReachedWorkItem> workItemsAbove(
    EstimateTables& tables, const QString& misNo, const std::set<int>& changed);

} // namespace rova::model
