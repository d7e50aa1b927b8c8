#pragma once

#include "model/engine/workitemnode.h"

#include <QString>

#include <vector>

namespace rova::model {

class EstimateTables;

/// The work-item tree below work item `kouNo` of estimate `misNo`: in line order, a node for
/// every reference line (its code left-aligned in three characters, then a blank and the
/// line's name when it has one; the not-printed image for a work item marked not to print),
/// with the tree of the sub-item it refers to below it. A sub-item several lines refer to
/// shows below each of them; a line referring back into a work item the walk is inside of
/// gets its node without children and sets `cyclic`.
std::vector<WorkItemNode> workItemTreeBelow(
    EstimateTables& tables, const QString& misNo, int kouNo, bool& cyclic);

} // namespace rova::model
